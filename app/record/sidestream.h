// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sideplan.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class TSourceReader;

// A side of a tape as one stream of 16-bit interleaved stereo frames at 44.1 kHz: the
// lead-in, every song at the plan's loudness, the pauses between them. It is pulled block by
// block and never holds more than a block of any song.
//
// Prepare opens every song (which gives the exact count of frames) and measures the loudness
// of those the cache does not know; Read then delivers exactly TotalFrames frames. One thread
// prepares and reads; Position, Place and LastLevel may be asked from another thread while
// it reads (a meter, a clock).
class TSideStream {
    Q_DECLARE_TR_FUNCTIONS(TSideStream)
public:
    static constexpr int SampleRate = 44100;
    static constexpr int Channels = 2;
    // The longest stream made: a day, which no tape holds.
    static constexpr qint64 MaxSeconds = 24 * 3600;

    enum class TPart { LeadIn, Song, Pause, End };
    // Where a frame of the stream lies.
    struct TPlace {
        TPart Part = TPart::End;
        int Song = -1; // the song playing, or the one that comes next in the lead-in or a pause
        qint64 PartElapsed = 0; // frames into the lead-in, song or pause
        qint64 PartRemaining = 0;
        qint64 SideElapsed = 0;
        qint64 SideRemaining = 0;
    };
    // The highest sample of each channel in the last block read, 1.0 = full scale.
    struct TLevel {
        float Left = 0;
        float Right = 0;
    };
    // A song as the stream plays it, known after Prepare.
    struct TSongPlay {
        qint64 StartFrame = 0;
        qint64 Frames = 0;
        bool Silent = false; // no sound known, or its file gone: silence of its planned length
        TLoudness Loudness;
        double Gain = 1.0; // linear
    };

    // Called while Prepare measures, on the preparing thread: the song being measured and the
    // frames measured so far of all that are measured.
    using TProgress = std::function<void(int song, qint64 framesDone, qint64 framesTotal)>;

    // The cache, when given, must outlive the stream.
    explicit TSideStream(const TSidePlan& plan, TLoudnessCache* cache = nullptr);
    ~TSideStream();
    TSideStream(const TSideStream&) = delete;
    TSideStream& operator=(const TSideStream&) = delete;

    const TSidePlan& Plan() const { return FPlan; }

    // A song without a source, or whose file has gone, plays as silence of its planned length
    // (so the side stays timed); without this Prepare refuses such songs.
    void SetSilenceForMissing(bool silence) { FSilenceForMissing = silence; }

    // False, with ErrorText naming the song and the file, when a song cannot be read, the
    // plan's settings are out of range, or the cancel flag is set (then WasCancelled).
    bool Prepare(const std::atomic_bool* cancel = nullptr, const TProgress& progress = {});
    bool IsPrepared() const { return FPrepared; }
    bool WasCancelled() const { return FCancelled; }
    QString ErrorText() const { return FError; }

    qint64 TotalFrames() const { return FTotal; }
    qint64 Position() const { return FPosition.load(std::memory_order_relaxed); }
    const QList<TSongPlay>& Songs() const { return FSongs; }

    // Up to maxFrames frames; 0 at the end; -1 with ErrorText when a song cannot be read (the
    // stream stays failed).
    qint64 Read(qint16* frames, qint64 maxFrames);

    TPlace Place() const { return PlaceAt(Position()); }
    TPlace PlaceAt(qint64 frame) const;
    TLevel LastLevel() const;

    // The gain that brings a measured song to targetLufs without its peak passing
    // ceilingDbfs; 1 for a song too quiet to measure.
    static double GainFor(const TLoudness& loudness, double targetLufs, double ceilingDbfs);

private:
    struct TSegment {
        qint64 Start = 0;
        qint64 Frames = 0;
        TPart Part = TPart::LeadIn;
        int Song = -1;
    };
    bool Fail(const QString& text);
    QString SongName(int song) const;
    bool OpenSong(int song);

    TSidePlan FPlan;
    TLoudnessCache* FCache = nullptr;
    bool FSilenceForMissing = false;
    bool FPrepared = false;
    bool FCancelled = false;
    bool FFailed = false;
    QString FError;
    QList<TSongPlay> FSongs;
    std::vector<TSegment> FSegments;
    qint64 FTotal = 0;
    std::atomic<qint64> FPosition { 0 };
    std::atomic<float> FLeft { 0 };
    std::atomic<float> FRight { 0 };
    size_t FSegment = 0;
    std::unique_ptr<TSourceReader> FReader;
    int FReaderSong = -1;
    std::vector<float> FBuffer;
};
