// SPDX-License-Identifier: GPL-3.0-or-later
#include "sideoutputs.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace {

// A quarter of a second of buffer: enough against a busy moment, little to wait for at a pause.
constexpr qint64 SinkBufferUSecs = 250000;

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
        return CreateAudioOutput(device, SinkBufferUSecs);
    }
};

} // namespace

std::unique_ptr<TSideOutputs> TSideOutputs::System()
{
    return std::make_unique<TSystemOutputs>();
}
