// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

class QAudioDevice;
class QIODevice;

// Where CD audio goes: 44,100 Hz, 16-bit signed little-endian, two channels, the layout of
// an audio sector. The device pulls PCM from source; tests plug in a sink of their own so
// that no test ever opens a real sound device.
class TAudioOutput {
public:
    virtual ~TAudioOutput() = default;
    // Starts pulling from source (not owned; it outlives the output's use of it).
    // False when there is no audio output to play on.
    // A pause is a Stop; playing on is a new Start from the paused position.
    virtual bool Start(QIODevice* source) = 0;
    virtual void Stop() = 0;
    // Microseconds of audio heard since the last Start; the device's clock while playing.
    virtual qint64 PlayedUSecs() const = 0;
    // True once the output has failed after starting (device unplugged...).
    virtual bool Failed() const = 0;
};

using TAudioOutputFactory = std::function<std::unique_ptr<TAudioOutput>()>;

// The system's default audio output through Qt Multimedia (QAudioSink), as it is at each Start.
std::unique_ptr<TAudioOutput> CreateDefaultAudioOutput();
// An output on one device, with a sink buffer of bufferUSecs (0: Qt's own choice).
std::unique_ptr<TAudioOutput> CreateAudioOutput(const QAudioDevice& device, qint64 bufferUSecs = 0);
