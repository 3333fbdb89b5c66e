// SPDX-License-Identifier: GPL-3.0-or-later
#include "aboutbox.h"
#include "cddevicedialog.h"
#include "cdplayer.h"
#include "colornotice.h"
#include "helpwindow.h"
#include "korvandini.h"
#include "modelessmessagedlg.h"
#include "splashscreen.h"
#include "widgetaudit.h"

#include "../cd/cdimage.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// The small windows of the program as a screen reader, a dark desktop and the keyboard meet
// them: every control has a name, every text stands out from its ground, and the control
// the Tab key is on shows it.
namespace {

// The controls the Tab key stops at, in their order.
QList<QWidget*> TabStops(QWidget* window)
{
    QList<QWidget*> stops;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window) && !w->focusProxy()
            && w->window() == window)
            stops.append(w);
    }
    return stops;
}

// The control and a little around it, where a style may draw a focus ring, as shown in the window.
QImage Around(QWidget* window, const QWidget* w)
{
    const QRect place(w->mapTo(window, QPoint(0, 0)), w->size());
    return window->grab(place.adjusted(-3, -3, 3, 3)).toImage();
}

// The tab stops that look the same with the keyboard's focus and without it.
QStringList HiddenFocus(QWidget* window)
{
    QStringList hidden;
    const QList<QWidget*> stops = TabStops(window);
    // The styles show the focus once the keyboard has moved it, so the Tab key goes first.
    QTest::keyClick(window, Qt::Key_Tab);
    for (qsizetype i = 0; i < stops.size(); ++i) {
        QWidget* w = stops[i];
        w->setFocus(Qt::TabFocusReason);
        const QImage focused = Around(window, w);
        // Nothing has the focus then, so no ring of a neighbour falls into the picture.
        w->clearFocus();
        // A default button keeps the look of the focus without it (the Enter key's button),
        // so it is weighed against the button as it looks when it is neither.
        auto* button = qobject_cast<QPushButton*>(w);
        const bool isDefault = button && button->isDefault(), autoDefault = button && button->autoDefault();
        if (button) {
            button->setDefault(false);
            button->setAutoDefault(false);
        }
        const QImage unfocused = Around(window, w);
        if (button) {
            button->setAutoDefault(autoDefault);
            button->setDefault(isDefault);
        }
        if (focused == unfocused)
            hidden.append(WidgetAudit::Describe(w));
    }
    return hidden;
}

} // namespace

class TWindowAuditTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> FDir;

    // The window of a row, as the program shows it.
    std::unique_ptr<QWidget> Make(const QString& window)
    {
        if (window == QLatin1String("CD player")) {
            auto player = std::make_unique<TCDPlayer>();
            player->CDTimer->stop();
            player->CDTimerTick();
            return player;
        }
        if (window == QLatin1String("CD device dialog"))
            return std::make_unique<TCDDeviceDialog>();
        if (window.startsWith(QLatin1String("help"))) {
            auto help = std::make_unique<THelpWindow>();
            if (window.endsWith(QLatin1String("index")))
                help->ShowSearch(QStringLiteral("cassette"));
            else
                help->ShowContents();
            return help;
        }
        if (window == QLatin1String("splash"))
            return std::make_unique<TSplashScreen>();
        if (window == QLatin1String("about box"))
            return std::make_unique<TAboutBox>(nullptr);
        if (window == QLatin1String("colour notice"))
            return std::make_unique<TColorNotice>();
        auto message = std::make_unique<TModelessMessageDlg>();
        message->SetText(QStringLiteral("Unable to open the music file /home/me/Tapes.mus: it is damaged."));
        return message;
    }

    static void AddWindowRows()
    {
        QTest::addColumn<QString>("window");
        for (const char* name : {"CD player", "CD device dialog", "help, contents", "help, index", "splash",
                                 "about box", "colour notice", "message window"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

private Q_SLOTS:
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        qputenv("KORVANDER_CONFIG_DIR", FDir->path().toLocal8Bit());
        const QString cue = TestCDImage::Write(FDir->path(), QStringLiteral("disc"),
                                               {TestCDImage::SectorsOf(3, 30), TestCDImage::SectorsOf(4, 5)});
        QVERIFY(!cue.isEmpty());
        QVERIFY(TKorvandIni().WriteString(QStringLiteral("CDAudio"), QStringLiteral("Device"), cue));
    }

    void everyControlHasAName_data() { AddWindowRows(); }
    void everyControlHasAName()
    {
        QFETCH(QString, window);
        const std::unique_ptr<QWidget> w = Make(window);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QStringList unnamed = WidgetAudit::UnnamedControls(w.get());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    }

    // The windows are made after the desktop's palette is set, as at a start on that desktop.
    void textsStandOutOnADarkDesktop_data() { AddWindowRows(); }
    void textsStandOutOnADarkDesktop()
    {
        QFETCH(QString, window);
        const WidgetAudit::TDarkPalette dark;
        const std::unique_ptr<QWidget> w = Make(window);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QStringList low = WidgetAudit::LowContrastTexts(w.get());
        QVERIFY2(low.isEmpty(), qPrintable(low.join(QStringLiteral(", "))));
    }

    // Tab reaches each control that acts, and the control it is on looks so.
    void focusIsVisible_data() { AddWindowRows(); }
    void focusIsVisible()
    {
        QFETCH(QString, window);
        const std::unique_ptr<QWidget> w = Make(window);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        if (TabStops(w.get()).isEmpty()) {
            // Only the splash has nothing to stop at: a key or a click goes on to the program.
            QCOMPARE(window, QStringLiteral("splash"));
            return;
        }
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        const QStringList hidden = HiddenFocus(w.get());
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(TWindowAuditTest)
#include "windowaudit_test.moc"
