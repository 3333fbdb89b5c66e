// SPDX-License-Identifier: GPL-3.0-or-later
#include "sidefeed.h"

#include <QMetaObject>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// About a tenth of a second: the grain of the level meter, and of a rewind's history.
constexpr qint64 BlockFrames = 4096;
} // namespace

TSideFeed::TSideFeed(const TSidePlan& plan, TLoudnessCache* cache, QObject* parent)
    : QIODevice(parent)
    , FPlan(plan)
    , FStream(std::make_unique<TSideStream>(plan, cache))
{
    // Unbuffered: QIODevice's own buffer would read ahead of the output, past what a rewind knows.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

// The worker uses this object's members, so it must have ended before they go. Without the cancel,
// join could wait forever on a worker sleeping with its queue full.
TSideFeed::~TSideFeed()
{
    Cancel();
    if (FThread.joinable())
        FThread.join();
}

// Works once per feed: the thread stays joinable after its work is over, so a later call does
// nothing, even after a failure or a cancel.
void TSideFeed::Start(bool silenceForMissing)
{
    if (FThread.joinable())
        return;
    FThread = std::thread([this, silenceForMissing] { Work(silenceForMissing); });
}

void TSideFeed::Cancel()
{
    FCancel = true;
    // Taking the lock keeps the notification from falling between the worker's look at FCancel and
    // its going to sleep, where it would be lost.
    std::lock_guard lock(FLock);
    FWake.notify_all();
}

void TSideFeed::Work(bool silenceForMissing)
{
    FStream->SetSilenceForMissing(silenceForMissing);
    qint64 shown = -1;
    const bool ok = FStream->Prepare(&FCancel, [this, &shown](int song, qint64 done, qint64 total) {
        // Progress is posted only when its thousandth changes, which spares the event queue: of
        // 2,000,000, both 5,000 and 5,999 give 2, so the second is dropped.
        const qint64 step = total > 0 ? done * 1000 / total : 0;
        if (step == shown)
            return;
        shown = step;
        QMetaObject::invokeMethod(
            this, [this, song, done, total] { Q_EMIT Measuring(song, done, total); }, Qt::QueuedConnection);
    });
    {
        // Set before Prepared is posted, so that its receiver finds the reason in place.
        std::lock_guard lock(FLock);
        if (!ok) {
            FCancelled = FStream->WasCancelled() || FCancel;
            FError = FStream->ErrorText();
        }
    }
    // Pairs with the acquire loads in TotalFrames, Songs and PlaceAt: whoever sees true also sees
    // all that Prepare wrote. Until then they answer with empty values.
    if (ok)
        FPrepared.store(true, std::memory_order_release);
    QMetaObject::invokeMethod(
        this, [this, ok] { Q_EMIT Prepared(ok); }, Qt::QueuedConnection);
    if (!ok)
        return;

    std::vector<qint16> samples;
    for (;;) {
        {
            std::unique_lock lock(FLock);
            // Room is checked before a whole block is read, so the unread frames can pass
            // AheadFrames by up to BlockFrames - 1.
            FWake.wait(lock, [this] { return FCancel || FEnd - FRead < AheadFrames; });
            if (FCancel)
                return;
        }
        samples.resize(size_t(BlockFrames) * TSideStream::Channels);
        // Read without the lock, so that readData need not wait while the stream works.
        const qint64 n = FStream->Read(samples.data(), BlockFrames);
        std::unique_lock lock(FLock);
        if (n < 0) {
            // FEnded stays false, so AllDelivered does not take a broken side for a finished one;
            // frames already queued can still be read.
            FFailed = true;
            FError = FStream->ErrorText();
            lock.unlock();
            QMetaObject::invokeMethod(
                this, [this] { Q_EMIT Failed(); }, Qt::QueuedConnection);
            return;
        }
        if (n == 0) {
            FEnded = true;
            return;
        }
        samples.resize(size_t(n) * TSideStream::Channels);
        const TSideStream::TLevel level = FStream->LastLevel();
        // Each block starts where the last one ended; BlockAt and readData rely on there being no
        // gaps.
        FBlocks.push_back({ FEnd, samples, level.Left, level.Right });
        FEnd += n;
        // What lies further back than a rewind reaches is of no more use.
        while (!FBlocks.empty() && FBlocks.front().Start + FBlocks.front().Frames() < FRead - HistoryFrames)
            FBlocks.pop_front();
    }
}

// The caller must hold FLock. Finds the first block starting after frame and steps back one: with
// starts 0, 4096 and 8192, frame 5000 lands in the second. Frames dropped or not yet read give
// end().
std::deque<TSideFeed::TBlock>::const_iterator TSideFeed::BlockAt(qint64 frame) const
{
    const auto it = std::upper_bound(
        FBlocks.begin(), FBlocks.end(), frame, [](qint64 f, const TBlock& b) { return f < b.Start; });
    if (it == FBlocks.begin())
        return FBlocks.end();
    const auto block = it - 1;
    return frame < block->Start + block->Frames() ? block : FBlocks.end();
}

qint64 TSideFeed::TotalFrames() const
{
    return FPrepared.load(std::memory_order_acquire) ? FStream->TotalFrames() : 0;
}

QList<TSideStream::TSongPlay> TSideFeed::Songs() const
{
    return FPrepared.load(std::memory_order_acquire) ? FStream->Songs() : QList<TSideStream::TSongPlay>();
}

TSideStream::TPlace TSideFeed::PlaceAt(qint64 frame) const
{
    return FPrepared.load(std::memory_order_acquire) ? FStream->PlaceAt(frame) : TSideStream::TPlace();
}

TSideStream::TLevel TSideFeed::LevelAt(qint64 frame) const
{
    std::lock_guard lock(FLock);
    const auto block = BlockAt(frame);
    return block == FBlocks.end() ? TSideStream::TLevel() : TSideStream::TLevel { block->Left, block->Right };
}

qint64 TSideFeed::Delivered() const
{
    std::lock_guard lock(FLock);
    return FRead;
}

qint64 TSideFeed::Ready() const
{
    std::lock_guard lock(FLock);
    return FEnd - FRead;
}

bool TSideFeed::AllDelivered() const
{
    std::lock_guard lock(FLock);
    return FEnded && FRead >= FEnd;
}

// Moves only backwards, and no further than the oldest block kept: with FRead at 100000 and that
// block at 20480, asking for 10000 gives 20480. The caller must go on from the frame returned.
qint64 TSideFeed::Rewind(qint64 frame)
{
    std::lock_guard lock(FLock);
    const qint64 oldest = FBlocks.empty() ? FRead : FBlocks.front().Start;
    FRead = std::clamp(frame, oldest, FRead);
    FWake.notify_all();
    return FRead;
}

QString TSideFeed::ErrorText() const
{
    std::lock_guard lock(FLock);
    return FError;
}

bool TSideFeed::HasFailed() const
{
    std::lock_guard lock(FLock);
    return FFailed;
}

bool TSideFeed::WasCancelled() const
{
    std::lock_guard lock(FLock);
    return FCancelled;
}

qint64 TSideFeed::bytesAvailable() const
{
    std::lock_guard lock(FLock);
    return (FEnd - FRead) * BytesPerFrame + QIODevice::bytesAvailable();
}

// Never waits: gives the whole frames at hand, or 0 when there are none, be it a late worker or
// the side's end. A read may span blocks: 200 frames from 4000 take 96 from a first block of 4096
// and 104 from the next.
qint64 TSideFeed::readData(char* data, qint64 maxSize)
{
    std::lock_guard lock(FLock);
    qint64 want = std::min(maxSize / BytesPerFrame, FEnd - FRead);
    qint64 done = 0;
    auto block = BlockAt(FRead);
    while (want > 0 && block != FBlocks.end()) {
        const qint64 offset = FRead - block->Start;
        const qint64 n = std::min(want, block->Frames() - offset);
        std::memcpy(data + done * BytesPerFrame, block->Samples.data() + offset * TSideStream::Channels,
            size_t(n * BytesPerFrame));
        done += n;
        want -= n;
        FRead += n;
        ++block;
    }
    // Reading made room ahead, which the worker may be sleeping for.
    if (done > 0)
        FWake.notify_all();
    return done * BytesPerFrame;
}

qint64 TSideFeed::writeData(const char*, qint64)
{
    return -1;
}
