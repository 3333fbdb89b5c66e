// SPDX-License-Identifier: GPL-3.0-or-later
#include "loudnessmeter.h"

#include "sourcereader.h"

#include <QDir>

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Measures integrated loudness and sample peak by feeding blocks of frames to a libebur128 state.
// Measure() starts afresh, reads a whole source through TSourceReader, passes each block to Add()
// and takes the figures from Result(); a caller with frames of its own can use Reset(), Add() and
// Result() directly. Add() returns nothing, so a failure is kept in the state's Failed flag, which
// Measure() checks before reading and again at the end.
constexpr qint64 BlockFrames = 16384;

struct TEbur128Free {
    // ebur128_destroy() takes the address of the pointer and sets it to null; here that is only
    // the deleter's own copy.
    void operator()(ebur128_state* s) const { ebur128_destroy(&s); }
};

} // namespace

struct TLoudnessMeter::TState {
    std::unique_ptr<ebur128_state, TEbur128Free> Meter;
    // Set when no state could be made or a block was refused; it stays set until Reset() gets a
    // new state.
    bool Failed = false;
};

TLoudnessMeter::TLoudnessMeter()
    : FState(std::make_unique<TState>())
{
    Reset();
}

TLoudnessMeter::~TLoudnessMeter() = default;

void TLoudnessMeter::Reset()
{
    // The histogram keeps the gated blocks in fixed bins instead of a list that grows with
    // the song; its loudness is within a few hundredths of a LU of the exact one.
    FState->Meter.reset(ebur128_init(TSourceReader::Channels, TSourceReader::SampleRate,
        EBUR128_MODE_I | EBUR128_MODE_SAMPLE_PEAK | EBUR128_MODE_HISTOGRAM));
    // ebur128_init() returns null when it fails. Add() then ignores its frames, and Result() gives
    // the loudness of silence.
    FState->Failed = !FState->Meter;
}

void TLoudnessMeter::Add(const float* frames, qint64 count)
{
    if (!FState->Meter || count <= 0)
        return;
    if (ebur128_add_frames_float(FState->Meter.get(), frames, size_t(count)) != EBUR128_SUCCESS)
        FState->Failed = true;
}

TLoudness TLoudnessMeter::Result() const
{
    TLoudness result;
    result.IntegratedLufs = SilenceLufs;
    ebur128_state* meter = FState->Meter.get();
    if (!meter)
        return result;
    double lufs = 0;
    // When no block passes the gate the library gives minus infinity. That, like any value down at
    // the gate, leaves SilenceLufs in place.
    if (ebur128_loudness_global(meter, &lufs) == EBUR128_SUCCESS && std::isfinite(lufs) && lufs > SilenceLufs)
        result.IntegratedLufs = lufs;
    // The higher of the channels' peaks is kept: 0.4 on the left and 0.9 on the right give 0.9.
    for (unsigned c = 0; c < unsigned(TSourceReader::Channels); ++c) {
        double peak = 0;
        if (ebur128_sample_peak(meter, c, &peak) == EBUR128_SUCCESS)
            result.SamplePeak = std::max(result.SamplePeak, peak);
    }
    return result;
}

bool TLoudnessMeter::Measure(
    const TAudioSource& source, TLoudness& result, const std::atomic_bool* cancel, const TProgress& progress)
{
    FError.clear();
    FCancelled = false;
    Reset();
    if (FState->Failed) {
        FError = tr("There is not enough memory to measure the loudness of %1.")
                     .arg(QDir::toNativeSeparators(source.Path));
        return false;
    }
    TSourceReader reader;
    if (!reader.Open(source)) {
        FError = reader.ErrorText();
        return false;
    }
    // The reader counts in frames, the buffer in floats, one for each channel of a frame.
    std::vector<float> block(size_t(BlockFrames) * TSourceReader::Channels);
    for (;;) {
        // Looked at once before each block, so a cancel waits for one block at most. Relaxed order
        // is enough, since no other data is read on the strength of the flag.
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            FCancelled = true;
            FError = tr("Measuring the loudness of %1 was cancelled.")
                         .arg(QDir::toNativeSeparators(source.Path));
            return false;
        }
        const qint64 n = reader.Read(block.data(), BlockFrames);
        if (n < 0) {
            FError = reader.ErrorText();
            return false;
        }
        if (n == 0)
            break;
        Add(block.data(), n);
        if (progress)
            progress(reader.FramesRead(), reader.FrameCount());
    }
    // Tested before the result is assigned: whenever this method returns false, the caller's
    // result keeps its old value.
    if (FState->Failed) {
        FError = tr("The loudness of %1 could not be measured.").arg(QDir::toNativeSeparators(source.Path));
        return false;
    }
    result = Result();
    return true;
}
