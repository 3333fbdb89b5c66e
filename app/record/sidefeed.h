// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sidestream.h"

#include <QIODevice>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// A side as the PCM a sound output pulls (44.1 kHz, 16-bit in the machine's order, stereo), kept a
// few seconds ahead by a thread of its own, so that opening or decoding a song never makes
// the output wait. That thread prepares the stream first (measuring what the cache does not
// know) and from then on is the only one to read it, as the stream wants.
//
// The output reads on the feed's thread; a pause throws away what the output still held,
// so the feed keeps the last seconds it handed out and can hand them out again (Rewind).
class TSideFeed : public QIODevice {
    Q_OBJECT
public:
    // Frames kept ready ahead of the output, and kept back for a rewind.
    static constexpr qint64 AheadFrames = 4 * TSideStream::SampleRate;
    static constexpr qint64 HistoryFrames = 10 * TSideStream::SampleRate;
    static constexpr int BytesPerFrame = TSideStream::Channels * 2;

    // The cache, when given, must outlive the feed.
    explicit TSideFeed(const TSidePlan& plan, TLoudnessCache* cache = nullptr, QObject* parent = nullptr);
    // Stops the thread and waits for it.
    ~TSideFeed() override;

    // Starts preparing; Prepared follows on the feed's thread. Once only.
    void Start(bool silenceForMissing);
    // Ends preparing or feeding; a Prepared still to come says cancelled.
    void Cancel();

    // After Prepared(true): what the stream plays.
    const TSidePlan& Plan() const { return FPlan; }
    qint64 TotalFrames() const;
    QList<TSideStream::TSongPlay> Songs() const;
    TSideStream::TPlace PlaceAt(qint64 frame) const;
    // The highest sample of each channel around frame, of what has been handed out or is ready.
    TSideStream::TLevel LevelAt(qint64 frame) const;

    // Frames handed out so far, counted from the start of the side.
    qint64 Delivered() const;
    // Frames ready to be handed out now.
    qint64 Ready() const;
    bool AllDelivered() const;
    // Hands out again from frame, as far back as the feed keeps; the frame it hands out from.
    qint64 Rewind(qint64 frame);

    // Why preparing or reading failed; and whether preparing was cancelled.
    QString ErrorText() const;
    bool HasFailed() const;
    bool WasCancelled() const;

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

Q_SIGNALS:
    // On the feed's thread, at most a thousand times for the whole measurement.
    void Measuring(int song, qint64 framesDone, qint64 framesTotal);
    void Prepared(bool succeeded);
    // A song could not be read while the side played (ErrorText says which).
    void Failed();

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    struct TBlock {
        qint64 Start = 0;
        std::vector<qint16> Samples;
        float Left = 0;
        float Right = 0;
        qint64 Frames() const { return qint64(Samples.size()) / TSideStream::Channels; }
    };
    void Work(bool silenceForMissing);
    // The block holding frame, or end(); under the lock.
    std::deque<TBlock>::const_iterator BlockAt(qint64 frame) const;

    const TSidePlan FPlan;
    std::unique_ptr<TSideStream> FStream;
    std::thread FThread;
    std::atomic_bool FCancel { false };
    std::atomic_bool FPrepared { false };

    mutable std::mutex FLock;
    std::condition_variable FWake;
    std::deque<TBlock> FBlocks;
    qint64 FEnd = 0; // frames read from the stream
    qint64 FRead = 0; // frames handed out
    bool FEnded = false;
    bool FFailed = false;
    bool FCancelled = false;
    QString FError;
};
