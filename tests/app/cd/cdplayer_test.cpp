// SPDX-License-Identifier: GPL-3.0-or-later
#include "cdplayer.h"
#include "korvandini.h"
#include "ledlabel.h"
#include "scriptedresponder.h"

#include "cdimage.h"
#include "testaudiosink.h"
#include "widgetaudit.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace TestCDImage;

namespace {

// Twelve tracks, 47:03 in all; track 1 is 3:30, track 3 is 5:02, track 12 is 2:31.
QVector<int> TwelveTracks()
{
    // The sum the displays rely on: 3:30 + 4:00 + 5:02 is 12:32, eight tracks of 4:00 make it
    // 44:32, and the last 2:31 brings it to 47:03. Changing a length here changes the expected
    // captions and step positions below.
    QVector<int> t = {SectorsOf(3, 30), SectorsOf(4, 0), SectorsOf(5, 2)};
    for (int i = 0; i < 8; ++i)
        t << SectorsOf(4, 0);
    t << SectorsOf(2, 31);
    return t;
}

} // namespace

// Drives a real TCDPlayer over image files, with sound, time and polling in the test's hands. A
// typical test names a device in the configuration, makes a player, calls CDTimerTick() to open
// the disc, then clicks buttons or moves the device and compares the display with the device's
// state. Bytes pulled from FSink move the playing position, and FTick is the clock that spaces out
// attempts to open a device that failed.
class TCDPlayerTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> FDir;
    // Shared between the test and the sink factory given to the player, so that the test can pull
    // PCM or take the output away while the player holds its sink.
    std::shared_ptr<TTestSinkState> FSink;
    // The time in milliseconds that the player reads next.
    quint32 FTick = 0;
    // Added to FTick after each reading, so that an operation which reads the clock before and
    // after its work seems to take this long. At 0 the clock stands still.
    quint32 FTickStep = 0;

    // Must run before the tick that is to open the device. A failing QVERIFY leaves this helper
    // but not the calling test; the test then fails by the recorded failure.
    void NameDevice(const QString& path)
    {
        QVERIFY(TKorvandIni().WriteString(QStringLiteral("CDAudio"), QStringLiteral("Device"), path));
    }
    // The base name is fixed, so calling this again rewrites the same disc.cue and disc.bin, and
    // the returned path stays equal to the one already configured. The path is empty when writing
    // failed.
    QString WriteDisc(const QVector<int>& tracks = TwelveTracks())
    {
        return Write(FDir->path(), QStringLiteral("disc"), tracks);
    }
    // A player on the test sink and the test clock; its own timer is stopped so that only the
    // test drives it.
    std::unique_ptr<TCDPlayer> MakePlayer()
    {
        auto p = std::make_unique<TCDPlayer>();
        // The factory has to be in place before anything plays, or the device would look for a
        // real audio output.
        p->Device()->SetAudioOutputFactory(TestSinkFactory(FSink));
        // The value is handed out first and advanced afterwards: with FTick at 5000 and a step of
        // 7, successive readings give 5000, 5007 and 5014. The lambda reads the fixture's members
        // at each call, so tests can change both while the player lives.
        p->SetTickCount([this] {
            const quint32 t = FTick;
            FTick += FTickStep;
            return t;
        });
        // A player whose device exists starts its timer on construction, as
        // timerKeepsTheDeviceCurrentWhileHidden shows.
        p->CDTimer->stop();
        return p;
    }
    // The player shown and active, as the user has it in front; only the test drives it.
    std::unique_ptr<TCDPlayer> ShownPlayer()
    {
        // Returns null when the window does not become active in time, so callers check the
        // pointer before using it. Tests that send keys need this variant, since shortcuts work in
        // the active window.
        auto p = MakePlayer();
        p->show();
        // Stopped once more after show(), so that a timer started by showing cannot tick between
        // the test's steps.
        p->CDTimer->stop();
        p->activateWindow();
        if (!QTest::qWaitForWindowActive(p.get()))
            return nullptr;
        return p;
    }
    // Whether every button has been let go again (a shortcut's click comes then).
    static bool Released(const TCDPlayer& p)
    {
        // A shortcut presses its button at once and clicks it when the button comes up a moment
        // later. Waiting until no button is down therefore waits for the command to have run; if
        // the key pressed nothing, the answer is true straight away.
        const QList<QAbstractButton*> buttons = p.findChildren<QAbstractButton*>();
        return std::none_of(buttons.cbegin(), buttons.cend(), [](const QAbstractButton* b) { return b->isDown(); });
    }
    // Colours of the glyph's solid pixels.
    static QSet<QRgb> GlyphColours(const QIcon& icon, QIcon::Mode mode)
    {
        // The format without premultiplied alpha keeps colours comparable. Half-transparent edge
        // pixels are left out below, since antialiasing would add shades of no interest.
        const QImage image = icon.pixmap(QSize(16, 16), mode).toImage().convertToFormat(QImage::Format_ARGB32);
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) == 255)
                    colours.insert(image.pixel(x, y) & 0xffffff);
        // The alpha byte has been masked off, so the set compares directly with masked palette
        // colours. A glyph without a solid pixel gives an empty set, which fails against a set of
        // one colour instead of passing unnoticed.
        return colours;
    }
    // Playing at a position, with the player having seen it.
    void PlayAt(TCDPlayer& p, TTmsf position)
    {
        // The disc must have been opened by an earlier tick. Play comes first and the position is
        // set while playing; the tick at the end lets the player read that position and redraw, so
        // that later checks start from a matching display.
        p.MediaPlayer->ClickButton(TMPBtnType::btPlay);
        QVERIFY(p.Device()->SetPosition(position));
        p.CDTimerTick();
        QCOMPARE(p.Device()->Mode(), TCDMode::Playing);
    }

private Q_SLOTS:
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        qputenv("KORVANDER_CONFIG_DIR", FDir->path().toLocal8Bit());
        FSink = std::make_shared<TTestSinkState>();
        // The retry tests count from this value: a failed attempt that starts at 5000 and takes 7
        // ms puts the next one off until after 5042.
        FTick = 5000;
        FTickStep = 0;
    }

    // A good disc is configured but no tick is made, so this checks the state the constructor
    // leaves, including that it does not open the disc itself.
    void startsAsDesigned()
    {
        NameDevice(WriteDisc());
        auto p = MakePlayer();
        QCOMPARE(p->windowTitle(), QStringLiteral("Korvander CD Player"));
        QCOMPARE(p->size(), QSize(242, 124));
        QVERIFY(!p->isVisible());
        // The idle caption already has the ten characters of the display's columns: two for the
        // track, three blanks and five for the time.
        QCOMPARE(p->CDLabel->Caption(), QStringLiteral(" 0    0:00"));
        QCOMPARE(p->CDLabel->Columns(), 10);
        QCOMPARE(p->CDLabel->size(), QSize(170, 30));
        QCOMPARE(p->CDLabel->UnlitColor(), QColor(Qt::black));
        QCOMPARE(p->TrackLabel->text(), QStringLiteral("TRACK"));
        QCOMPARE(p->TimeLabel->text(), QStringLiteral("PLAYING TIME"));
        QCOMPARE(p->PowerButton->text(), QStringLiteral("POWER"));
        QVERIFY(!p->FastForward->isEnabled());
        QVERIFY(!p->Reverse->isEnabled());
        // Nothing is known before the first tick.
        QVERIFY(!p->IsCDReady());
        QCOMPARE(p->TrackCount(), 0);
        QCOMPARE(p->TrackSeconds(1), 0);
    }

    void stoppedDisplayShowsTheDisc()
    {
        NameDevice(WriteDisc());
        auto p = MakePlayer();
        // Created before the first tick so that it catches the change from not ready to ready.
        QSignalSpy ready(p.get(), &TCDPlayer::CDReadyChanged);
        p->CDTimerTick();
        QCOMPARE(p->CDLabel->Caption(), QStringLiteral("12   47:03"));
        const QVector<TLEDLabel::TCell> cells = p->CDLabel->Layout();
        QCOMPARE(cells.size(), 10);
        // The ten cells follow the characters of "12   47:03": 0 and 1 hold the track count, 2 to
        // 4 are blank, 5 and 6 hold the minutes, 7 the colon, 8 and 9 the seconds.
        QVERIFY(cells[7].Colon);
        QCOMPARE(cells[4].Pattern, quint16(0));
        QCOMPARE(cells[5].Pattern, TLEDGadget::CharPattern(QLatin1Char('4')));
        QCOMPARE(p->TrackLabel->text(), QStringLiteral("TRACKS"));
        QCOMPARE(p->TimeLabel->text(), QStringLiteral("TOTAL TIME"));
        QVERIFY(p->IsCDReady());
        QCOMPARE(ready.count(), 1);
        QCOMPARE(ready.at(0).at(0).toBool(), true);
        QCOMPARE(p->TrackCount(), 12);
        QCOMPARE(p->TrackSeconds(1), 210);
        QCOMPARE(p->TrackSeconds(3), 302);
        // A track number beyond the last gives 0 rather than an error; the disc has 12 tracks.
        QCOMPARE(p->TrackSeconds(13), 0);
        QVERIFY(!p->FastForward->isEnabled());
    }

    void trackSecondsDropTheRemainder()
    {
        // 18,449 sectors are 245,986 ms: 245 seconds, written 4:05.
        NameDevice(WriteDisc({SectorsOf(4, 5, 74), SectorsOf(0, 30)}));
        auto p = MakePlayer();
        p->CDTimerTick();
        QCOMPARE(p->TrackSeconds(1), 245);
        QCOMPARE(p->TrackSeconds(2), 30);
        // The total drops its remainder too: 18,449 + 2,250 sectors are 20,699, which is 275.98
        // seconds and is shown as 275, or 4:35.
        QCOMPARE(p->CDLabel->Caption(), QStringLiteral(" 2    4:35"));
    }

    void playingDisplayFollowsThePosition()
    {
        NameDevice(WriteDisc());
        auto p = MakePlayer();
        p->CDTimerTick();
        p->MediaPlayer->ClickButton(TMPBtnType::btPlay);
        // No tick comes between the click and this check: the button itself must redraw the
        // display.
        QCOMPARE(p->CDLabel->Caption(), QStringLiteral(" 1    0:00"));
        QCOMPARE(p->TrackLabel->text(), QStringLiteral("TRACK"));
        QCOMPARE(p->TimeLabel->text(), QStringLiteral("PLAYING TIME"));
        QVERIFY(p->FastForward->isEnabled());
        QVERIFY(p->Reverse->isEnabled());
        // One second of CD audio is 44,100 frames of 4 bytes, 176,400 bytes, so this plays three
        // seconds without waiting for them.
        FSink->Pull(3 * 176400);
        p->CDTimerTick(); // a playing disc is redrawn on every tick
        QCOMPARE(p->CDLabel->Caption(), QStringLiteral(" 1    0:03"));
        // Track 11 is 4:00 long, so 3:59 is still inside it and the two-digit track number fills
        // the left of the caption.
        QVERIFY(p->Device()->SetPosition(MakeTmsf(11, 3, 59, 0)));
        p->CDTimerTick();
        QCOMPARE(p->CDLabel->Caption(), QStringLiteral("11    3:59"));
        p->MediaPlayer->ClickButton(TMPBtnType::btStop);
        // Stop brings back the disc's totals at once, again without a tick.
        QCOMPARE(p->CDLabel->Caption(), QStringLiteral("12   47:03"));
        QCOMPARE(p->Device()->Position(), MakeTmsf(1, 0, 0, 0)); // the stopped display rewinds
        QVERIFY(!p->FastForward->isEnabled());
    }

    // What a screen reader reads on the display: the digits as they are lit and what they count,
    // or the state word and why the player cannot play.
    void displayReadsToScreenReaders()
    {
        const QString cue = WriteDisc();
        NameDevice(cue);
        auto p = MakePlayer();
        QAccessibleInterface* display = QAccessible::queryAccessibleInterface(p->CDLabel);
        QVERIFY(display);
        p->CDTimerTick();
        // The caption pads its fields with blanks to line up the digits; the accessible name has
        // them reduced to one, so "12   47:03" is read as "12 47:03" and " 3    1:00" as "3 1:00".
        QCOMPARE(display->text(QAccessible::Name), QStringLiteral("12 47:03"));
        QCOMPARE(display->text(QAccessible::Description), QStringLiteral("Tracks and total time of the disc"));
        PlayAt(*p, MakeTmsf(3, 1, 0, 0));
        QCOMPARE(display->text(QAccessible::Name), QStringLiteral("3 1:00"));
        QCOMPARE(display->text(QAccessible::Description), QStringLiteral("Track and playing time"));
        FSink->Pull(2 * 176400);
        p->CDTimerTick();
        // The name has to follow the digits on later ticks as well: two seconds pulled from 1:00
        // give 1:02.
        QCOMPARE(display->text(QAccessible::Name), QStringLiteral("3 1:02"));
        p->MediaPlayer->ClickButton(TMPBtnType::btStop);
        QCOMPARE(display->text(QAccessible::Name), QStringLiteral("12 47:03"));
        p->MediaPlayer->ClickButton(TMPBtnType::btEject);
        QCOMPARE(display->text(QAccessible::Name), QStringLiteral("Open"));
        QCOMPARE(display->text(QAccessible::Description), QString());
        // The second Eject closes the drive again. The sheet is removed after that, so it is the
        // tick that notices the loss.
        p->MediaPlayer->ClickButton(TMPBtnType::btEject);
        QVERIFY(QFile::remove(cue));
        p->CDTimerTick();
        QCOMPARE(display->text(QAccessible::Name), QStringLiteral("In Use"));
        QCOMPARE(display->text(QAccessible::Description), p->NotReadyReason());
        QVERIFY(p->NotReadyReason().contains(QStringLiteral("does not exist")));
    }

    // Each command of the button row and the steps answers a key while the player is in front;
    // a button that is off does not.
    void keysReachEveryCommand_data()
    {
        QTest::addColumn<int>("state"); // 0 stopped, 1 playing track 3 at 1:00, 2 paused there
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mode");
        QTest::addColumn<uint>("position"); // 0: not looked at
        // The modes travel as int because the data columns hold plain integers; the test casts the
        // device's mode the same way to compare.
        const int stopped = int(TCDMode::Stopped), playing = int(TCDMode::Playing), paused = int(TCDMode::Paused);
        QTest::newRow("P plays") << 0 << int(Qt::Key_P) << playing << uint(MakeTmsf(1, 0, 0, 0));
        // The row expects both mode and position unchanged, so a Play that started the track or
        // disc over would be caught.
        QTest::newRow("P while playing: Play is off") << 1 << int(Qt::Key_P) << playing << uint(MakeTmsf(3, 1, 0, 0));
        QTest::newRow("A pauses") << 1 << int(Qt::Key_A) << paused << uint(MakeTmsf(3, 1, 0, 0));
        QTest::newRow("A plays on") << 2 << int(Qt::Key_A) << playing << uint(MakeTmsf(3, 1, 0, 0));
        QTest::newRow("S stops") << 1 << int(Qt::Key_S) << stopped << uint(MakeTmsf(1, 0, 0, 0));
        QTest::newRow("N goes to the next track") << 1 << int(Qt::Key_N) << playing << uint(MakeTmsf(4, 0, 0, 0));
        // One minute into track 3, Prev returns to the start of that track and not to track 2.
        QTest::newRow("R goes back to the track's start") << 1 << int(Qt::Key_R) << playing << uint(MakeTmsf(3, 0, 0, 0));
        // With the drive open there is no position to compare, so the row passes 0 and the check
        // is skipped.
        QTest::newRow("E opens the drive") << 0 << int(Qt::Key_E) << int(TCDMode::Open) << 0u;
        QTest::newRow("Right steps forward") << 1 << int(Qt::Key_Right) << playing << uint(MakeTmsf(3, 1, 10, 0));
        QTest::newRow("Left steps back") << 1 << int(Qt::Key_Left) << playing << uint(MakeTmsf(3, 0, 50, 0));
        // A stopped disc stays at the start of track 1, which shows that a disabled button's key
        // is ignored.
        QTest::newRow("Left while stopped: the step is off") << 0 << int(Qt::Key_Left) << stopped
                                                             << uint(MakeTmsf(1, 0, 0, 0));
    }
    void keysReachEveryCommand()
    {
        QFETCH(int, state);
        QFETCH(int, key);
        QFETCH(int, mode);
        QFETCH(uint, position);
        NameDevice(WriteDisc());
        auto p = ShownPlayer();
        QVERIFY(p);
        p->CDTimerTick();
        // The states build on each other: state 2 is first brought to playing at 3, 1:00 and then
        // paused there.
        if (state > 0)
            PlayAt(*p, MakeTmsf(3, 1, 0, 0));
        if (state == 2)
            p->MediaPlayer->ClickButton(TMPBtnType::btPause);
        // The key goes to the window itself and not to a button, so it reaches its command as a
        // shortcut.
        QTest::keyClick(p.get(), Qt::Key(key));
        // Mode and position are settled once the button is up again; checking earlier could see
        // the state before the click.
        QTRY_VERIFY(Released(*p));
        QCOMPARE(int(p->Device()->Mode()), mode);
        if (position != 0)
            QCOMPARE(p->Device()->Position(), TTmsf(position));
    }

    void keysChooseTheDeviceAndClose()
    {
        NameDevice(WriteDisc());
        auto p = ShownPlayer();
        QVERIFY(p);
        // The device dialog comes up over the player; it is cancelled as soon as it is there.
        QString shown;
        // The modal dialog runs its own event loop inside keyClick(), which does not return until
        // the dialog has closed. The timer must be started beforehand, or nothing would close it.
        QTimer cancel;
        // The timer fires every 10 ms and does nothing until a modal dialog is active. It notes
        // the class name before rejecting, since that is what proves which dialog Ctrl+D opened.
        connect(&cancel, &QTimer::timeout, this, [&shown] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                shown = QString::fromLatin1(dialog->metaObject()->className());
                dialog->reject();
            }
        });
        cancel.start(10);
        QTest::keyClick(p.get(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(shown, QStringLiteral("TCDDeviceDialog"));
        cancel.stop();
        QVERIFY(p->isVisible());
        // The dialog took the activation, so the player has to be active again before Escape can
        // reach it.
        p->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(p.get()));
        QTest::keyClick(p.get(), Qt::Key_Escape);
        QTRY_VERIFY(!p->isVisible());
        // Closing the window must also stop the polling, not just hide the window.
        QVERIFY(!p->CDTimer->isActive());
    }

    // Tab goes round the display and every control that can act now, in the window's order.
    void tabGoesRoundTheControls()
    {
        NameDevice(WriteDisc());
        auto p = ShownPlayer();
        QVERIFY(p);
        p->CDTimerTick();
        // Playing is the state in which both step buttons are on, so they take part in the tab
        // order.
        PlayAt(*p, MakeTmsf(3, 1, 0, 0));
        p->CDLabel->setFocus(Qt::TabFocusReason);
        QStringList order;
        // The bound of 20 exceeds the nine stops expected and keeps a faulty focus chain from
        // looping endlessly. The loop normally ends when a widget comes round again.
        for (int i = 0; i < 20; ++i) {
            const QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            if (order.contains(focus->objectName()))
                break;
            order.append(focus->objectName());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Play is off while the disc plays.
        QCOMPARE(order, (QStringList{QStringLiteral("CDLabel"), QStringLiteral("Pause"), QStringLiteral("Stop"),
                                     QStringLiteral("Next"), QStringLiteral("Prev"), QStringLiteral("Eject"),
                                     QStringLiteral("Reverse"), QStringLiteral("FastForward"),
                                     QStringLiteral("PowerButton")}));
        // After the full round the focus is back on the display, so one step backwards must land
        // on the last control.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), p->PowerButton);
        // Space on a focused button is its click.
        p->Reverse->setFocus(Qt::TabFocusReason);
        QTest::keyClick(p->Reverse, Qt::Key_Space);
        // Ten seconds back from 3, 1:00. Space presses and releases the button directly, so there
        // is no delayed click to wait for.
        QCOMPARE(p->Device()->Position(), MakeTmsf(3, 0, 50, 0));
    }

    // The glyphs are drawn in the desktop's button text colour, dark desktop or light, and
    // follow a change of it.
    void glyphsFollowTheButtonTextColour_data()
    {
        QTest::addColumn<bool>("darkFirst");
        QTest::newRow("made on a dark desktop") << true;
        QTest::newRow("desktop turns dark while open") << false;
    }
    void glyphsFollowTheButtonTextColour()
    {
        QFETCH(bool, darkFirst);
        NameDevice(WriteDisc());
        // Held by pointer so that the dark palette can be put in place before or after the player
        // is made. It is declared before the player, so the player is destroyed while the palette
        // still exists.
        std::unique_ptr<WidgetAudit::TDarkPalette> dark;
        if (darkFirst)
            dark = std::make_unique<WidgetAudit::TDarkPalette>();
        auto p = MakePlayer();
        p->CDTimerTick();
        if (!darkFirst) {
            dark = std::make_unique<WidgetAudit::TDarkPalette>();
            QCoreApplication::processEvents(); // the windows hear of a new palette by posted events
        }
        // Read after the dark palette is in force in both rows, so the expected colours are those
        // the player should have adopted.
        const QPalette pal = QApplication::palette();
        // A set of one colour: the comparison fails both for a wrong colour and for a glyph that
        // mixes the right one with another.
        const QSet<QRgb> text{pal.color(QPalette::Active, QPalette::ButtonText).rgb() & 0xffffff};
        const QSet<QRgb> off{pal.color(QPalette::Disabled, QPalette::ButtonText).rgb() & 0xffffff};
        // Stopped: Play and Next are on, Pause and the steps are off.
        QCOMPARE(GlyphColours(p->MediaPlayer->Button(TMPBtnType::btPlay)->icon(), QIcon::Normal), text);
        QCOMPARE(GlyphColours(p->MediaPlayer->Button(TMPBtnType::btNext)->icon(), QIcon::Normal), text);
        QCOMPARE(GlyphColours(p->MediaPlayer->Button(TMPBtnType::btPause)->icon(), QIcon::Disabled), off);
        QCOMPARE(GlyphColours(p->FastForward->icon(), QIcon::Disabled), off);
        // The icon is asked for its normal look although the button is off at this moment; the
        // glyph for later use must have followed the palette too.
        QCOMPARE(GlyphColours(p->Reverse->icon(), QIcon::Normal), text);
        // The window's ground stays black; its buttons' text follows the desktop.
        QCOMPARE(p->palette().color(QPalette::Window), QColor(Qt::black));
        QCOMPARE(p->PowerButton->palette().color(QPalette::ButtonText), pal.color(QPalette::ButtonText));
    }

    void tenSecondSteps_data()
    {
        QTest::addColumn<bool>("forward");
        QTest::addColumn<uint>("from");
        QTest::addColumn<uint>("to");
        QTest::addColumn<bool>("playing");
        // 4:55 plus ten seconds is 5:05, past track 3's end at 5:02. The step lands on second 0 of
        // track 4 and keeps the 20 frames; the three seconds of overshoot are not carried over.
        QTest::newRow("forward past the track's end") << true << uint(MakeTmsf(3, 4, 55, 20)) << uint(MakeTmsf(4, 0, 0, 20)) << true;
        // 5:00 and 20 frames is still short of 5:02, so the step stays in track 3.
        QTest::newRow("forward up to the track's end") << true << uint(MakeTmsf(3, 4, 50, 20)) << uint(MakeTmsf(3, 5, 0, 20)) << true;
        QTest::newRow("forward within a track") << true << uint(MakeTmsf(2, 0, 55, 0)) << uint(MakeTmsf(2, 1, 5, 0)) << true;
        // 2:25 plus ten seconds is 2:35, beyond the last track's 2:31. With no track to go on to,
        // the disc stops and rewinds to track 1.
        QTest::newRow("forward past the last track") << true << uint(MakeTmsf(12, 2, 25, 0)) << uint(MakeTmsf(1, 0, 0, 0)) << false;
        // There is nothing before track 1, so the seconds stop at 0 while the 5 frames stay.
        QTest::newRow("back on track 1") << false << uint(MakeTmsf(1, 0, 7, 5)) << uint(MakeTmsf(1, 0, 0, 5)) << true;
        // 7 seconds less 10 leaves 3 to take from the track before: 3:30 less 3 is 3:27, again
        // with the 5 frames kept. Going back carries the remainder over, unlike going forward.
        QTest::newRow("back into the previous track") << false << uint(MakeTmsf(2, 0, 7, 5)) << uint(MakeTmsf(1, 3, 27, 5)) << true;
        QTest::newRow("back within a track") << false << uint(MakeTmsf(3, 1, 0, 0)) << uint(MakeTmsf(3, 0, 50, 0)) << true;
        // The boundary case: exactly 0 seconds remain, which still belongs to track 2.
        QTest::newRow("back from 0:10 stays in the track") << false << uint(MakeTmsf(2, 0, 10, 0)) << uint(MakeTmsf(2, 0, 0, 0)) << true;
    }
    void tenSecondSteps()
    {
        QFETCH(bool, forward);
        QFETCH(uint, from);
        QFETCH(uint, to);
        QFETCH(bool, playing);
        NameDevice(WriteDisc());
        auto p = MakePlayer();
        p->CDTimerTick();
        PlayAt(*p, from);
        (forward ? p->FastForward : p->Reverse)->click();
        QCOMPARE(p->Device()->Mode(), playing ? TCDMode::Playing : TCDMode::Stopped);
        QCOMPARE(p->Device()->Position(), TTmsf(to));
        // Running off the end must leave the player as a press of Stop does: totals shown and
        // steps off, without waiting for a tick.
        if (!playing) {
            QCOMPARE(p->CDLabel->Caption(), QStringLiteral("12   47:03"));
            QVERIFY(!p->FastForward->isEnabled());
        }
    }

    // Two seconds into track 2, a step back reaches 8 seconds into a track of 3 seconds. The
    // result would be negative, so the step must settle at the start of track 1 and play on.
    void backIntoAVeryShortTrackStartsIt()
    {
        NameDevice(WriteDisc({SectorsOf(0, 3), SectorsOf(1, 0)}));
        auto p = MakePlayer();
        p->CDTimerTick();
        PlayAt(*p, MakeTmsf(2, 0, 2, 0));
        p->ReverseClick();
        QCOMPARE(p->Device()->Position(), MakeTmsf(1, 0, 0, 0));
        QCOMPARE(p->Device()->Mode(), TCDMode::Playing);
    }

    void stepsOnlyWhilePlaying()
    {
        NameDevice(WriteDisc());
        auto p = MakePlayer();
        p->CDTimerTick();
        QVERIFY(p->Device()->SetPosition(MakeTmsf(2, 1, 0, 0)));
        // The handlers are called directly because click() does nothing on a disabled button. This
        // tests their own check of the mode, which must hold even if a call comes past the
        // buttons.
        p->FastForwardClick();
        p->ReverseClick();
        QCOMPARE(p->Device()->Position(), MakeTmsf(2, 1, 0, 0));
        QCOMPARE(p->Device()->Mode(), TCDMode::Stopped);
    }

    void pauseKeepsThePlayingDisplay()
    {
        NameDevice(WriteDisc());
        auto p = MakePlayer();
        p->CDTimerTick();
        PlayAt(*p, MakeTmsf(3, 1, 0, 0));
        p->MediaPlayer->ClickButton(TMPBtnType::btPause);
        QCOMPARE(p->Device()->Mode(), TCDMode::Paused);
        QCOMPARE(p->CDLabel->Caption(), QStringLiteral(" 3    1:00"));
        QVERIFY(!p->FastForward->isEnabled());
        // A device that reports a pause as stopped keeps the last playing display.
        QVERIFY(p->Device()->Stop());
        p->CDTimerTick();
        QCOMPARE(p->CDLabel->Caption(), QStringLiteral(" 3    1:00"));
        QCOMPARE(p->TrackLabel->text(), QStringLiteral("TRACK"));
        QCOMPARE(p->TimeLabel->text(), QStringLiteral("PLAYING TIME"));
        // The usual rewind on stopping must not happen here, or the user would lose the paused
        // place.
        QCOMPARE(p->Device()->Position(), MakeTmsf(3, 1, 0, 0));
        // Pause again plays on from there.
        p->MediaPlayer->ClickButton(TMPBtnType::btPlay);
        // Play goes on from the position kept and does not start at track 1.
        QCOMPARE(p->Device()->Mode(), TCDMode::Playing);
        QCOMPARE(p->CDLabel->Caption(), QStringLiteral(" 3    1:00"));
    }

    void nextAndPrevRedrawTheDisplay_data()
    {
        QTest::addColumn<bool>("pause");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("led");
        // All rows start at track 3, 1:00. Next goes to the start of track 4, while Prev goes to
        // the start of track 3 because the track is already under way.
        QTest::newRow("next while playing") << false << int(TMPBtnType::btNext) << QStringLiteral(" 4    0:00");
        QTest::newRow("next while paused") << true << int(TMPBtnType::btNext) << QStringLiteral(" 4    0:00");
        QTest::newRow("prev while paused") << true << int(TMPBtnType::btPrev) << QStringLiteral(" 3    0:00");
    }
    void nextAndPrevRedrawTheDisplay()
    {
        QFETCH(bool, pause);
        QFETCH(int, button);
        QFETCH(QString, led);
        NameDevice(WriteDisc());
        auto p = MakePlayer();
        p->CDTimerTick();
        PlayAt(*p, MakeTmsf(3, 1, 0, 0));
        if (pause)
            p->MediaPlayer->ClickButton(TMPBtnType::btPause);
        p->MediaPlayer->ClickButton(TMPBtnType(button));
        // Changing the track must not change the mode: a paused disc stays paused at the new
        // place. No tick follows the click, so the caption below has to come from the click.
        QCOMPARE(p->Device()->Mode(), pause ? TCDMode::Paused : TCDMode::Playing);
        QCOMPARE(p->CDLabel->Caption(), led);
        QCOMPARE(p->TrackLabel->text(), QStringLiteral("TRACK"));
    }

    void nextWhileStoppedChoosesTheTrackToPlay()
    {
        NameDevice(WriteDisc());
        auto p = MakePlayer();
        p->CDTimerTick();
        // Two presses from track 1 choose track 3. The tick after them makes sure that polling a
        // stopped disc does not rewind the choice.
        p->MediaPlayer->ClickButton(TMPBtnType::btNext);
        p->MediaPlayer->ClickButton(TMPBtnType::btNext);
        p->CDTimerTick();
        QCOMPARE(p->Device()->Position(), MakeTmsf(3, 0, 0, 0));
        // The disc's totals stay on the display until it plays.
        QCOMPARE(p->CDLabel->Caption(), QStringLiteral("12   47:03"));
        QCOMPARE(p->TrackLabel->text(), QStringLiteral("TRACKS"));
        p->MediaPlayer->ClickButton(TMPBtnType::btPrev);
        // At the very start of track 3, Prev goes to the track before, unlike a minute into it,
        // where it returns to the track's own start.
        QCOMPARE(p->Device()->Position(), MakeTmsf(2, 0, 0, 0));
        p->MediaPlayer->ClickButton(TMPBtnType::btPlay);
        QCOMPARE(p->CDLabel->Caption(), QStringLiteral(" 2    0:00"));
    }

    void minimisedPlayerIsNotUpdated()
    {
        NameDevice(WriteDisc());
        auto p = MakePlayer();
        p->CDTimerTick();
        PlayAt(*p, MakeTmsf(2, 0, 30, 0));
        p->setWindowState(Qt::WindowMinimized);
        // Moving the device while the window is minimised makes a skipped update visible: the
        // caption must keep 2, 0:30 although the device is at track 5.
        QVERIFY(p->Device()->SetPosition(MakeTmsf(5, 0, 0, 0)));
        p->CDTimerTick();
        QCOMPARE(p->CDLabel->Caption(), QStringLiteral(" 2    0:30"));
        p->setWindowState(Qt::WindowNoState);
        // One tick after the window is restored is enough to catch up.
        p->CDTimerTick();
        QCOMPARE(p->CDLabel->Caption(), QStringLiteral(" 5    0:00"));
    }

    void ejectShowsOpen()
    {
        NameDevice(WriteDisc());
        auto p = MakePlayer();
        p->CDTimerTick();
        // Created after the disc was opened, so the single signal counted below belongs to Eject.
        QSignalSpy ready(p.get(), &TCDPlayer::CDReadyChanged);
        p->MediaPlayer->ClickButton(TMPBtnType::btEject);
        QCOMPARE(p->CDLabel->Caption(), QStringLiteral("Open"));
        QCOMPARE(p->TrackLabel->text(), QString());
        QCOMPARE(p->TimeLabel->text(), QString());
        QVERIFY(!p->IsCDReady());
        QCOMPARE(p->TrackCount(), 0);
        QCOMPARE(p->TrackSeconds(1), 0);
        QCOMPARE(ready.count(), 1);
        QCOMPARE(ready.at(0).at(0).toBool(), false);
        // Pressing Eject again closes the drive and reads the disc within the click; no tick is
        // needed.
        p->MediaPlayer->ClickButton(TMPBtnType::btEject);
        QCOMPARE(p->CDLabel->Caption(), QStringLiteral("12   47:03"));
        QVERIFY(p->IsCDReady());
    }

    void missingImageIsInUseAndRetriedLater()
    {
        const QString cue = FDir->filePath(QStringLiteral("disc.cue"));
        NameDevice(cue);
        auto p = MakePlayer();
        // The failed attempt at 5000 takes 7 ms (by this clock): the next one waits 35 ms more.
        FTickStep = 7;
        // The attempt reads the clock at 5000 and 5007, so it took 7 ms. The wait is five times
        // that, 35 ms, counted from 5007, which gives 5042.
        p->CDTimerTick();
        // Back to a clock that stands still, so the times set below are read exactly as written.
        FTickStep = 0;
        QCOMPARE(p->CDLabel->Caption(), QStringLiteral("In Use"));
        QCOMPARE(p->TrackLabel->text(), QString());
        QCOMPARE(p->TimeLabel->text(), QString());
        QVERIFY(!p->IsCDReady());
        QVERIFY(!p->MediaPlayer->Button(TMPBtnType::btPlay)->isEnabled());
        // The image is now in place and good, so "In Use" in the next two checks can come from
        // nothing but the waiting time.
        QCOMPARE(WriteDisc(), cue);
        FTick = 5030;
        p->CDTimerTick();
        QCOMPARE(p->CDLabel->Caption(), QStringLiteral("In Use"));
        FTick = 5042; // exactly the time: not yet
        p->CDTimerTick();
        QCOMPARE(p->CDLabel->Caption(), QStringLiteral("In Use"));
        FTick = 5043;
        p->CDTimerTick();
        QCOMPARE(p->CDLabel->Caption(), QStringLiteral("12   47:03"));
        QVERIFY(p->IsCDReady());
    }

    // After Eject, the image goes away and Eject is pressed again: the player says why,
    // keeps Eject usable, and takes the image back on a later tick without a restart.
    void recoversFromAnImageThatVanishedWhileOut()
    {
        const QString cue = WriteDisc();
        NameDevice(cue);
        TScriptedResponder responder;
        auto p = MakePlayer();
        p->CDTimerTick();
        QVERIFY(p->IsCDReady());
        p->MediaPlayer->ClickButton(TMPBtnType::btEject);
        QCOMPARE(p->CDLabel->Caption(), QStringLiteral("Open"));
        QVERIFY(QFile::remove(cue));
        QVERIFY(QFile::remove(FDir->filePath(QStringLiteral("disc.bin"))));
        p->MediaPlayer->ClickButton(TMPBtnType::btEject);
        // The failure answers a button press and is therefore told in a message as well as on the
        // display. The count also shows that it is told once.
        QCOMPARE(responder.Messages.size(), 1);
        QCOMPARE(responder.Messages[0].Kind, TMsgKind::Error);
        QCOMPARE(responder.Messages[0].Text, QStringLiteral("The CD image or drive \"%1\" does not exist.").arg(cue));
        QCOMPARE(p->CDLabel->Caption(), QStringLiteral("In Use"));
        QCOMPARE(p->NotReadyReason(), QStringLiteral("The CD image or drive \"%1\" does not exist.").arg(cue));
        QCOMPARE(p->CDLabel->toolTip(), p->NotReadyReason());
        QVERIFY(!p->IsCDReady());
        // Eject stays on as the user's way to try again, while Play has nothing to play.
        QVERIFY(p->MediaPlayer->Button(TMPBtnType::btEject)->isEnabled());
        QVERIFY(!p->MediaPlayer->Button(TMPBtnType::btPlay)->isEnabled());

        QCOMPARE(Write(FDir->path(), QStringLiteral("disc"), {SectorsOf(1, 0), SectorsOf(2, 0)}), cue);
        // Moves the clock well past any waiting time left by the failed attempt, which took no
        // time by this clock.
        FTick += 1000;
        p->CDTimerTick();
        // The new image has other tracks than the old one, 1:00 and 2:00, so this caption cannot
        // be a remembered one.
        QCOMPARE(p->CDLabel->Caption(), QStringLiteral(" 2    3:00"));
        QVERIFY(p->IsCDReady());
        QCOMPARE(p->TrackCount(), 2);
        QCOMPARE(p->NotReadyReason(), QString());
        // Still the one message from before: recovering on a tick is silent.
        QCOMPARE(responder.Messages.size(), 1);
    }

    // An image removed or rewritten while the player shows it, in every state the display
    // can be in; each is noticed on the next tick.
    void followsTheImageOnTheNextTick_data()
    {
        QTest::addColumn<int>("state"); // 0 stopped, 1 playing, 2 paused
        QTest::newRow("stopped") << 0;
        QTest::newRow("playing") << 1;
        QTest::newRow("paused") << 2;
    }
    void followsTheImageOnTheNextTick()
    {
        QFETCH(int, state);
        const QString cue = WriteDisc();
        NameDevice(cue);
        auto p = MakePlayer();
        p->CDTimerTick();
        if (state > 0)
            PlayAt(*p, MakeTmsf(2, 0, 30, 0));
        if (state == 2)
            p->MediaPlayer->ClickButton(TMPBtnType::btPause);
        // Set up after the disc is open and in its state, so the counts below are one signal for
        // the loss and a second for the return.
        QSignalSpy ready(p.get(), &TCDPlayer::CDReadyChanged);
        QVERIFY(QFile::remove(cue));
        p->CDTimerTick();
        QCOMPARE(p->CDLabel->Caption(), QStringLiteral("In Use"));
        QVERIFY(p->NotReadyReason().contains(QStringLiteral("does not exist")));
        QVERIFY(!p->IsCDReady());
        QCOMPARE(p->TrackCount(), 0);
        QVERIFY(!p->FastForward->isEnabled());
        QCOMPARE(ready.count(), 1);
        QCOMPARE(Write(FDir->path(), QStringLiteral("disc"), {SectorsOf(5, 0)}), cue);
        FTick += 1000;
        p->CDTimerTick();
        QVERIFY(p->IsCDReady());
        // The disc's totals and not a playing time: whatever the state was before the loss, the
        // returned disc comes up stopped.
        QCOMPARE(p->CDLabel->Caption(), QStringLiteral(" 1    5:00"));
        QCOMPARE(ready.count(), 2);
    }

    void ejectOpensAnImageThatWasMissing()
    {
        const QString cue = FDir->filePath(QStringLiteral("disc.cue"));
        NameDevice(cue);
        auto p = MakePlayer();
        // By the same rule as above, an attempt from 5000 to 5100 is followed by a wait of 500 ms,
        // until 5600. The clock is not moved on from there, so a tick could not open the image
        // yet; Eject has to do it without regard to the wait.
        FTickStep = 100; // a slow failed attempt puts the next one off by half a second
        p->CDTimerTick();
        FTickStep = 0;
        QCOMPARE(p->CDLabel->Caption(), QStringLiteral("In Use"));
        QVERIFY(p->NotReadyReason().contains(QStringLiteral("does not exist")));
        QVERIFY(p->MediaPlayer->Button(TMPBtnType::btEject)->isEnabled());
        QCOMPARE(WriteDisc(), cue);
        TScriptedResponder responder;
        p->MediaPlayer->ClickButton(TMPBtnType::btEject);
        // An Eject that succeeds says nothing, even though the attempt before it failed.
        QVERIFY(responder.Messages.isEmpty());
        QCOMPARE(p->CDLabel->Caption(), QStringLiteral("12   47:03"));
        QVERIFY(p->IsCDReady());
    }

    void rereadFindsAnImageChangedWhileClosed()
    {
        const QString cue = WriteDisc();
        NameDevice(cue);
        auto p = MakePlayer();
        p->CDTimerTick();
        QCOMPARE(p->TrackCount(), 12);
        // The image is overwritten under the same path, so the name in the configuration gives no
        // hint of the change.
        QCOMPARE(Write(FDir->path(), QStringLiteral("disc"), {SectorsOf(1, 1), SectorsOf(2, 2), SectorsOf(3, 3)}), cue);
        // No tick in between: the timer is off while the window is closed.
        p->RereadDisc();
        QCOMPARE(p->TrackCount(), 3);
        // 3:03 is 183 seconds, a length the old third track of 5:02 did not have.
        QCOMPARE(p->TrackSeconds(3), 183);
        QVERIFY(QFile::remove(cue));
        // The same call must also notice that the image is gone, and not keep the three tracks it
        // knew.
        p->RereadDisc();
        QVERIFY(!p->IsCDReady());
        QCOMPARE(p->TrackCount(), 0);
    }

    void firstAttemptIsNeverPutOff()
    {
        // Tick counts past 2^31 look "before" a next-attempt time of 0 in signed terms.
        NameDevice(WriteDisc());
        auto p = MakePlayer();
        // 0x90000000 is 2,415,919,104, above 2,147,483,648. Read as a signed number it is negative
        // and so seems earlier than 0; a comparison made without asking whether an attempt has
        // failed yet would hold back the first one.
        FTick = 0x90000000u;
        p->CDTimerTick();
        QVERIFY(p->IsCDReady());
    }

    void unreadableImageIsInUse()
    {
        const QString cue = WriteDisc();
        // The sheet is still there and names a data file that is gone, so finding the .cue is not
        // enough to count as ready.
        QVERIFY(QFile::remove(FDir->filePath(QStringLiteral("disc.bin"))));
        NameDevice(cue);
        auto p = MakePlayer();
        p->CDTimerTick();
        QCOMPARE(p->CDLabel->Caption(), QStringLiteral("In Use"));
        QVERIFY(!p->IsCDReady());
    }

    void noAudioOutputIsToldOnce()
    {
        NameDevice(WriteDisc());
        TScriptedResponder responder;
        // Set before the player asks the factory for a sink, so its first Play already meets a
        // machine without sound.
        FSink->Available = false;
        auto p = MakePlayer();
        p->CDTimerTick();
        p->MediaPlayer->ClickButton(TMPBtnType::btPlay);
        // Lack of sound does not prevent playing: the mode is Playing and a warning is given, not
        // an error.
        QCOMPARE(p->Device()->Mode(), TCDMode::Playing);
        // The message comes through the event loop and not inside the click, so the events must
        // run before it can be counted.
        QCoreApplication::processEvents();
        QCOMPARE(responder.Messages.size(), 1);
        QCOMPARE(responder.Messages[0].Kind, TMsgKind::Warning);
        QCOMPARE(responder.Messages[0].Text, QStringLiteral("No audio output was found. The CD plays on without sound."));
        p->MediaPlayer->ClickButton(TMPBtnType::btStop);
        p->MediaPlayer->ClickButton(TMPBtnType::btPlay);
        // Runs the events again, so that a second warning would have had time to arrive before the
        // count is compared.
        QCoreApplication::processEvents();
        QCOMPARE(responder.Messages.size(), 1);
    }

    void timerKeepsTheDeviceCurrentWhileHidden()
    {
        NameDevice(WriteDisc());
        // Built directly and not with MakePlayer(), because here the player's own timer and clock
        // are what is tested.
        TCDPlayer p;
        p.Device()->SetAudioOutputFactory(TestSinkFactory(FSink));
        QVERIFY(p.CDTimer->isActive());
        QCOMPARE(p.CDTimer->interval(), 1000);
        // At an interval of 1000 ms the first tick is about a second away; five seconds leave room
        // for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(p.IsCDReady(), 5000);
        QVERIFY(!p.isVisible());
        p.show();
        QVERIFY(p.CDTimer->isActive());
        p.PowerButton->click();
        QVERIFY(!p.isVisible());
        // POWER both hides the window and ends the polling.
        QVERIFY(!p.CDTimer->isActive());
        // The answers keep the last mode seen.
        QVERIFY(p.IsCDReady());
        QCOMPARE(p.TrackCount(), 12);
    }

    void withoutDeviceTheTimerNeverRuns()
    {
        // The test's configuration names no device, so what exists depends on the machine. With a
        // real drive the timer would rightly run, and the test has nothing to check.
        if (CDAudioDeviceExists())
            QSKIP("this machine has a CD drive");
        TCDPlayer p;
        QVERIFY(!p.CDTimer->isActive());
        // Showing the window must not start the timer either when there is no device to poll.
        p.show();
        QVERIFY(!p.CDTimer->isActive());
        QVERIFY(!p.IsCDReady());
        QCOMPARE(p.TrackCount(), 0);
    }

    void placementIsSavedOnDestruction()
    {
        NameDevice(WriteDisc());
        {
            // The inner block destroys the player before the configuration is looked at, since its
            // placement is written on destruction. The window is shown first so that it has a
            // placement to save.
            auto p = MakePlayer();
            p->show();
        }
        QVERIFY(TKorvandIni().ValueExists(QStringLiteral("CDPlayer"), QStringLiteral("PlaceNormPosL")));
    }
};

// Supplies main() with an application object and runs the slots above, with init() before each
// test or data row.
QTEST_MAIN(TCDPlayerTest)
#include "cdplayer_test.moc"
