// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordsidewindow.h"

#include "dialogs.h"
#include "guardedcommand.h"
#include "helpcontext.h"
#include "korvandini.h"
#include "levelmeter.h"
#include "recordchoices.h"
#include "recordsettings.h"
#include "sidecheck.h"
#include "sideoutputs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Plays one side of the insert for a deck to record, and shows its songs, times and level.
// SetSide() hands over a plan source and a loudness cache. StartClick() then asks for a new plan,
// stores the choices, puts its questions and calls the player's Prepare(); OnPrepared() starts the
// playing when that has succeeded. The player holds the state, and UpdateView() rebuilds the
// display from it whenever the player reports a change. The side, its plan source and the cache
// are not exchanged while the player is busy.
constexpr qint64 Rate = TSideStream::SampleRate;

QString Time(qint64 frames)
{
    // Played time counts whole seconds done; time to go counts the second begun.
    return TSideCheck::TimeText(frames / Rate);
}

QString TimeToGo(qint64 frames)
{
    // Rounds up, where Time() rounds down: one frame more than a second shows as 2 seconds to go,
    // and 0 is shown only when nothing is left.
    return TSideCheck::TimeText((frames + Rate - 1) / Rate);
}

} // namespace

TRecordSideWindow::TRecordSideWindow(TSideOutputs* outputs, QWidget* parent)
    : QDialog(parent)
    , FOutputs(outputs)
    , FIni(std::make_unique<TKorvandIni>())
{
    setObjectName(QStringLiteral("RecordSideWindow"));
    SetHelpContext(this, HelpContext);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    FPlayer = new TSidePlayer(outputs, this);
    FPlayer->setObjectName(QStringLiteral("SidePlayer"));
    connect(FPlayer, &TSidePlayer::Prepared, this, &TRecordSideWindow::OnPrepared);
    connect(FPlayer, &TSidePlayer::Measuring, this, &TRecordSideWindow::OnMeasuring);
    connect(FPlayer, &TSidePlayer::StateChanged, this, &TRecordSideWindow::UpdateView);
    connect(FPlayer, &TSidePlayer::CountdownChanged, this, &TRecordSideWindow::UpdateView);
    connect(FPlayer, &TSidePlayer::Ticked, this, &TRecordSideWindow::UpdateView);

    FSummary = new QLabel(this);
    FSummary->setObjectName(QStringLiteral("Summary"));
    FSummary->setWordWrap(true);
    FSongList = new QListWidget(this);
    FSongList->setObjectName(QStringLiteral("SongList"));
    FSongList->setAccessibleName(tr("Songs of the side"));
    FSongList->setSelectionMode(QAbstractItemView::SingleSelection);
    // UpdateView() moves the current row along with the song being heard; without the focus the
    // list takes no arrow keys that would move it as well.
    FSongList->setFocusPolicy(Qt::NoFocus);
    FSongList->setMinimumHeight(6 * fontMetrics().height());

    FOutput = new QComboBox(this);
    FOutput->setObjectName(QStringLiteral("OutputDevice"));
    FOutput->setAccessibleName(tr("Sound output"));
    FOutput->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FOutput->setMinimumContentsLength(24);
    FLeadIn = new QSpinBox(this);
    FLeadIn->setObjectName(QStringLiteral("LeadIn"));
    FLeadIn->setAccessibleName(tr("Lead-in in seconds"));
    FLeadIn->setRange(RecordSettings::MinLeadInSeconds, RecordSettings::MaxLeadInSeconds);
    FLeadIn->setSuffix(tr(" s"));
    FLeadIn->setToolTip(tr("Silence before the first song, while the tape's leader passes the heads."));
    FLoudness = new QDoubleSpinBox(this);
    FLoudness->setObjectName(QStringLiteral("Loudness"));
    FLoudness->setAccessibleName(tr("Loudness in LUFS"));
    FLoudness->setRange(RecordSettings::MinLoudness, RecordSettings::MaxLoudness);
    FLoudness->setDecimals(1);
    FLoudness->setSingleStep(1.0);
    FLoudness->setSuffix(tr(" LUFS"));
    FLoudness->setToolTip(
        tr("Every song is played at this loudness, so that one level on the deck suits them all."));
    const TRecordChoices choices = TRecordChoices::Read(*FIni);
    // Both values are set before valueChanged is connected: UpdateView() uses labels and buttons
    // that are made only further down.
    FLeadIn->setValue(choices.LeadInSeconds);
    FLoudness->setValue(choices.Loudness);
    // The side's time shown before playing includes the lead-in and has to follow the spin box.
    connect(FLeadIn, &QSpinBox::valueChanged, this, &TRecordSideWindow::UpdateView);

    auto* form = new QFormLayout;
    form->addRow(tr("&Output:"), FOutput);
    form->addRow(tr("&Lead-in:"), FLeadIn);
    form->addRow(tr("Lou&dness:"), FLoudness);

    FStatus = new QLabel(this);
    FStatus->setObjectName(QStringLiteral("StatusText"));
    FStatus->setWordWrap(true);
    QFont big = FStatus->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.2);
    FStatus->setFont(big);
    FStatus->setMinimumHeight(2 * QFontMetrics(big).height());
    FSongTime = new QLabel(this);
    FSongTime->setObjectName(QStringLiteral("SongTime"));
    FSideTime = new QLabel(this);
    FSideTime->setObjectName(QStringLiteral("SideTime"));
    FMeter = new TLevelMeter(this);
    FMeter->setObjectName(QStringLiteral("LevelMeter"));
    FMeter->setAccessibleName(tr("Level"));

    FStart = new QPushButton(tr("&Start"), this);
    FStart->setObjectName(QStringLiteral("StartButton"));
    FStart->setDefault(true);
    FPause = new QPushButton(tr("&Pause"), this);
    FPause->setObjectName(QStringLiteral("PauseButton"));
    FStop = new QPushButton(tr("S&top"), this);
    FStop->setObjectName(QStringLiteral("StopButton"));
    FClose = new QPushButton(tr("&Close"), this);
    FClose->setObjectName(QStringLiteral("CloseButton"));
    // In a dialog, push buttons are auto-default unless told otherwise. With this off, Enter does
    // not press Close just because it has the focus.
    FClose->setAutoDefault(false);
    auto* help = new QPushButton(tr("&Help"), this);
    help->setObjectName(QStringLiteral("HelpButton"));
    help->setAutoDefault(false);
    ConnectCommand(FStart, &QPushButton::clicked, this, &TRecordSideWindow::StartClick);
    ConnectCommand(FPause, &QPushButton::clicked, this, &TRecordSideWindow::PauseClick);
    ConnectCommand(FStop, &QPushButton::clicked, this, &TRecordSideWindow::StopClick);
    ConnectCommand(FClose, &QPushButton::clicked, this, [this] { close(); });
    ConnectCommand(help, &QPushButton::clicked, this, [] { ShowHelpContext(HelpContext); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FStart);
    buttons->addWidget(FPause);
    buttons->addWidget(FStop);
    buttons->addStretch();
    buttons->addWidget(FClose);
    buttons->addWidget(help);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FSummary);
    layout->addWidget(FSongList, 1);
    layout->addLayout(form);
    layout->addSpacing(6);
    layout->addWidget(FStatus);
    layout->addWidget(FSongTime);
    layout->addWidget(FSideTime);
    layout->addWidget(FMeter);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    // The outputs come first, because UpdateView() needs FHasDevices to enable the output box. No
    // plan source is set yet, so the window shows a side without songs until SetSide() is called.
    FillOutputs();
    UpdateView();
}

TRecordSideWindow::~TRecordSideWindow() = default;

bool TRecordSideWindow::IsBusy() const
{
    return FPlayer->IsBusy();
}

bool TRecordSideWindow::SetSide(int side, TPlanSource plan, TLoudnessCache* cache)
{
    // A refusal leaves the old side, plan source and cache untouched, so the playing goes on
    // undisturbed.
    if (IsBusy())
        return false;
    FSide = side;
    FPlanOf = std::move(plan);
    FCache = cache;
    // Has to come before Refresh(), whose UpdateView() reads the player's state and place; those
    // would still belong to the side played before.
    FPlayer->Reset();
    setWindowTitle(tr("Record Side %1").arg(side));
    FillOutputs();
    Refresh();
    return true;
}

void TRecordSideWindow::Refresh()
{
    // The list must go on matching the plan being played, so a change of the insert is passed over
    // now. StartClick() asks for a new plan in any case.
    if (IsBusy())
        return;
    ShowPlan(FPlanOf ? FPlanOf() : TSidePlan());
    UpdateView();
}

void TRecordSideWindow::FillOutputs()
{
    // Once the list has been filled, the user's present choice counts, stored or not; the settings
    // decide only the first time. It has to be read before clear(), which would lose it.
    const QByteArray chosen
        = FOutput->count() > 0 ? ChosenDevice() : TRecordChoices::Read(*FIni).OutputDevice;
    FOutput->clear();
    const QList<TSideOutputs::TDevice> devices
        = FOutputs ? FOutputs->Devices() : QList<TSideOutputs::TDevice>();
    int current = -1;
    for (const TSideOutputs::TDevice& d : devices) {
        FOutput->addItem(d.IsDefault ? tr("%1 (default)").arg(d.Description) : d.Description, d.Id);
        // The chosen device wins wherever it stands: it replaces a default found earlier, and a
        // default found later is not taken because current is no longer negative. If the chosen
        // one is gone, the default is selected, and without a default the first entry.
        if (d.Id == chosen || (current < 0 && d.IsDefault))
            current = FOutput->count() - 1;
    }
    // Remembered apart from the list, because the entry added next makes the list's count 1 even
    // when there is no device.
    FHasDevices = !devices.isEmpty();
    if (!FHasDevices)
        FOutput->addItem(tr("No sound output"));
    FOutput->setCurrentIndex(std::max(current, 0));
}

QByteArray TRecordSideWindow::ChosenDevice() const
{
    // The "No sound output" entry was added without data and gives an empty id.
    return FOutput->currentData().toByteArray();
}

QString TRecordSideWindow::SongName(int song) const
{
    // A number outside the shown plan gives an empty name.
    if (song < 0 || song >= FShown.Songs.size())
        return QString();
    const TSideSong& s = FShown.Songs[song];
    // Title and artist go into a single arg() call: with two calls, a "%2" standing in the title
    // itself would be replaced by the artist.
    return s.Artist.isEmpty() ? tr("\"%1\"").arg(s.Title) : tr("\"%1\" by %2").arg(s.Title, s.Artist);
}

void TRecordSideWindow::ShowPlan(const TSidePlan& plan)
{
    // Kept because SongName(), OnMeasuring() and UpdateView() look songs up by their number in
    // this plan. It therefore has to be the same list of songs that the player is given.
    FShown = plan;
    FSongList->clear();
    const QList<int> missing = TSideCheck::MissingSongs(plan);
    for (int i = 0; i < plan.Songs.size(); ++i) {
        const QString time = TSideCheck::TimeText(plan.Songs[i].PlannedSeconds);
        QString text = tr("%1. %2  (%3)").arg(i + 1).arg(SongName(i), time);
        if (missing.contains(i))
            text += tr(" - no sound");
        FSongList->addItem(text);
    }
    const int n = int(plan.Songs.size());
    const QString songs = n == 1 ? tr("1 song") : tr("%1 songs").arg(n);
    // A capacity of 0 means that the tape's length is not known, and the sentence then leaves it
    // out.
    QString summary = plan.SideCapacitySeconds > 0
        ? tr("Side %1: %2, %3 of the %4 a side of the tape holds.")
              .arg(plan.Side)
              .arg(songs, TSideCheck::TimeText(plan.TapeSeconds()),
                  TSideCheck::TimeText(plan.SideCapacitySeconds))
        : tr("Side %1: %2, %3.").arg(plan.Side).arg(songs, TSideCheck::TimeText(plan.TapeSeconds()));
    FSummary->setText(summary);
}

void TRecordSideWindow::StartClick()
{
    if (IsBusy())
        return;
    // Outputs come and go while the window is open.
    FillOutputs();
    // A new plan is taken, since the insert may have changed after the last one was shown. What
    // the window's fields say then replaces the side, lead-in and loudness that came with it.
    TSidePlan plan = FPlanOf ? FPlanOf() : TSidePlan();
    plan.Side = FSide;
    plan.LeadInSeconds = FLeadIn->value();
    plan.TargetLufs = FLoudness->value();
    ShowPlan(plan);
    TRecordChoices choices;
    choices.LeadInSeconds = plan.LeadInSeconds;
    choices.Loudness = plan.TargetLufs;
    choices.OutputDevice = ChosenDevice();
    // Stored before the checks, so that the choices are kept even when the start is broken off at
    // one of them.
    choices.Write(*FIni);

    if (plan.Songs.isEmpty()) {
        TDialogs::Message(
            this, TMsgKind::Information, tr("There are no songs on side %1 to record.").arg(FSide));
        return;
    }
    if (!FHasDevices) {
        TDialogs::Message(
            this, TMsgKind::Error, tr("There is no sound output to play side %1 on.").arg(FSide));
        return;
    }
    bool silence = false;
    const QList<int> missing = TSideCheck::MissingSongs(plan);
    if (!missing.isEmpty()) {
        TMessageRequest ask;
        ask.Kind = TMsgKind::Warning;
        ask.Text = TSideCheck::MissingText(plan, missing) + QStringLiteral("\n\n")
            + (missing.size() == 1
                    ? tr("Play silence of its length in its place, so that the side keeps its time?")
                    : tr("Play silence of their length in their place, so that the side keeps its time?"));
        ask.Buttons = TMsgButtons::OkCancel;
        ask.ButtonTexts = { tr("Play Silence") };
        if (TDialogs::Message(this, ask) != TMsgResult::Ok)
            return;
        silence = true;
    }
    // Cleared at each start. When the planned times already show an overrun and the user accepts
    // it, OnPrepared() does not ask a second time.
    FOverrunTold = false;
    const QString overrun = TSideCheck::OverrunText(plan);
    if (!overrun.isEmpty()) {
        if (TDialogs::Message(this, TMsgKind::Warning,
                overrun + QStringLiteral("\n\n") + tr("Play the side anyway?"), TMsgButtons::OkCancel)
            != TMsgResult::Ok)
            return;
        FOverrunTold = true;
    }

    // The dialog is made only once the player has accepted the plan; after a refusal there would
    // be nothing to end it.
    if (!FPlayer->Prepare(plan, FCache, silence))
        return;
    FProgress = new QProgressDialog(
        tr("Measuring the loudness of side %1...").arg(FSide), tr("Cancel"), 0, 1000, this);
    FProgress->setObjectName(QStringLiteral("PrepareProgress"));
    FProgress->setMinimumWidth(fontMetrics().averageCharWidth() * 60);
    FProgress->setWindowTitle(tr("Record Side %1").arg(FSide));
    FProgress->setWindowModality(Qt::WindowModal);
    // Reaching the end of the bar must not close the dialog; CloseProgress() does that, from
    // OnPrepared(), Cancel or the closing of the window.
    FProgress->setAutoClose(false);
    FProgress->setAutoReset(false);
    // Measurements the cache knows take a moment: no dialog flashes up for them.
    FProgress->setMinimumDuration(400);
    // The player is stopped first and the dialog is dropped after it. OnPrepared() calls
    // CloseProgress() too, which does nothing when the dialog is already gone.
    connect(FProgress, &QProgressDialog::canceled, this, [this] {
        FPlayer->Stop();
        CloseProgress();
    });
    FProgress->setValue(0);
}

void TRecordSideWindow::OnMeasuring(int song, qint64 done, qint64 total)
{
    // There is no dialog before StartClick() has made it, nor after CloseProgress().
    if (!FProgress)
        return;
    FProgress->setLabelText(tr("Measuring the loudness of side %1: song %2 of %3, %4")
                                .arg(FSide)
                                .arg(song + 1)
                                .arg(FShown.Songs.size())
                                .arg(SongName(song)));
    // Thousandths of the present song, so the bar starts again with each song; a total of 0 shows
    // 0. Nothing may use FProgress after this call: a modal dialog's setValue() can process
    // events, and a Cancel among them sets it to null.
    FProgress->setValue(total > 0 ? int(std::min<qint64>(done * 1000 / total, 999)) : 0);
}

void TRecordSideWindow::CloseProgress()
{
    if (!FProgress)
        return;
    // Closing the dialog would count as its Cancel.
    FProgress->disconnect(this);
    FProgress->reset();
    FProgress->hide();
    FProgress->deleteLater();
    // Set to null at once, as the dialog itself lives on until the event loop deletes it.
    FProgress = nullptr;
}

void TRecordSideWindow::OnPrepared(bool succeeded)
{
    // Comes first, so that no message below has to open over a progress dialog that is still
    // modal.
    CloseProgress();
    if (!succeeded) {
        // A preparation that ended without an error text, as there is nothing to tell, gets no
        // message.
        if (!FPlayer->ErrorText().isEmpty())
            TDialogs::Message(this, TMsgKind::Error, FPlayer->ErrorText());
        return;
    }
    // The files' true lengths may differ from the times the songs were entered with.
    if (!FOverrunTold) {
        // Unlike the check in StartClick(), this one goes by the player's total of frames. A side
        // planned to fit can turn out too long here, and the user is then asked for the first
        // time.
        const QString overrun = TSideCheck::OverrunText(FPlayer->Plan(), FPlayer->TotalFrames());
        if (!overrun.isEmpty()
            && TDialogs::Message(this, TMsgKind::Warning,
                   overrun + QStringLiteral("\n\n") + tr("Play the side anyway?"), TMsgButtons::OkCancel)
                != TMsgResult::Ok) {
            FPlayer->Stop();
            return;
        }
    }
    FPlayer->Start(ChosenDevice());
}

void TRecordSideWindow::PauseClick()
{
    // One button serves both ways, and UpdateView() changes its text to match. In any other state
    // a click does nothing.
    if (FPlayer->State() == TSidePlayer::TState::Playing)
        FPlayer->Pause();
    else if (FPlayer->State() == TSidePlayer::TState::Paused)
        FPlayer->Resume();
}

void TRecordSideWindow::StopClick()
{
    FPlayer->Stop();
}

// Builds the whole display anew from the player's state, keeping nothing from the last call, so it
// can follow any signal in any order. It needs all the widgets and is therefore first called at
// the end of the constructor.
void TRecordSideWindow::UpdateView()
{
    using S = TSidePlayer::TState;
    const S state = FPlayer->State();
    const bool busy = FPlayer->IsBusy();
    FOutput->setEnabled(!busy && FHasDevices);
    FLeadIn->setEnabled(!busy);
    FLoudness->setEnabled(!busy);
    FStart->setEnabled(!busy && !FShown.Songs.isEmpty());
    FPause->setEnabled(state == S::Playing || state == S::Paused);
    FPause->setText(state == S::Paused ? tr("&Resume") : tr("&Pause"));
    // The countdown can be stopped but not paused: the Pause button above leaves that state out.
    FStop->setEnabled(state == S::Countdown || state == S::Playing || state == S::Paused);

    const TSideStream::TPlace place = FPlayer->Place();
    // The count comes from the player's plan and the names from FShown; StartClick() showed the
    // same plan that it then gave to the player.
    const int songs = int(FPlayer->Plan().Songs.size());
    QString status;
    switch (state) {
    case S::Idle:
    // While the songs are measured the text stays as it was before Start; the progress dialog
    // tells how far that has come.
    case S::Preparing:
    case S::Ready:
        status = FShown.Songs.isEmpty()
            ? tr("There are no songs on side %1.").arg(FSide)
            : tr("Set the deck to record from the start of the tape, then press Start.");
        break;
    case S::Countdown:
        status = tr("Start the deck's recording now: side %1 starts in %2.")
                     .arg(FSide)
                     .arg(FPlayer->CountdownLeft());
        break;
    case S::Playing:
    case S::Paused:
        if (place.Part == TSideStream::TPart::LeadIn)
            status = tr("Lead-in: %1 of silence while the tape's leader passes.")
                         .arg(TimeToGo(place.PartRemaining));
        else if (place.Part == TSideStream::TPart::Pause)
            status = tr("Pause before song %1 of %2.").arg(place.Song + 1).arg(songs);
        else if (place.Part == TSideStream::TPart::Song)
            status = tr("Song %1 of %2: %3").arg(place.Song + 1).arg(songs).arg(SongName(place.Song));
        // Takes the place of the text chosen for the part just above; the song's and the side's
        // times below stay visible during a pause.
        if (state == S::Paused)
            status = tr("Paused. Pause the deck too; Resume plays on from here.");
        break;
    case S::Finished:
        status = tr("Side %1 has been played to its end: stop the deck.").arg(FSide);
        break;
    case S::Stopped:
        status = tr("Stopped.");
        break;
    case S::Failed:
        status = FPlayer->ErrorText();
        break;
    }
    FStatus->setText(status);

    // In these states the player has a place on the side. Stopped and failed ones are among them,
    // so the times go on showing where the playing ended.
    const bool placed = state == S::Playing || state == S::Paused || state == S::Stopped
        || state == S::Finished || state == S::Failed;
    if (placed && place.Part == TSideStream::TPart::Song)
        FSongTime->setText(
            tr("Song: %1 played, %2 to go").arg(Time(place.PartElapsed), TimeToGo(place.PartRemaining)));
    else
        FSongTime->setText(tr("Song: -"));
    const qint64 total = FPlayer->TotalFrames();
    if (placed && total > 0) {
        // Limited to the total, so that the time to go cannot fall below zero.
        const qint64 heard = std::min(FPlayer->HeardFrame(), total);
        FSideTime->setText(tr("Side: %1 played, %2 to go").arg(Time(heard), TimeToGo(total - heard)));
    } else {
        // Nothing has been played yet, so the planned time is shown with the lead-in now in the
        // spin box: 2640 seconds of tape and 10 of lead-in show as the time of 2650.
        FSideTime->setText(tr("Side: %1").arg(TSideCheck::TimeText(FShown.TapeSeconds() + FLeadIn->value())));
    }
    const TSideStream::TLevel level = FPlayer->Level();
    FMeter->SetLevel(level.Left, level.Right);
    // The row is moved only during a song; in a pause or the lead-in it stays where it was. The
    // test against the count keeps it within the list.
    if (placed && place.Part == TSideStream::TPart::Song && place.Song < FSongList->count())
        FSongList->setCurrentRow(place.Song);
}

// Asked by both closeEvent() and reject(), because Esc reaches a dialog as reject() and the
// window's close button as a close event. A true answer means that the player has been told to
// stop and the progress dialog is gone.
bool TRecordSideWindow::MayClose()
{
    using S = TSidePlayer::TState;
    const S state = FPlayer->State();
    // Measuring is not asked about: nothing is being recorded yet, so it is simply stopped below.
    if (state == S::Countdown || state == S::Playing || state == S::Paused) {
        if (TDialogs::Message(this, TMsgKind::Question, tr("Side %1 is still playing. Stop it?").arg(FSide),
                TMsgButtons::YesNo)
            != TMsgResult::Yes)
            return false;
    }
    FPlayer->Stop();
    CloseProgress();
    return true;
}

void TRecordSideWindow::closeEvent(QCloseEvent* event)
{
    if (!MayClose()) {
        event->ignore();
        return;
    }
    // QDialog's handler calls reject() for a visible dialog, so MayClose() runs a second time; the
    // player has been stopped by then, and the question is not put again.
    QDialog::closeEvent(event);
}

void TRecordSideWindow::reject()
{
    if (MayClose())
        QDialog::reject();
}

void TRecordSideWindow::hideEvent(QHideEvent* event)
{
    // Hidden by the program (as it closes), not minimised: nothing goes on playing unseen.
    if (!event->spontaneous()) {
        // A hide() from code passes neither closeEvent() nor reject(), so the player has to be
        // stopped here as well. After an ordinary close MayClose() has already done both steps.
        FPlayer->Stop();
        CloseProgress();
    }
    QDialog::hideEvent(event);
}
