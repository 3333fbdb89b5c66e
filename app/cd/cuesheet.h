// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

class QFile;

// A cue sheet read with libcue (through TCueText and TCueLib), laid out as one disc: its FILE lines may name one raw image
// (.bin) or many, one file per track, WAVE files or other audio files, in any mix. Each file
// is measured (the size of a raw image, the real length of an audio file), so the last track
// of every file is as long as the file's data; the other tracks end where the next one's
// INDEX 01 begins, as a disc's table of contents counts them.
// Sectors are 2352 bytes of 16-bit stereo PCM at 44.1 kHz, 75 a second.
class TCueSheet {
    Q_DECLARE_TR_FUNCTIONS(TCueSheet)
public:
    TCueSheet();
    ~TCueSheet();
    TCueSheet(const TCueSheet&) = delete;
    TCueSheet& operator=(const TCueSheet&) = delete;

    // False (with ErrorText, which names the sheet and what is wrong with it) when the sheet
    // cannot be read, names a file that cannot be found or measured, or has indexes out of
    // order or past the end of their file, or is longer than MaxSectors.
    bool Load(const QString& path);
    QString ErrorText() const { return FError; }

    int Tracks() const { return int(FTracks.size()); }
    // Start sector of each track, then the end of the disc.
    QVector<int> Starts() const;
    bool IsAudio(int track) const; // 1-based
    QString AlbumTitle() const { return FTitle; }
    QString AlbumArtist() const { return FPerformer; }
    QString Title(int track) const;
    QString Artist(int track) const;
    // The files the sheet names, as found on disk.
    QStringList FilePaths() const;
    // Where an audio track's sound lies in its file, in sectors from the file's first: from its
    // INDEX 01 to the next track's in the same file, else to the file's end (End -1). Raw:
    // the file holds bare CD sectors, which only the sheet makes sound of. False for a data
    // track or a track that does not exist.
    struct TTrackData {
        QString Path;
        int First = 0;
        int End = -1;
        bool Raw = false;
    };
    bool TrackData(int track, TTrackData* data) const; // 1-based

    // Whether the sound of every audio track can be read (raw images and CD-quality WAVE
    // files); otherwise the sheet gives its times only.
    bool CanPlay() const;
    // count sectors from lsn as little-endian PCM (MOTOROLA files are turned round); pregaps not in any file read as silence.
    // False when a sector's file cannot be read.
    bool Read(char* out, int lsn, int count) const;

    // Whether a path names a cue sheet (by its suffix).
    static bool IsCueSheetName(const QString& path);
    // A data file that a sheet in dir names: as written; else, as players do, by its last
    // path component (either separator) beside the sheet, in any case, or with the suffix of
    // an audio file it was converted to. Empty when there is none.
    static QString FindDataFile(const QString& dir, const QString& named);

    // The longest image a sheet may lay out, files and gaps together: a day of sound.
    static constexpr int MaxSectors = 24 * 3600 * 75;

private:
    enum class TFileKind { Raw, RawBigEndian, CDWave, TimesOnly };
    struct TFile {
        QString Path;
        TFileKind Kind = TFileKind::Raw;
        qint64 DataOffset = 0; // where the sectors begin in the file
        int BlockBytes = 2352;
        int Frames = 0;
        mutable std::shared_ptr<QFile> Handle; // opened at the first read
    };
    struct TTrack {
        int File = 0;
        int Index1 = 0;    // INDEX 01, in sectors from the start of its file
        int Silence = 0;   // PREGAP sectors, in no file
        int Postgap = 0;   // POSTGAP sectors, in no file
        bool Audio = true;
        QString Title;
        QString Performer;
        int Start = 0;     // on the disc
    };
    // A run of the disc: sectors of one file, or silence (File -1).
    struct TSegment {
        int DiscStart = 0;
        int Frames = 0;
        int File = -1;
        int FileFrame = 0;
    };
    bool Fail(const QString& text);
    bool Measure(TFile& file, int blockBytes, bool bigEndian);
    bool LayOut(const QString& path);

    QString FError;
    QString FTitle;
    QString FPerformer;
    std::vector<TFile> FFiles;
    std::vector<TTrack> FTracks;
    std::vector<TSegment> FSegments;
    int FEnd = 0;
};
