// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sidestream.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class TAudioOutput;
class TSideFeed;
class TSideOutputs;

// Plays a side to a sound output, for a deck to record: prepares it (the loudness measured
// before anything plays), counts down, then plays it from the lead-in to its last frame.
// Pause stops the output and plays on later from the frame last heard; Stop ends at once.
// The position is the output's: what has been heard, not what was handed over.
class TSidePlayer : public QObject {
    Q_OBJECT
public:
    enum class TState { Idle, Preparing, Ready, Countdown, Playing, Paused, Finished, Stopped, Failed };
    Q_ENUM(TState)

    static constexpr int CountdownSeconds = 3;

    // outputs (not owned) must outlive the player.
    explicit TSidePlayer(TSideOutputs* outputs, QObject* parent = nullptr);
    ~TSidePlayer() override;

    TState State() const { return FState; }
    // Busy from preparing to the end: nothing about the side may change then.
    bool IsBusy() const;

    // Prepares the plan off the window's thread (Measuring, then Prepared). The cache, when
    // given, must outlive the player. False while busy.
    bool Prepare(const TSidePlan& plan, TLoudnessCache* cache, bool silenceForMissing);
    // After Prepared(true): counts down the seconds (none: plays at once), then plays on the
    // device with that id (empty: the default). False in any other state.
    bool Start(const QByteArray& deviceId, int countdownSeconds = CountdownSeconds);
    void Pause();
    void Resume();
    // Ends preparing, the countdown or playing at once.
    void Stop();
    // Idle again after a side has ended, been stopped or failed.
    void Reset();

    const TSidePlan& Plan() const { return FPlan; }
    // Known once prepared.
    qint64 TotalFrames() const;
    QList<TSideStream::TSongPlay> Songs() const;
    int CountdownLeft() const { return FCountdownLeft; }
    // The frame heard last, and where it lies.
    qint64 HeardFrame() const;
    TSideStream::TPlace Place() const;
    TSideStream::TLevel Level() const;
    QString ErrorText() const { return FError; }

    // The length of a countdown step and of a clock tick in milliseconds (1000 and 40);
    // tests make them shorter.
    void SetTiming(int countdownStepMs, int tickMs);

Q_SIGNALS:
    void Measuring(int song, qint64 framesDone, qint64 framesTotal);
    // Failed or cancelled: the player is Idle again, ErrorText says why (empty when cancelled).
    void Prepared(bool succeeded);
    void StateChanged(TSidePlayer::TState state);
    void CountdownChanged(int secondsLeft);
    // Now and then while playing: the position, the level.
    void Ticked();

private:
    void SetState(TState state);
    void OnPrepared(bool succeeded);
    void CountdownStep();
    void Play();
    void Tick();
    void Fail(const QString& text);
    void EndOutput();

    TSideOutputs* FOutputs;
    TSidePlan FPlan;
    std::unique_ptr<TSideFeed> FFeed;
    std::unique_ptr<TAudioOutput> FOutput;
    QByteArray FDeviceId;
    TState FState = TState::Idle;
    QString FError;
    int FCountdownLeft = 0;
    qint64 FBase = 0; // the frame the output started from
    qint64 FStoppedAt = 0;
    QTimer FCountdown;
    QTimer FClock;
    QElapsedTimer FDrain; // since everything was handed over
};
