// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audiosource.h"

#include <QCoreApplication>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class TAudioDecoder;
class TCDAudioDevice;

// One song's sound as interleaved float stereo frames at 44.1 kHz (1.0 = full scale), from an
// audio file through TAudioDecoder or from a CD image (.cue, .toc, .nrg, .bin) as the CD
// player reads it. A source in an image counts its milliseconds from the start of the disc's
// first track, rounded to whole sectors. The count of frames is known when the source opens,
// and the reads deliver exactly that many. Not shared between threads; one reader per song.
class TSourceReader {
    Q_DECLARE_TR_FUNCTIONS(TSourceReader)
public:
    static constexpr int SampleRate = 44100;
    static constexpr int Channels = 2;

    TSourceReader();
    ~TSourceReader();
    TSourceReader(const TSourceReader&) = delete;
    TSourceReader& operator=(const TSourceReader&) = delete;

    // False, with ErrorText naming the file, when the source cannot be read or its range is
    // not in the file.
    bool Open(const TAudioSource& source);
    void Close();
    bool IsOpen() const;

    qint64 FrameCount() const { return FFrames; }
    qint64 FramesRead() const { return FRead; }

    // Up to maxFrames frames; 0 at the end, -1 with ErrorText when the source fails.
    qint64 Read(float* frames, qint64 maxFrames);

    QString ErrorText() const { return FError; }

    // Whether a path names a CD image rather than an audio file (by its suffix).
    static bool IsDiscImage(const QString& path);
    // The source of a track (1-based) of a CD image; nothing, with the reason in *error, when
    // the image cannot be read or has no such audio track.
    static std::optional<TAudioSource> DiscTrack(const QString& image, int track, QString* error = nullptr);

private:
    bool Fail(const QString& text);
    bool OpenImage(const TAudioSource& source);
    qint64 ReadImage(float* frames, qint64 maxFrames);

    QString FError;
    QString FPath;
    qint64 FFrames = 0;
    qint64 FRead = 0;
    std::unique_ptr<TAudioDecoder> FDecoder;
    std::unique_ptr<TCDAudioDevice> FDisc;
    int FSector = 0; // the next sector to read from the image
    std::vector<char> FSectors; // read from the image and not yet delivered
    size_t FSectorsAt = 0;
};
