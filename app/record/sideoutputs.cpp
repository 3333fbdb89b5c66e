// SPDX-License-Identifier: GPL-3.0-or-later
#include "sideoutputs.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace {

QAudioFormat SideFormat()
{
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

// An output on one device, pulling the side's PCM (44.1 kHz, 16-bit, stereo).
class TDeviceOutput : public TAudioOutput {
public:
    explicit TDeviceOutput(const QAudioDevice& device)
        : FDevice(device)
        , FFormat(SideFormat())
    {
    }
    bool Start(QIODevice* source) override
    {
        Stop();
        if (FDevice.isNull() || !FDevice.isFormatSupported(FFormat))
            return false;
        FSink = std::make_unique<QAudioSink>(FDevice, FFormat);
        // A quarter of a second: enough against a busy moment, little to wait for at a pause.
        FSink->setBufferSize(FFormat.bytesForDuration(250000));
        FSink->start(source);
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
        return qMax<qint64>(0, FSink->processedUSecs() - FFormat.durationForBytes(qint32(buffered)));
    }
    bool Failed() const override
    {
        if (!FSink)
            return false;
        const QAudio::Error e = FSink->error();
        return e == QAudio::OpenError || e == QAudio::IOError || e == QAudio::FatalError;
    }

private:
    QAudioDevice FDevice;
    QAudioFormat FFormat;
    std::unique_ptr<QAudioSink> FSink;
};

class TSystemOutputs : public TSideOutputs {
public:
    QList<TDevice> Devices() const override
    {
        QList<TDevice> devices;
        const QByteArray defaultId = QMediaDevices::defaultAudioOutput().id();
        for (const QAudioDevice& d : QMediaDevices::audioOutputs())
            devices.append({ d.id(), d.description(), d.id() == defaultId });
        return devices;
    }
    std::unique_ptr<TAudioOutput> Create(const QByteArray& id) override
    {
        QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (!id.isEmpty())
            for (const QAudioDevice& d : QMediaDevices::audioOutputs())
                if (d.id() == id)
                    device = d;
        if (device.isNull())
            return nullptr;
        return std::make_unique<TDeviceOutput>(device);
    }
};

} // namespace

std::unique_ptr<TSideOutputs> TSideOutputs::System()
{
    return std::make_unique<TSystemOutputs>();
}
