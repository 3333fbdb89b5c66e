// SPDX-License-Identifier: GPL-3.0-or-later
#include "audiooutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace {

class TQtAudioOutput : public TAudioOutput {
public:
    bool Start(QIODevice* source) override
    {
        Stop();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return false;
        QAudioFormat format;
        format.setSampleRate(44100);
        format.setChannelCount(2);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format))
            return false;
        FFormat = format;
        FSink = std::make_unique<QAudioSink>(device, format);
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
    QAudioFormat FFormat;
    std::unique_ptr<QAudioSink> FSink;
};

} // namespace

std::unique_ptr<TAudioOutput> CreateDefaultAudioOutput()
{
    return std::make_unique<TQtAudioOutput>();
}
