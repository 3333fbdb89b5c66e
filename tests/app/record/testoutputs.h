// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../cd/testaudiosink.h"
#include "sideoutputs.h"
#include "sidestream.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <memory>

// Sound outputs for the recording tests: two made-up devices whose outputs are test sinks
// (nothing reaches a sound device), or none at all.
class TTestOutputs : public TSideOutputs {
public:
    std::shared_ptr<TTestSinkState> State = std::make_shared<TTestSinkState>();
    QList<TDevice> List = { { "test-a", QStringLiteral("Test Output A"), true },
        { "test-b", QStringLiteral("Test Output B"), false } };
    QByteArrayList Created; // the device ids outputs were made for

    QList<TDevice> Devices() const override { return List; }
    std::unique_ptr<TAudioOutput> Create(const QByteArray& id) override
    {
        Created.append(id);
        if (List.isEmpty())
            return nullptr;
        return std::make_unique<TTestAudioSink>(State);
    }

    // Pulls frames as a sound device would, waiting for the feed to have them ready; fewer
    // when the side ends, the output stops, or nothing comes for three seconds.
    QByteArray Pull(qint64 frames)
    {
        const qint64 bytes = frames * TSideStream::Channels * 2;
        QByteArray got;
        QElapsedTimer idle; // since data last came
        idle.start();
        while (got.size() < bytes && State->Source && idle.elapsed() < 3000) {
            const QByteArray data = State->Pull(bytes - got.size());
            if (data.isEmpty()) {
                // The player's clock may end the side meanwhile.
                QCoreApplication::processEvents();
                QThread::msleep(1);
            } else {
                got += data;
                idle.restart();
            }
        }
        return got;
    }
};

// A whole side as a stream reads it, for the PCM an output receives to be compared with.
inline QByteArray SidePcm(const TSidePlan& plan, bool silenceForMissing = false)
{
    TSideStream stream(plan);
    stream.SetSilenceForMissing(silenceForMissing);
    if (!stream.Prepare())
        return QByteArray();
    QByteArray pcm(stream.TotalFrames() * TSideStream::Channels * 2, '\0');
    qint64 done = 0;
    while (done < stream.TotalFrames()) {
        const qint64 n = stream.Read(reinterpret_cast<qint16*>(pcm.data()) + done * 2, 5000);
        if (n <= 0)
            return QByteArray();
        done += n;
    }
    return pcm;
}
