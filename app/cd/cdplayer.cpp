// SPDX-License-Identifier: GPL-3.0-or-later
#include "cdplayer.h"

#include "cddevicedialog.h"
#include "cdsettings.h"
#include "dialogs.h"
#include "guardedcommand.h"
#include "helpcontext.h"
#include "ledlabel.h"
#include "placement.h"
#include "settingspath.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

namespace {

constexpr int HelpContextCDPlayer = 100;

// Milliseconds since the first call, as the timer is started once by the static initialiser. The
// 32-bit value wraps after about 49.7 days, so readings must be compared by their difference.
quint32 SystemTickCount()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return quint32(timer.elapsed());
}

void DrawStepGlyph(QPainter& p, bool forward)
{
    for (int i = 0; i < 2; ++i) {
        const qreal x = 1 + i * 8;
        QPainterPath path;
        if (forward) {
            path.moveTo(x, 1);
            path.lineTo(x + 8, 7);
            path.lineTo(x, 13);
        } else {
            path.moveTo(x + 8, 1);
            path.lineTo(x, 7);
            path.lineTo(x + 8, 13);
        }
        path.closeSubpath();
        p.drawPath(path);
    }
}

// The captions under the display: lime on black, 11 pixels high, in the windows' one family.
QLabel* MakeLedCaption(QWidget* parent, const QString& text, Qt::Alignment align)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setPixelSize(11);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 255, 0));
    pal.setColor(QPalette::Window, Qt::black);
    label->setPalette(pal);
    label->setAutoFillBackground(true);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

QString TimesOnlyReason()
{
    return QCoreApplication::translate("TCDPlayer",
        "Only the track times of this disc image can be shown: its audio files cannot be played.");
}

} // namespace

TCDPlayer::TCDPlayer(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
    , FTicks(SystemTickCount)
{
    setObjectName(QStringLiteral("CDPlayer"));
    setWindowTitle(tr("Korvander CD Player"));
    setFixedSize(242, 124);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    SetHelpContext(this, HelpContextCDPlayer);

    FDevice = new TCDAudioDevice(this);
    // Queued: the message must not open inside the button action that started playing.
    connect(FDevice, &TCDAudioDevice::NoAudioOutput, this, [this] {
        TDialogs::Message(this, TMsgKind::Warning,
                          tr("No audio output was found. The CD plays on without sound."));
    }, Qt::QueuedConnection);

    CDLabel = new TLEDLabel(this);
    CDLabel->setObjectName(QStringLiteral("CDLabel"));
    CDLabel->SetColumns(10);
    CDLabel->SetSegmentSize(2);
    CDLabel->SetUnlitColor(Qt::black);
    CDLabel->SetCaption(QStringLiteral(" 0    0:00"));
    CDLabel->move(34, 8);
    // The first stop of the Tab key: a screen reader reads the display there, and again at
    // each change.
    CDLabel->setFocusPolicy(Qt::TabFocus);
    FMeaning = tr("Track and playing time");
    UpdateDisplayDescription();

    // Under the track cells and under the time cells of the display.
    TrackLabel = MakeLedCaption(this, tr("TRACK"), Qt::AlignLeft);
    TrackLabel->setObjectName(QStringLiteral("TrackLabel"));
    TrackLabel->setGeometry(36, 42, 64, 14);
    TimeLabel = MakeLedCaption(this, tr("PLAYING TIME"), Qt::AlignRight);
    TimeLabel->setObjectName(QStringLiteral("TimeLabel"));
    TimeLabel->setGeometry(104, 42, 102, 14);

    MediaPlayer = new TMediaPlayerBar(FDevice, this);
    MediaPlayer->setObjectName(QStringLiteral("MediaPlayer"));
    MediaPlayer->move(8, 64);
    MediaPlayer->UpdateButtons(false, TCDMode::NotReady);
    ConnectCommand(MediaPlayer, &TMediaPlayerBar::Click, this, &TCDPlayer::MediaPlayerClick);
    // The display follows the button's action at once rather than at the next tick.
    ConnectCommand(MediaPlayer, &TMediaPlayerBar::Clicked, this, &TCDPlayer::MediaPlayerClicked);

    Reverse = new QPushButton(this);
    Reverse->setObjectName(QStringLiteral("Reverse"));
    Reverse->setAccessibleName(tr("Back 10 seconds"));
    Reverse->setAccessibleDescription(
        tr("While the disc plays, goes back 10 seconds, into the previous track if need be."));
    Reverse->setShortcut(QKeySequence(Qt::Key_Left));
    Reverse->setGeometry(170, 64, 31, 24);
    Reverse->setEnabled(false);
    ConnectCommand(Reverse, &QPushButton::clicked, this, &TCDPlayer::ReverseClick);

    FastForward = new QPushButton(this);
    FastForward->setObjectName(QStringLiteral("FastForward"));
    FastForward->setAccessibleName(tr("Forward 10 seconds"));
    FastForward->setAccessibleDescription(
        tr("While the disc plays, goes forward 10 seconds, into the next track if need be."));
    FastForward->setShortcut(QKeySequence(Qt::Key_Right));
    FastForward->setGeometry(203, 64, 31, 24);
    FastForward->setEnabled(false);
    ConnectCommand(FastForward, &QPushButton::clicked, this, &TCDPlayer::FastForwardClick);
    UpdateStepGlyphs();

    // Bold, 11 pixels high, in the windows' one family and the desktop's button colours.
    PowerButton = new QPushButton(tr("POWER"), this);
    PowerButton->setObjectName(QStringLiteral("PowerButton"));
    QFont power = PowerButton->font();
    power.setPixelSize(11);
    power.setBold(true);
    PowerButton->setFont(power);
    PowerButton->setAccessibleDescription(tr("Closes the CD player window."));
    PowerButton->setShortcut(QKeySequence(Qt::Key_Escape));
    PowerButton->setGeometry(170, 94, 64, 22);
    ConnectCommand(PowerButton, &QPushButton::clicked, this, &QWidget::close);

    CDTimer = new QTimer(this);
    CDTimer->setInterval(1000);
    connect(CDTimer, &QTimer::timeout, this, &TCDPlayer::CDTimerTick);

    // The window has no room for another button: the device is chosen from its pop-up menu.
    auto* device = new QAction(tr("CD &Device..."), this);
    device->setObjectName(QStringLiteral("CDDeviceItem"));
    device->setShortcut(QKeySequence(tr("Ctrl+D")));
    ConnectCommand(device, &QAction::triggered, this, [this] { TCDDeviceDialog::Choose(this, this); });
    addAction(device);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    PlayerPlacement = new TPlacement(this);
    PlayerPlacement->SetIniFileName(KorvandIniName());
    PlayerPlacement->SetSection(CDSettings::CDPlayerSection());
    PlayerPlacement->SetForceInvisible(true);
    PlayerPlacement->SetSetSize(false);
    PlayerPlacement->RestorePlacement();

    FForceRefresh = true;
    // Without a CD audio device the timer never runs and the player never reports a disc.
    FHasDevice = CDAudioDeviceExists();
    if (FHasDevice)
        CDTimer->start();
}

TCDPlayer::~TCDPlayer()
{
    CDTimer->stop();
    PlayerPlacement->SavePlacement();
    if (FDeviceOpen)
        FDevice->Close();
}

// An empty function brings back the system clock, so FTicks can be called without a check.
void TCDPlayer::SetTickCount(std::function<quint32()> ticks)
{
    FTicks = ticks ? std::move(ticks) : std::function<quint32()>(SystemTickCount);
}

// Answers from the mode seen at the last poll and does not ask the device. TrackCount,
// TrackSeconds and DiscText depend on it and give 0 or empty texts while no disc is ready.
bool TCDPlayer::IsCDReady() const
{
    return FDeviceOpen && FLastMode != TCDMode::NotReady && FLastMode != TCDMode::Open;
}

int TCDPlayer::TrackCount() const
{
    return IsCDReady() ? FDevice->TrackCount() : 0;
}

int TCDPlayer::TrackSeconds(int track) const
{
    return IsCDReady() ? int(FDevice->TrackLengthMs(track) / 1000) : 0;
}

TCDText TCDPlayer::DiscText() const
{
    return IsCDReady() ? FDevice->Text() : TCDText();
}

void TCDPlayer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FForceRefresh = true;
    CDTimerTick();
    if (FHasDevice)
        CDTimer->start();
}

// Stops the polling only; the device is neither stopped nor closed here. showEvent starts the
// timer again.
void TCDPlayer::closeEvent(QCloseEvent* event)
{
    CDTimer->stop();
    QWidget::closeEvent(event);
}

// Makes one attempt to open the device, unless the last one was too recent. The device name is
// read from the settings for each attempt, so a changed setting is picked up. On success
// FForceRefresh is needed, because FLastMode already holds the current mode and the tick would
// otherwise see no change.
void TCDPlayer::TryOpen()
{
    const quint32 now = FTicks();
    // The very first attempt is never put off; later ones wait for their time.
    if (FOpenAttempted && qint32(now - FNextOpenAttempt) <= 0)
        return;
    FOpenAttempted = true;
    FDevice->SetDeviceName(CDAudioDeviceName());
    if (FDevice->Open()) {
        FDeviceOpen = true;
        FPausedByUser = false; // a disc found anew shows its totals
        FLastMode = FDevice->Mode();
        FForceRefresh = true;
    }
    const quint32 done = FTicks();
    // A device that answers slowly is tried again less often.
    FNextOpenAttempt = done + 5 * (done - now);
}

void TCDPlayer::ShowText(const QString& led, const QString& track, const QString& time, const QString& meaning)
{
    CDLabel->SetCaption(led);
    TrackLabel->setText(track);
    TimeLabel->setText(time);
    FMeaning = meaning;
    UpdateDisplayDescription();
}

void TCDPlayer::UpdateDisplayDescription()
{
    // What the numbers count, and why the player cannot play, when it cannot.
    QStringList parts;
    for (const QString& part : {FMeaning, FReason}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    const QString description = parts.join(QLatin1Char(' '));
    if (CDLabel->accessibleDescription() != description)
        CDLabel->setAccessibleDescription(description);
}

void TCDPlayer::UpdateStepGlyphs()
{
    // The window's palette: at a change of it, the buttons take theirs only after the window.
    Reverse->setIcon(
        TMediaPlayerBar::GlyphIcon(palette(), QSize(18, 14), [](QPainter& p) { DrawStepGlyph(p, false); }));
    FastForward->setIcon(
        TMediaPlayerBar::GlyphIcon(palette(), QSize(18, 14), [](QPainter& p) { DrawStepGlyph(p, true); }));
}

void TCDPlayer::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) && Reverse)
        UpdateStepGlyphs();
}

void TCDPlayer::ShowStopped()
{
    // A failure here keeps the display as it was.
    if (!FDevice->SetPosition(MakeTmsf(1, 0, 0, 0)))
        return;
    const qint64 length = FDevice->LengthMs();
    ShowText(QString::asprintf("%2d  %3d:%02d", FDevice->TrackCount(), int(length / 60000),
                               int(length / 1000 % 60)),
             tr("TRACKS"), tr("TOTAL TIME"), tr("Tracks and total time of the disc"));
}

// Emits CDReadyChanged only when readiness has changed. FReady is updated first, so a slot that
// leads back here does not cause the same signal again.
void TCDPlayer::NoteReady()
{
    const bool ready = IsCDReady();
    if (ready != FReady) {
        FReady = ready;
        Q_EMIT CDReadyChanged(ready);
    }
}

void TCDPlayer::SetReason(const QString& reason)
{
    FReason = reason;
    CDLabel->setToolTip(reason);
    UpdateDisplayDescription();
}

void TCDPlayer::ShowNotOpen()
{
    ShowText(tr("In Use"), QString(), QString());
    SetReason(FDevice->ErrorText());
    FastForward->setEnabled(false);
    Reverse->setEnabled(false);
    MediaPlayer->UpdateButtons(false, TCDMode::NotReady, FHasDevice);
    NoteReady();
}

void TCDPlayer::CDTimerTick()
{
    // Eject may have opened the device, or a vanished image have closed it, since the last tick.
    if (!FDeviceOpen && FDevice->IsOpen()) {
        FDeviceOpen = true;
        FPausedByUser = false;
        FLastMode = FDevice->Mode();
        FForceRefresh = true;
    } else if (FDeviceOpen && !FDevice->IsOpen()) {
        FDeviceOpen = false;
        FLastMode = TCDMode::NotReady;
    }
    if (!FDeviceOpen) {
        TryOpen();
        if (!FDeviceOpen) {
            ShowNotOpen();
            return;
        }
    }
    if (isMinimized())
        return;
    const TCDMode m = FDevice->Mode();
    if (!FDevice->IsOpen()) {
        // The image went away under the player: opening is tried again on later ticks.
        FDeviceOpen = false;
        FLastMode = TCDMode::NotReady;
        FForceRefresh = true;
        ShowNotOpen();
        return;
    }
    if (m == FLastMode && m != TCDMode::Playing && !FForceRefresh) {
        NoteReady();
        return;
    }
    FLastMode = m;
    FForceRefresh = false;
    switch (m) {
    case TCDMode::NotReady:
        ShowText(tr("Not Ready"), QString(), QString());
        SetReason(tr("There is no disc in the drive."));
        break;
    case TCDMode::Stopped:
        if (!FPausedByUser)
            ShowStopped();
        break;
    case TCDMode::Playing:
    case TCDMode::Paused: {
        const TTmsf p = FDevice->Position();
        ShowText(QString::asprintf("%2d  %3d:%02d", TmsfTrack(p), TmsfMinutes(p), TmsfSeconds(p)), tr("TRACK"),
                 tr("PLAYING TIME"), tr("Track and playing time"));
        break;
    }
    case TCDMode::Open:
        ShowText(tr("Open"), QString(), QString());
        break;
    default:
        ShowText(QString::asprintf("%d", int(m)), tr("State"), QString(), tr("State of the drive"));
        break;
    }
    if (m != TCDMode::NotReady)
        SetReason(FDevice->CanPlayAudio() ? QString() : TimesOnlyReason());
    FastForward->setEnabled(m == TCDMode::Playing);
    Reverse->setEnabled(m == TCDMode::Playing);
    MediaPlayer->UpdateButtons(true, m);
    NoteReady();
}

void TCDPlayer::ChangeDevice()
{
    FDevice->Close();
    FDeviceOpen = false;
    FLastMode = TCDMode::NotReady;
    FPausedByUser = false;
    FOpenAttempted = false; // the new device is tried at once
    FForceRefresh = true;
    FHasDevice = CDAudioDeviceExists();
    if (FHasDevice) {
        CDTimer->start();
        CDTimerTick();
    } else {
        CDTimer->stop();
        FDevice->SetDeviceName(QString());
        ShowText(tr("Not Ready"), QString(), QString());
        SetReason(tr("No CD drive was found."));
        MediaPlayer->UpdateButtons(false, TCDMode::NotReady, false);
        NoteReady();
    }
    Q_EMIT DeviceChanged(FHasDevice);
}

void TCDPlayer::RereadDisc()
{
    if (FDeviceOpen)
        FDevice->Reread();
    else
        FOpenAttempted = false; // asked for now: not put off by a slow earlier attempt
    FForceRefresh = true;
    CDTimerTick();
    // In a minimized window the tick returns before reading the mode, so it is read here;
    // otherwise NoteReady would report the state from before the reread.
    if (FDeviceOpen && FDevice->IsOpen())
        FLastMode = FDevice->Mode();
    NoteReady();
}

// Only play, stop, eject and pause touch FPausedByUser; a skip leaves it, so a disc paused by the
// user still counts as paused.
void TCDPlayer::MediaPlayerClick(TMPBtnType button)
{
    switch (button) {
    case TMPBtnType::btPlay:
    case TMPBtnType::btStop:
    case TMPBtnType::btEject: FPausedByUser = false; break;
    case TMPBtnType::btPause: FPausedByUser = true; break;
    case TMPBtnType::btNext:
    case TMPBtnType::btPrev: break; // redrawn after the skip (MediaPlayerClicked)
    }
    CDTimerTick();
}

void TCDPlayer::MediaPlayerClicked(TMPBtnType button)
{
    // A skip changes the position without changing the mode, so a paused disc would keep
    // showing the old track. A stopped disc is not redrawn: its display rewinds the disc
    // and would undo the track just chosen.
    if ((button == TMPBtnType::btNext || button == TMPBtnType::btPrev) && FDeviceOpen
        && FDevice->Mode() != TCDMode::Stopped)
        FForceRefresh = true;
    CDTimerTick();
}

// Moves 10 seconds ahead, or to the start of the next track if that passes the end of this one. In
// a track of 250 seconds, 4:05 gives 245 + 10 = 255, so the next track starts at 0:00; from 3:00
// it goes to 3:10.
void TCDPlayer::FastForwardClick()
{
    if (FLastMode != TCDMode::Playing)
        return;
    // No tick may run between Stop and Play: it would see a stopped disc and could rewind it.
    // FLastMode therefore stays Playing, which also keeps TrackSeconds and TrackCount answering
    // while the device is stopped.
    FDevice->Stop();
    const TTmsf p = FDevice->Position();
    int t = TmsfTrack(p);
    int s = TmsfMinutes(p) * 60 + TmsfSeconds(p) + 10;
    if (s > TrackSeconds(t)) {
        ++t;
        s = 0;
    }
    FDevice->SetPosition(MakeTmsf(t, s / 60, s % 60, TmsfFrames(p)));
    // Past the last track the device is left stopped at the end of the disc, and the tick below
    // then deals with it as a stopped disc.
    if (t <= TrackCount())
        FDevice->Play();
    CDTimerTick();
}

// Moves 10 seconds back, at most into the previous track and never before the start of track 1.
// From 0:04 with a previous track of 200 seconds it goes to 200 + 4 - 10 = 194, which is 3:14 of
// that track. If the previous track lasts 5 seconds, 5 + 4 - 10 is negative and qMax makes it 0.
void TCDPlayer::ReverseClick()
{
    if (FLastMode != TCDMode::Playing)
        return;
    FDevice->Stop();
    const TTmsf p = FDevice->Position();
    int t = TmsfTrack(p);
    const int c = TmsfMinutes(p) * 60 + TmsfSeconds(p);
    int s = c - 10;
    if (c < 10) {
        if (t <= 1) {
            t = 1;
            s = 0;
        } else {
            --t;
            // The step carries into the end of the previous track; a track shorter than
            // the rest of the step is entered at its start.
            s = qMax(0, TrackSeconds(t) + c - 10);
        }
    }
    FDevice->SetPosition(MakeTmsf(t, s / 60, s % 60, TmsfFrames(p)));
    // The target is never later than the place just left, so playing resumes without the track
    // check that FastForwardClick needs.
    FDevice->Play();
    CDTimerTick();
}
