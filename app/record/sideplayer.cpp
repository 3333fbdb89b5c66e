// SPDX-License-Identifier: GPL-3.0-or-later
#include "sideplayer.h"

#include "sidefeed.h"
#include "sideoutputs.h"

#include <algorithm>

namespace {
// Once everything was handed over, an output that never quite reports its last frames is
// given this long before the side counts as played.
constexpr qint64 DrainGraceMs = 3000;
} // namespace

// Drives one side from preparation to its end as a state machine, with SetState as the one place
// that changes the state and stops timers it no longer needs. Prepare builds the feed, OnPrepared
// makes it Ready, and Play hands it to a new output, whether after Start, the countdown or a
// pause. While playing, the clock runs Tick, which looks for failures and for the end. The
// position is FBase plus what the present output reports as played; outside Playing it is
// FStoppedAt. HeardFrame must therefore be asked before the output is ended or the state changes.
TSidePlayer::TSidePlayer(TSideOutputs* outputs, QObject* parent)
    : QObject(parent)
    , FOutputs(outputs)
{
    FCountdown.setInterval(1000);
    FClock.setInterval(40);
    connect(&FCountdown, &QTimer::timeout, this, &TSidePlayer::CountdownStep);
    connect(&FClock, &QTimer::timeout, this, &TSidePlayer::Tick);
}

TSidePlayer::~TSidePlayer()
{
    EndOutput();
}

void TSidePlayer::SetTiming(int countdownStepMs, int tickMs)
{
    // At least 1 ms, since a QTimer with interval 0 fires on every pass of the event loop.
    FCountdown.setInterval(std::max(countdownStepMs, 1));
    FClock.setInterval(std::max(tickMs, 1));
}

bool TSidePlayer::IsBusy() const
{
    switch (FState) {
    case TState::Preparing:
    case TState::Ready:
    case TState::Countdown:
    case TState::Playing:
    case TState::Paused:
        return true;
    default:
        return false;
    }
}

void TSidePlayer::SetState(TState state)
{
    // Entering the present state again announces nothing, as when Reset is called on an idle
    // player.
    if (state == FState)
        return;
    FState = state;
    if (state != TState::Countdown)
        FCountdown.stop();
    if (state == TState::Playing)
        FClock.start();
    else
        FClock.stop();
    Q_EMIT StateChanged(state);
}

bool TSidePlayer::Prepare(const TSidePlan& plan, TLoudnessCache* cache, bool silenceForMissing)
{
    if (IsBusy())
        return false;
    // A finished, stopped or failed side may be followed by Prepare without Reset. The old output
    // must end before the old feed, which it was started on, is replaced below.
    EndOutput();
    FPlan = plan;
    FError.clear();
    FBase = 0;
    FStoppedAt = 0;
    FCountdownLeft = 0;
    FDrain.invalidate();
    FFeed = std::make_unique<TSideFeed>(plan, cache);
    connect(FFeed.get(), &TSideFeed::Measuring, this, &TSidePlayer::Measuring);
    connect(FFeed.get(), &TSideFeed::Prepared, this, &TSidePlayer::OnPrepared);
    // Tick acts only while Playing, so a failure during preparation is left to OnPrepared, and one
    // during playing is handled without waiting for the clock.
    connect(FFeed.get(), &TSideFeed::Failed, this, &TSidePlayer::Tick);
    // Set before the feed starts, because OnPrepared ignores a result that arrives in any other
    // state.
    SetState(TState::Preparing);
    FFeed->Start(silenceForMissing);
    return true;
}

void TSidePlayer::OnPrepared(bool succeeded)
{
    if (FState != TState::Preparing)
        return;
    if (succeeded) {
        SetState(TState::Ready);
    } else {
        // The text has to be taken before the feed is destroyed.
        FError = FFeed->WasCancelled() ? QString() : FFeed->ErrorText();
        FFeed.reset();
        SetState(TState::Idle);
    }
    // Sent after the state change, so a slot that receives true can call Start directly, which
    // needs Ready.
    Q_EMIT Prepared(succeeded);
}

bool TSidePlayer::Start(const QByteArray& deviceId, int countdownSeconds)
{
    if (FState != TState::Ready)
        return false;
    FDeviceId = deviceId;
    FCountdownLeft = std::max(countdownSeconds, 0);
    if (FCountdownLeft == 0) {
        Play();
        return true;
    }
    SetState(TState::Countdown);
    // The full number is announced at once and each step announces one less: from 3, the numbers
    // are 3, 2, 1, 0, and playing begins with the 0, three steps after this.
    Q_EMIT CountdownChanged(FCountdownLeft);
    FCountdown.start();
    return true;
}

void TSidePlayer::CountdownStep()
{
    if (FState != TState::Countdown)
        return;
    FCountdownLeft = std::max(FCountdownLeft - 1, 0);
    Q_EMIT CountdownChanged(FCountdownLeft);
    if (FCountdownLeft == 0)
        Play();
}

void TSidePlayer::Play()
{
    FOutput = FOutputs ? FOutputs->Create(FDeviceId) : nullptr;
    if (!FOutput || !FOutput->Start(FFeed.get())) {
        FOutput.reset();
        // The state is not Playing yet, so Fail keeps FStoppedAt: a resume that finds no output
        // leaves the position where the pause put it.
        Fail(tr("Side %1 cannot be played: there is no sound output to play it on.").arg(FPlan.Side));
        return;
    }
    // Zero after Prepare, the rewound frame after Pause. HeardFrame adds the new output's own
    // count to it.
    FBase = FStoppedAt;
    SetState(TState::Playing);
}

void TSidePlayer::Pause()
{
    if (FState != TState::Playing)
        return;
    // Asked while the output exists. An output begun at frame 44100 that has played 2 s gives
    // 44100 + 88200 = 132300, if that much was delivered.
    const qint64 heard = HeardFrame();
    EndOutput();
    // What the output held and did not play yet is played again after the pause.
    FStoppedAt = FFeed->Rewind(heard);
    // After the rewind there may be frames to deliver again, and a clock left running would count
    // the pause as draining time.
    FDrain.invalidate();
    SetState(TState::Paused);
}

void TSidePlayer::Resume()
{
    if (FState == TState::Paused)
        Play();
}

void TSidePlayer::Stop()
{
    switch (FState) {
    case TState::Preparing:
    case TState::Ready:
        // Destroying the feed ends its measuring; nothing of it is announced any more.
        FFeed.reset();
        SetState(TState::Idle);
        return;
    case TState::Countdown:
    case TState::Playing:
    case TState::Paused:
        FStoppedAt = HeardFrame();
        EndOutput();
        // Cancelled but kept, so that TotalFrames, Songs and Place still answer for the stopped
        // side until Reset or the next Prepare.
        FFeed->Cancel();
        SetState(TState::Stopped);
        return;
    default:
        return;
    }
}

void TSidePlayer::Reset()
{
    if (IsBusy())
        return;
    EndOutput();
    FFeed.reset();
    FError.clear();
    FStoppedAt = 0;
    SetState(TState::Idle);
}

void TSidePlayer::EndOutput()
{
    if (FOutput) {
        FOutput->Stop();
        FOutput.reset();
    }
}

void TSidePlayer::Fail(const QString& text)
{
    FStoppedAt = HeardFrame();
    EndOutput();
    if (FFeed)
        FFeed->Cancel();
    FError = text;
    SetState(TState::Failed);
}

void TSidePlayer::Tick()
{
    if (FState != TState::Playing)
        return;
    if (FFeed->HasFailed()) {
        Fail(FFeed->ErrorText());
        return;
    }
    if (FOutput && FOutput->Failed()) {
        Fail(tr("The sound output stopped while side %1 played.").arg(FPlan.Side));
        return;
    }
    const qint64 total = FFeed->TotalFrames();
    bool done = HeardFrame() >= total;
    // The grace starts at the first tick that finds everything delivered but not all heard, and
    // later ticks measure from there.
    if (!done && FFeed->AllDelivered()) {
        if (!FDrain.isValid())
            FDrain.start();
        done = FDrain.elapsed() > DrainGraceMs;
    }
    if (done) {
        EndOutput();
        // The whole length, even when the grace ran out first, so a finished side shows no
        // remainder.
        FStoppedAt = total;
        SetState(TState::Finished);
    }
    Q_EMIT Ticked();
}

qint64 TSidePlayer::TotalFrames() const
{
    return FFeed ? FFeed->TotalFrames() : 0;
}

QList<TSideStream::TSongPlay> TSidePlayer::Songs() const
{
    return FFeed ? FFeed->Songs() : QList<TSideStream::TSongPlay>();
}

qint64 TSidePlayer::HeardFrame() const
{
    if (FState != TState::Playing || !FOutput || !FFeed)
        return FStoppedAt;
    // Rounded: the output counts whole microseconds, which fall short of a frame's end.
    const qint64 played = (FOutput->PlayedUSecs() * TSideStream::SampleRate + 500000) / 1000000;
    // What was heard cannot exceed what was delivered. The outer max keeps the upper bound from
    // falling below FBase, which std::clamp requires.
    const qint64 last = std::max(FBase, std::min(FFeed->Delivered(), FFeed->TotalFrames()));
    return std::clamp(FBase + played, FBase, last);
}

TSideStream::TPlace TSidePlayer::Place() const
{
    return FFeed ? FFeed->PlaceAt(HeardFrame()) : TSideStream::TPlace();
}

TSideStream::TLevel TSidePlayer::Level() const
{
    // A paused or ended side shows no level. While playing, the level is that of the frame heard,
    // as the feed runs ahead of the output.
    if (FState != TState::Playing || !FFeed)
        return {};
    return FFeed->LevelAt(HeardFrame());
}
