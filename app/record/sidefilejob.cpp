// SPDX-License-Identifier: GPL-3.0-or-later
#include "sidefilejob.h"

#include "sidefilewriter.h"
#include "sidestream.h"

#include <QtConcurrent/QtConcurrentRun>

TSideFileJob::TSideFileJob(QObject* parent)
    : QObject(parent)
{
    // Connected before any future is set, so that the end of even a very short run reaches
    // OnFinished.
    connect(&FWatcher, &QFutureWatcher<TResult>::finished, this, &TSideFileJob::OnFinished);
}

TSideFileJob::~TSideFileJob()
{
    // Run uses this object's flag and signals, so the object must outlast it; setting the flag
    // first keeps the wait from lasting for the whole side.
    FCancel = true;
    FWatcher.waitForFinished();
}

bool TSideFileJob::Start(
    const TSidePlan& plan, const QString& path, TLoudnessCache* cache, bool silenceForMissing)
{
    if (IsRunning())
        return false;
    // Must be cleared before the worker starts, or a cancel of the last job would stop this one.
    FCancel = false;
    FSucceeded = false;
    FCancelled = false;
    FError.clear();
    // The plan and path are copied into the call, so the caller may change its own; the cache is
    // passed as a bare pointer.
    FWatcher.setFuture(QtConcurrent::run(
        [this, plan, path, cache, silenceForMissing] { return Run(plan, path, cache, silenceForMissing); }));
    return true;
}

void TSideFileJob::Cancel()
{
    FCancel = true;
}

bool TSideFileJob::IsRunning() const
{
    return FWatcher.isRunning();
}

void TSideFileJob::Wait()
{
    FWatcher.waitForFinished();
}

// Hands its outcome back as a TResult instead of setting the job's fields, which only Start and
// OnFinished write, so those need no lock.
TSideFileJob::TResult TSideFileJob::Run(
    const TSidePlan& plan, const QString& path, TLoudnessCache* cache, bool silenceForMissing)
{
    TResult result;
    TSideStream stream(plan, cache);
    stream.SetSilenceForMissing(silenceForMissing);
    // Each signal is a queued call into the window's thread: one per thousandth is plenty.
    qint64 shown = -1;
    auto measuring = [this, &shown](int song, qint64 done, qint64 total) {
        // With a total of 200000, done values from 400 to 599 all give step 2 and cause one
        // signal.
        const qint64 step = total > 0 ? done * 1000 / total : 0;
        if (step != shown) {
            shown = step;
            Q_EMIT Measuring(song, done, total);
        }
    };
    if (!stream.Prepare(&FCancel, measuring)) {
        result.Cancelled = stream.WasCancelled();
        result.Error = stream.ErrorText();
        return result;
    }
    // Back to -1, which no step equals, so the first Writing is sent even if its step is the one
    // Measuring ended on.
    shown = -1;
    TSideFileWriter writer;
    const bool ok = writer.Write(stream, path, &FCancel, [this, &shown](qint64 done, qint64 total) {
        const qint64 step = total > 0 ? done * 1000 / total : 0;
        if (step != shown) {
            shown = step;
            Q_EMIT Writing(done, total);
        }
    });
    result.Succeeded = ok;
    result.Cancelled = writer.WasCancelled();
    result.Error = writer.ErrorText();
    return result;
}

void TSideFileJob::OnFinished()
{
    const TResult result = FWatcher.result();
    FSucceeded = result.Succeeded;
    FCancelled = result.Cancelled;
    FError = result.Error;
    Q_EMIT Finished(FSucceeded);
}
