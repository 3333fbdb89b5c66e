// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audiooutput.h"

#include <QByteArray>
#include <QIODevice>

#include <memory>

// A test audio output: nothing reaches a sound device. The test pulls PCM from the device
// by hand and so decides how much has "been played".
struct TTestSinkState {
    bool Available = true;   // false: behaves as a system without audio output
    bool Failed = false;     // set to make a running output fail
    qint64 LagUSecs = 0;     // reports this much less played than was pulled
    QIODevice* Source = nullptr;
    QByteArray Received;     // PCM pulled since the last Start
    int Starts = 0;
    int Stops = 0;

    // Pulls up to bytes of PCM, as a sound device would while playing.
    QByteArray Pull(qint64 bytes)
    {
        if (!Source)
            return QByteArray();
        const QByteArray data = Source->read(bytes);
        Received += data;
        return data;
    }
};

class TTestAudioSink : public TAudioOutput {
public:
    explicit TTestAudioSink(std::shared_ptr<TTestSinkState> state) : FState(std::move(state)) {}
    ~TTestAudioSink() override { Stop(); }
    bool Start(QIODevice* source) override
    {
        if (!FState->Available)
            return false;
        ++FState->Starts;
        FState->Source = source;
        FState->Received.clear();
        FState->Failed = false;
        FRunning = true;
        return true;
    }
    void Stop() override
    {
        if (!FRunning)
            return;
        FRunning = false;
        ++FState->Stops;
        FState->Source = nullptr;
    }
    // 44,100 stereo 16-bit frames a second: 176,400 bytes.
    qint64 PlayedUSecs() const override
    {
        return qMax<qint64>(0, FState->Received.size() * 1000000LL / 176400 - FState->LagUSecs);
    }
    bool Failed() const override { return FState->Failed; }

private:
    std::shared_ptr<TTestSinkState> FState;
    bool FRunning = false;
};

inline TAudioOutputFactory TestSinkFactory(const std::shared_ptr<TTestSinkState>& state)
{
    return [state] { return std::unique_ptr<TAudioOutput>(new TTestAudioSink(state)); };
}
