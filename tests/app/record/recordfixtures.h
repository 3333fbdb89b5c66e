// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "insertdocument.h"
#include "korvanderdb.h"
#include "sidefixtures.h"
#include "sideplanbuilder.h"
#include "songarrangement.h"
#include "testdatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <sndfile.h>

#include <memory>

// A tape for the recording tests: one album in a database of the real library, its songs on
// an insert document, and a sound file for each song named after its title, each song at a
// loudness of its own. The 16-second tape puts "Whisper" and "Shout" on side 1 and "Murmur"
// and "Roar" on side 2 with one extra second per song.
namespace TestRecord {

struct TSongFile {
    const char* Title;
    int Seconds;
    double Peak;
};
inline constexpr TSongFile Songs[4] = {
    { "Whisper", 3, 0.01 },
    { "Shout", 4, 0.8 },
    { "Murmur", 2, 0.05 },
    { "Roar", 3, 0.5 },
};
constexpr int TapeSeconds = 16;
constexpr int ExtraSeconds = 1;

struct TTestTape {
    QDir Folder;
    std::unique_ptr<TKorvanderDB> DB;
    std::unique_ptr<TKorvanderArtist> Artist;
    std::unique_ptr<TKorvanderAlbum> Album;
    TInsertDocument Document;

    explicit TTestTape(const QString& folder)
        : Folder(folder)
        , DB(NewTestDatabase())
    {
        Artist = TKorvanderArtist::CreateNew(DB.get(), QStringLiteral("The Dynamics"));
        Album = TKorvanderAlbum::CreateNew(
            DB.get(), QStringLiteral("Loud and Quiet"), QString(), QString(), 0, 0, 0);
        Album->BeginAddSong();
        for (int i = 0; i < 4; ++i)
            Album->AddSong(
                QString::fromLatin1(Songs[i].Title), qint16(Songs[i].Seconds), Artist.get(), qint16(i + 1));
        Album->FinishAddSong();
        TSongArrangement* songs = Document.SongArrangement();
        songs->SetDataSource(DB.get());
        songs->SetTapeLength(TapeSeconds);
        songs->SetPerSongDelta(ExtraSeconds);
        songs->AddMusic(Album.get());
    }
    ~TTestTape()
    {
        Album.reset();
        Artist.reset();
        // The library keeps its records until the database is emptied.
        DB->NewDatabase();
    }
    // Writes every song's file: a tone at the song's own level, for its whole time.
    bool WriteSongs() const
    {
        for (const TSongFile& s : Songs)
            if (!TestSide::WriteWav(FileOf(QString::fromLatin1(s.Title)), qint64(s.Seconds) * TestSide::Rate,
                    TestSide::Sine(s.Peak, 440)))
                return false;
        return true;
    }
    QString FileOf(const QString& title) const { return Folder.filePath(title + QStringLiteral(".wav")); }
    // The sound of every song is its title's file.
    TSidePlanBuilder::TSourceQuestion Sources() const
    {
        const QDir folder = Folder;
        return [folder](const TKorvanderSong& song) {
            return TAudioSource { folder.filePath(song.GetTitle() + QStringLiteral(".wav")) };
        };
    }
    TSongArrangement& Arrangement() { return *Document.SongArrangement(); }
};

// The frames of a WAV or FLAC file; -1 when it cannot be read.
inline qint64 FileFrames(const QString& path)
{
    SF_INFO info {};
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!f)
        return -1;
    sf_close(f);
    return info.channels == 2 && info.samplerate == TestSide::Rate ? qint64(info.frames) : -1;
}

// The names in a folder, hidden ones included.
inline QStringList Entries(const QDir& folder)
{
    return folder.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace TestRecord
