// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sideplan.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

// Prepares a side and writes it to a file off the window's thread (QtConcurrent), for a
// progress dialog: Measuring while songs are measured, Writing while the file is written,
// then Finished. Cancel stops it, and the target is left as it was. The signals arrive on
// the job's own thread; the cache, when given, is used on the worker's and must outlive the
// job. Destroying a running job cancels it and waits for its end.
class TSideFileJob : public QObject {
    Q_OBJECT
public:
    explicit TSideFileJob(QObject* parent = nullptr);
    ~TSideFileJob() override;

    // False when a job is already running.
    bool Start(const TSidePlan& plan, const QString& path, TLoudnessCache* cache = nullptr,
        bool silenceForMissing = false);
    void Cancel();
    bool IsRunning() const;
    // Blocks until the job has ended (its Finished still comes through the event loop).
    void Wait();

    // Of the last job that finished.
    bool Succeeded() const { return FSucceeded; }
    bool WasCancelled() const { return FCancelled; }
    QString ErrorText() const { return FError; }

Q_SIGNALS:
    void Measuring(int song, qint64 framesDone, qint64 framesTotal);
    void Writing(qint64 framesDone, qint64 framesTotal);
    void Finished(bool succeeded);

private:
    struct TResult {
        bool Succeeded = false;
        bool Cancelled = false;
        QString Error;
    };
    TResult Run(const TSidePlan& plan, const QString& path, TLoudnessCache* cache, bool silenceForMissing);
    void OnFinished();

    std::atomic_bool FCancel { false };
    QFutureWatcher<TResult> FWatcher;
    bool FSucceeded = false;
    bool FCancelled = false;
    QString FError;
};
