// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audiooutput.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

// The sound outputs a side can be played on, and an output on one of them. The system's come
// through Qt Multimedia; tests hand in outputs of their own, so no test opens a sound device.
class TSideOutputs {
public:
    struct TDevice {
        QByteArray Id;
        QString Description;
        bool IsDefault = false;
    };

    virtual ~TSideOutputs() = default;
    // Asked anew each time, as outputs come and go (a headset plugged in).
    virtual QList<TDevice> Devices() const = 0;
    // An output on the device with that id; an empty id, or one no longer there, is the
    // system's default output. Null when there is none at all.
    virtual std::unique_ptr<TAudioOutput> Create(const QByteArray& id) = 0;

    // The system's outputs (QMediaDevices::audioOutputs, QAudioSink).
    static std::unique_ptr<TSideOutputs> System();
};
