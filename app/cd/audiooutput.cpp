// SPDX-License-Identifier: GPL-3.0-or-later
#include "audiooutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace {

// An output on one device, or on the system's default output as it is at each Start.
class TQtAudioOutput : public TAudioOutput {
public:
    // The format is fixed at 44,100 × 2 channels × 2 bytes, so a second of sound is 176,400 bytes.
    // A null device is kept as null and resolved in Start.
    TQtAudioOutput(const QAudioDevice& device, qint64 bufferUSecs) : FDevice(device), FBufferUSecs(bufferUSecs)
    {
        FFormat.setSampleRate(44100);
        FFormat.setChannelCount(2);
        FFormat.setSampleFormat(QAudioFormat::Int16);
    }
    bool Start(QIODevice* source) override
    {
        // Dropping the old sink first lets a second Start begin with a fresh one, so PlayedUSecs
        // counts from zero again.
        Stop();
        const QAudioDevice device = FDevice.isNull() ? QMediaDevices::defaultAudioOutput() : FDevice;
        if (device.isNull() || !device.isFormatSupported(FFormat))
            return false;
        FSink = std::make_unique<QAudioSink>(device, FFormat);
        // The size has to be set before start, as Qt ignores it afterwards. 100,000 µs gives
        // 17,640 bytes.
        if (FBufferUSecs > 0)
            FSink->setBufferSize(FFormat.bytesForDuration(FBufferUSecs));
        FSink->start(source);
        // An underrun only means that the source had no data ready yet, so it does not count as a
        // failed start.
        if (FSink->error() != QAudio::NoError && FSink->error() != QAudio::UnderrunError) {
            FSink.reset();
            return false;
        }
        return true;
    }
    void Stop() override
    {
        if (FSink) {
            FSink->stop();
            FSink.reset();
        }
    }
    qint64 PlayedUSecs() const override
    {
        if (!FSink)
            return 0;
        // What was handed to the system minus what still waits in the sink's buffer.
        const qint64 buffered = qMax<qint64>(0, FSink->bufferSize() - FSink->bytesFree());
        // With 500,000 µs processed and 17,640 bytes still buffered, 400,000 µs have been heard.
        return qMax<qint64>(0, FSink->processedUSecs() - FFormat.durationForBytes(qint32(buffered)));
    }
    bool Failed() const override
    {
        // Without a sink nothing was started, which is not a failure after starting.
        if (!FSink)
            return false;
        const QAudio::Error e = FSink->error();
        return e == QAudio::OpenError || e == QAudio::IOError || e == QAudio::FatalError;
    }

private:
    QAudioDevice FDevice;
    qint64 FBufferUSecs;
    QAudioFormat FFormat;
    std::unique_ptr<QAudioSink> FSink;
};

} // namespace

std::unique_ptr<TAudioOutput> CreateDefaultAudioOutput()
{
    return std::make_unique<TQtAudioOutput>(QAudioDevice(), 0);
}

std::unique_ptr<TAudioOutput> CreateAudioOutput(const QAudioDevice& device, qint64 bufferUSecs)
{
    return std::make_unique<TQtAudioOutput>(device, bufferUSecs);
}
