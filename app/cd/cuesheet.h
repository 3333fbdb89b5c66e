#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <vector>

class QFile;

// A cue sheet read with libcue, laid out as one disc: its FILE lines may name one raw image
// (.bin) or many, one file per track, WAVE files or other audio files, in any mix. Each file
// is measured (the size of a raw image, the real length of an audio file), so the last track
// of every file is as long as the file's data; the other tracks end where the next one's
// INDEX 01 begins, as a disc's table of contents counts them.
// Sectors are 2352 bytes of 16-bit stereo PCM at 44.1 kHz, 75 a second.
class TCueSheet {
public:
    TCueSheet();
    ~TCueSheet();
    TCueSheet(const TCueSheet&) = delete;
    TCueSheet& operator=(const TCueSheet&) = delete;

    // False (with ErrorText) when the sheet cannot be parsed, names a file that cannot be
    // found or measured, or has indexes out of order or past the end of their file.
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

    // Whether the sound of every audio track can be read (raw images and CD-quality WAVE
    // files); otherwise the sheet gives its times only.
    bool CanPlay() const;
    // count sectors from lsn as little-endian PCM; pregaps not in any file read as silence.
    // False when a sector's file cannot be read.
    bool Read(char* out, int lsn, int count) const;

    // Whether a path names a cue sheet (by its suffix).
    static bool IsCueSheetName(const QString& path);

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
    bool Measure(TFile& file, int blockBytes);
    bool LayOut();

    QString FError;
    QString FTitle;
    QString FPerformer;
    std::vector<TFile> FFiles;
    std::vector<TTrack> FTracks;
    std::vector<TSegment> FSegments;
    int FEnd = 0;
};
