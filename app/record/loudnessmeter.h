// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sideplan.h"

#include <QCoreApplication>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

// EBU R128 integrated loudness and sample peak of stereo frames at 44.1 kHz, with libebur128.
// Its memory stays the same however long the song.
class TLoudnessMeter {
    Q_DECLARE_TR_FUNCTIONS(TLoudnessMeter)
public:
    // The loudness of silence, or of sound that never passes the absolute gate: the gate
    // itself, so that a measurement is always a finite number a cache can keep.
    static constexpr double SilenceLufs = -70.0;

    // Called now and then while a source is measured, on the measuring thread.
    using TProgress = std::function<void(qint64 framesDone, qint64 framesTotal)>;

    TLoudnessMeter();
    ~TLoudnessMeter();
    TLoudnessMeter(const TLoudnessMeter&) = delete;
    TLoudnessMeter& operator=(const TLoudnessMeter&) = delete;

    // Starts a new measurement.
    void Reset();
    // Interleaved float stereo frames, 1.0 = full scale.
    void Add(const float* frames, qint64 count);
    TLoudness Result() const;

    // Reads a source to its end and measures it. False, with ErrorText naming the file, when
    // it cannot be read, or when the cancel flag is set (then WasCancelled).
    bool Measure(const TAudioSource& source, TLoudness& result, const std::atomic_bool* cancel = nullptr,
        const TProgress& progress = {});
    QString ErrorText() const { return FError; }
    bool WasCancelled() const { return FCancelled; }

private:
    struct TState;
    std::unique_ptr<TState> FState;
    QString FError;
    bool FCancelled = false;
};
