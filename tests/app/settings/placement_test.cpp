// SPDX-License-Identifier: GPL-3.0-or-later
#include "placement.h"

#include "korvandini.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

// Checks how a window's position, size and state are saved to an ini file and restored from it.
// Before each test, init() points KORVANDER_CONFIG_DIR at a new temporary directory, so
// TKorvandIni starts without a file and no settings leak from one test to the next. A typical test
// stores keys, makes a window with a design rectangle, attaches a TPlacement, names the ini file
// and then restores or saves. The ini file name has to be set before that, because without it both
// calls do nothing. The window's object name serves as the ini section.
const QString Ini = QStringLiteral("Korvand.ini");
const QString Section = QStringLiteral("KorvanderForm");

std::unique_ptr<QWidget> MakeWindow(const QRect& design)
{
    auto window = std::make_unique<QWidget>();
    window->setObjectName(Section);
    // setGeometry gives the window a position of its own, where a plain resize would not. That is
    // why the tests can save this window without showing it and still find the keys written.
    window->setGeometry(design);
    return window;
}

} // namespace

class TPlacementTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> Config;

    // Values go in as raw text, so a test can also store something that is not a number. A QVERIFY
    // that fails here leaves only this helper: the test is marked as failed, but its remaining
    // lines still run.
    void WriteKeys(const QString& section, const QList<QPair<QString, QString>>& keys)
    {
        TKorvandIni ini;
        for (const auto& [key, value] : keys)
            QVERIFY(ini.WriteString(section, key, value));
    }

private Q_SLOTS:
    void init()
    {
        // The new directory is created first, then the assignment destroys the previous one, which
        // removes its files from disk.
        Config = std::make_unique<QTemporaryDir>();
        QVERIFY(Config->isValid());
        qputenv("KORVANDER_CONFIG_DIR", Config->path().toLocal8Bit());
    }

    void defaults()
    {
        QWidget window;
        window.setObjectName(QStringLiteral("CDPlayer"));
        TPlacement placement(&window);
        QCOMPARE(placement.Section(), QStringLiteral("CDPlayer"));
        QCOMPARE(placement.IniFileName(), QString());
        QVERIFY(placement.SetSize());
        QVERIFY(!placement.ForceInvisible());
    }

    void sectionFollowsALaterWindowName()
    {
        QWidget window;
        // The window has no name yet when the placement is attached. A section name copied at this
        // point would be empty, so it must be looked up when saving.
        TPlacement placement(&window);
        placement.SetIniFileName(Ini);
        window.setObjectName(QStringLiteral("CDPlayer"));
        window.setGeometry(40, 50, 200, 100);
        placement.SavePlacement();
        // The default of -1 stands for a missing key. It differs from the expected value, so a key
        // that was not written cannot pass.
        QCOMPARE(TKorvandIni().ReadInteger(QStringLiteral("CDPlayer"), QStringLiteral("PlaceNormPosL"), -1), 40);
    }

    void withoutIniFileNameNothingHappens()
    {
        auto window = MakeWindow(QRect(10, 20, 300, 200));
        TPlacement placement(window.get());
        // Had these keys been read, the window would have moved to a left edge of 100. They also
        // create the file, so it is removed again below to let its absence prove that saving wrote
        // nothing.
        WriteKeys(Section, {{QStringLiteral("PlaceNormPosL"), QStringLiteral("100")},
                            {QStringLiteral("PlaceNormPosR"), QStringLiteral("500")}});
        placement.RestorePlacement();
        QCOMPARE(window->geometry(), QRect(10, 20, 300, 200));
        QFile::remove(TKorvandIni().FileName());
        placement.SavePlacement();
        QVERIFY(!QFile::exists(TKorvandIni().FileName()));
    }

    void firstStartKeepsTheDesignAndFirstExitWritesAllKeys()
    {
        auto window = MakeWindow(QRect(30, 40, 320, 240));
        TPlacement placement(window.get());
        placement.SetIniFileName(Ini);
        placement.RestorePlacement();
        QCOMPARE(window->geometry(), QRect(30, 40, 320, 240));
        QCOMPARE(window->windowState(), Qt::WindowNoState);
        // Restoring must not create the file, not even with default values.
        QVERIFY(!QFile::exists(TKorvandIni().FileName()));

        placement.SavePlacement();
        QFile file(TKorvandIni().FileName());
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        QStringList keys;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The section heading must come first and every other line is taken as a key, so an extra
        // key, a second section or a different key order fails the comparison with
        // TPlacement::Keys.
        QCOMPARE(lines.first().trimmed(), QStringLiteral("[KorvanderForm]"));
        for (const QString& line : lines.mid(1))
            keys.append(line.section(QLatin1Char('='), 0, 0).trimmed());
        QStringList expected;
        for (const char* key : TPlacement::Keys)
            expected.append(QLatin1String(key));
        QCOMPARE(keys, expected);
        const TKorvandIni ini;
        QCOMPARE(ini.ReadInteger(Section, QStringLiteral("PlaceShowCmd"), -1), 1);
        QCOMPARE(ini.ReadInteger(Section, QStringLiteral("PlaceNormPosL"), -1), 30);
        QCOMPARE(ini.ReadInteger(Section, QStringLiteral("PlaceNormPosT"), -1), 40);
        // Right and bottom are stored as left plus width and top plus height: 30 + 320 = 350 and
        // 40 + 240 = 280. QRect::right() and bottom() would give one less.
        QCOMPARE(ini.ReadInteger(Section, QStringLiteral("PlaceNormPosR"), -1), 350);
        QCOMPARE(ini.ReadInteger(Section, QStringLiteral("PlaceNormPosB"), -1), 280);
    }

    void stateAndPlaceComeBack_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("normal") << int(Qt::WindowNoState);
        QTest::newRow("maximized") << int(Qt::WindowMaximized);
        QTest::newRow("minimized") << int(Qt::WindowMinimized);
        // Both flags together describe a minimized window that goes back to maximized when it is
        // opened again, so neither may be lost on the way through the file.
        QTest::newRow("minimized from maximized") << int(Qt::WindowMinimized | Qt::WindowMaximized);
    }
    void stateAndPlaceComeBack()
    {
        QFETCH(int, state);
        {
            // The block destroys the first window and its placement before the second pair is
            // made, so the second can know the state and place only from the file.
            auto window = MakeWindow(QRect(60, 70, 400, 300));
            window->setWindowState(Qt::WindowStates(state));
            TPlacement placement(window.get());
            placement.SetIniFileName(Ini);
            placement.SavePlacement();
        }
        auto window = MakeWindow(QRect(0, 0, 200, 100));
        TPlacement placement(window.get());
        placement.SetIniFileName(Ini);
        placement.RestorePlacement();
        QCOMPARE(int(window->windowState()), state);
        // geometry() may describe the maximized or minimized window, so the rectangle is compared
        // through normalGeometry(), which holds the place the window returns to.
        QCOMPARE(window->normalGeometry(), QRect(60, 70, 400, 300));
        // Restoring never shows the window; the program does that.
        QVERIFY(!window->isVisible());
    }

    void secondaryWindowComesBackHiddenWithItsDesignedSize()
    {
        // The stored rectangle is 800 by 700 (1300 - 500 and 1000 - 300) and the show command asks
        // for maximized. With SetSetSize(false) and SetForceInvisible(true), only the corner at
        // 500, 300 may be used.
        WriteKeys(QStringLiteral("CassetteInsert"),
                  {{QStringLiteral("PlaceShowCmd"), QStringLiteral("3")},
                   {QStringLiteral("PlaceNormPosL"), QStringLiteral("500")},
                   {QStringLiteral("PlaceNormPosT"), QStringLiteral("300")},
                   {QStringLiteral("PlaceNormPosR"), QStringLiteral("1300")},
                   {QStringLiteral("PlaceNormPosB"), QStringLiteral("1000")}});
        QWidget window;
        window.setObjectName(QStringLiteral("CassetteInsert"));
        window.setGeometry(10, 10, 280, 190);
        // Shown first, so that finding it hidden afterwards proves that RestorePlacement hid it.
        window.show();
        TPlacement placement(&window);
        placement.SetIniFileName(Ini);
        placement.SetForceInvisible(true);
        placement.SetSetSize(false);
        placement.RestorePlacement();
        QVERIFY(!window.isVisible());
        QCOMPARE(window.windowState(), Qt::WindowNoState);
        QCOMPARE(window.geometry(), QRect(500, 300, 280, 190));
    }

    void storedValuesAreCheckedAndPulledOnScreen_data()
    {
        QTest::addColumn<QStringList>("stored"); // key=value
        QTest::addColumn<QList<int>>("expected"); // flags, show, minX, minY, maxX, maxY, L, T, R, B
        const QRect desk = QGuiApplication::primaryScreen()->virtualGeometry();
        // The limits are taken from the desktop the test runs on, so one past its width or height
        // is off screen whatever its size is.
        const QString beyondX = QString::number(desk.width() + 1);
        const QString beyondY = QString::number(desk.height() + 1);
        QTest::newRow("nothing stored") << QStringList() << QList<int>{0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
        // The left edge moves from -50 to 0 and the right edge moves by the same 50, from 550 to
        // 600, so the width stays 600. Moving the left edge alone would shrink the window.
        QTest::newRow("left off screen keeps the width")
            << QStringList{QStringLiteral("PlaceNormPosL=-50"), QStringLiteral("PlaceNormPosT=10"),
                           QStringLiteral("PlaceNormPosR=550"), QStringLiteral("PlaceNormPosB=410")}
            << QList<int>{0, 1, 0, 0, 0, 0, 0, 10, 600, 410};
        // An edge past the far side goes back to 0, not to the nearest visible place. The size
        // survives: 301 - 1 gives a width of 300, and 201 - 1 a height of 200.
        QTest::newRow("top and left beyond the screen")
            << QStringList{QStringLiteral("PlaceNormPosL=") + beyondX, QStringLiteral("PlaceNormPosT=") + beyondY,
                           QStringLiteral("PlaceNormPosR=") + QString::number(desk.width() + 301),
                           QStringLiteral("PlaceNormPosB=") + QString::number(desk.height() + 201)}
            << QList<int>{0, 1, 0, 0, 0, 0, 0, 0, 300, 200};
        // These are single points without a size, so each coordinate is judged alone: three are
        // out of range and become 0, while the 12 stays.
        QTest::newRow("icon and maximized positions")
            << QStringList{QStringLiteral("PlaceMinPosX=-1"), QStringLiteral("PlaceMinPosY=") + beyondY,
                           QStringLiteral("PlaceMaxPosX=") + beyondX, QStringLiteral("PlaceMaxPosY=12")}
            << QList<int>{0, 1, 0, 0, 0, 12, 0, 0, 0, 0};
        // 65538 and 65539 are 65536 + 2 and 65536 + 3, so cutting them to 16 bits would turn them
        // into the valid values 2 and 3. 40000 and -40000 lie outside the signed range of -32768
        // to 32767, and the last value does not even fit 32 bits. Only the 300 is kept.
        QTest::newRow("values beyond 16 bits take the default")
            << QStringList{QStringLiteral("PlaceFlags=65538"), QStringLiteral("PlaceShowCmd=65539"),
                           QStringLiteral("PlaceNormPosL=40000"), QStringLiteral("PlaceNormPosT=-40000"),
                           QStringLiteral("PlaceNormPosR=300"), QStringLiteral("PlaceNormPosB=99999999999")}
            << QList<int>{0, 1, 0, 0, 0, 0, 0, 0, 300, 0};
        // Text that merely starts with a number counts as garbage: 5x gives the default 0, not 5.
        // A show command of 12 falls back to 1.
        QTest::newRow("unknown show command and garbage")
            << QStringList{QStringLiteral("PlaceShowCmd=12"), QStringLiteral("PlaceFlags=two"),
                           QStringLiteral("PlaceNormPosL=5x")}
            << QList<int>{0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("stored maximized") << QStringList{QStringLiteral("PlaceShowCmd=3"), QStringLiteral("PlaceFlags=2")}
                                          << QList<int>{2, 3, 0, 0, 0, 0, 0, 0, 0, 0};
    }
    void storedValuesAreCheckedAndPulledOnScreen()
    {
        QFETCH(QStringList, stored);
        QFETCH(QList<int>, expected);
        QList<QPair<QString, QString>> keys;
        // The second call takes everything after the first equals sign, so a value could itself
        // contain one.
        for (const QString& entry : stored)
            keys.append({entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1)});
        WriteKeys(Section, keys);
        auto window = MakeWindow(QRect(5, 5, 100, 100));
        TPlacement placement(window.get());
        placement.SetIniFileName(Ini);
        const TWindowPlacement p = placement.ReadPlacement();
        // The order has to match the one noted at the "expected" column, because the values are
        // compared by position.
        const QList<int> got{p.Flags,   p.ShowCmd,  p.MinPosX, p.MinPosY,   p.MaxPosX,
                             p.MaxPosY, p.NormLeft, p.NormTop, p.NormRight, p.NormBottom};
        QCOMPARE(got, expected);
    }

    void windowIsNeverPlacedOffScreen()
    {
        // The rectangle lies wholly above the screen. It is moved down by 3000 and right by 50,
        // which turns -2600 into 400 and 550 into 600 and keeps the size of 600 by 400.
        WriteKeys(Section, {{QStringLiteral("PlaceNormPosL"), QStringLiteral("-50")},
                            {QStringLiteral("PlaceNormPosT"), QStringLiteral("-3000")},
                            {QStringLiteral("PlaceNormPosR"), QStringLiteral("550")},
                            {QStringLiteral("PlaceNormPosB"), QStringLiteral("-2600")}});
        auto window = MakeWindow(QRect(5, 5, 100, 100));
        TPlacement placement(window.get());
        placement.SetIniFileName(Ini);
        placement.RestorePlacement();
        QCOMPARE(window->geometry(), QRect(0, 0, 600, 400));
    }

    void aRectangleWithoutWidthChangesNothing_data()
    {
        QTest::addColumn<bool>("setSize");
        QTest::addColumn<bool>("stored");
        QTest::newRow("empty rectangle") << true << true;
        QTest::newRow("empty rectangle, position only") << false << true;
        // A secondary window's first start: the window's own size must not make the
        // missing rectangle count as a placement.
        QTest::newRow("nothing stored, position only") << false << false;
    }
    void aRectangleWithoutWidthChangesNothing()
    {
        QFETCH(bool, setSize);
        QFETCH(bool, stored);
        // Left and right are both 200, so the width is 0, and the missing top and bottom are read
        // as 0.
        if (stored)
            WriteKeys(Section, {{QStringLiteral("PlaceShowCmd"), QStringLiteral("3")},
                                {QStringLiteral("PlaceNormPosL"), QStringLiteral("200")},
                                {QStringLiteral("PlaceNormPosR"), QStringLiteral("200")}});
        auto window = MakeWindow(QRect(5, 6, 100, 90));
        TPlacement placement(window.get());
        placement.SetIniFileName(Ini);
        placement.SetSetSize(setSize);
        placement.RestorePlacement();
        QCOMPARE(window->geometry(), QRect(5, 6, 100, 90));
        // The stored show command 3 must be ignored along with the rectangle, or the window would
        // come back maximized.
        QCOMPARE(window->windowState(), Qt::WindowNoState);
    }

    void savingAHiddenWindowKeepsItShownNextTime()
    {
        auto window = MakeWindow(QRect(50, 50, 300, 200));
        window->show();
        window->hide();
        TPlacement placement(window.get());
        placement.SetIniFileName(Ini);
        placement.SavePlacement();
        // The window is hidden while it is saved, yet the value is 1, the same as for a normal
        // window. Storing the hidden state would bring the window back invisible.
        QCOMPARE(TKorvandIni().ReadInteger(Section, QStringLiteral("PlaceShowCmd"), -1), 1);
    }

    void aWindowNeitherShownNorPlacedKeepsTheSettings_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("shown");
        QTest::newRow("first start") << false << false;
        QTest::newRow("placement of an earlier run") << true << false;
        QTest::newRow("shown where the system put it") << true << true;
    }
    void aWindowNeitherShownNorPlacedKeepsTheSettings()
    {
        // A secondary window the user never opened has no place of its own yet: writing
        // its unplaced position would pin it to the corner of the screen next time.
        QFETCH(bool, stored);
        QFETCH(bool, shown);
        const QString section = QStringLiteral("CDPlayer");
        if (stored)
            WriteKeys(section, {{QStringLiteral("PlaceNormPosL"), QStringLiteral("500")},
                                {QStringLiteral("PlaceNormPosR"), QStringLiteral("742")}});
        QWidget window;
        window.setObjectName(section);
        // MakeWindow is not used here because its setGeometry would give the window a position.
        // resize sets the size alone, so the window still counts as unplaced.
        window.resize(242, 124);
        TPlacement placement(&window);
        placement.SetIniFileName(Ini);
        if (shown) {
            window.show();
            window.hide();
        }
        placement.SavePlacement();
        const TKorvandIni ini;
        if (shown) {
            // The system picks the position, so it cannot be predicted. The difference between the
            // edges can: it is the width of 242.
            QCOMPARE(ini.ReadInteger(section, QStringLiteral("PlaceNormPosR"), -1) -
                         ini.ReadInteger(section, QStringLiteral("PlaceNormPosL"), -1), 242);
        } else if (stored) {
            QCOMPARE(ini.ReadInteger(section, QStringLiteral("PlaceNormPosL"), -1), 500);
            // A save writes the full set of keys and this one was not stored beforehand, so its
            // absence shows that nothing was written over the old placement.
            QVERIFY(!ini.ValueExists(section, QStringLiteral("PlaceShowCmd")));
        } else {
            QVERIFY(!QFile::exists(ini.FileName()));
        }
    }

    void savingWithoutTheWindowWritesNothing()
    {
        auto window = MakeWindow(QRect(50, 50, 300, 200));
        TPlacement placement(window.get());
        placement.SetIniFileName(Ini);
        // Detached first, so that destroying the window cannot also delete the placement, which is
        // a local variable, as one of its children.
        placement.setParent(nullptr);
        window.reset();
        // The placement outlives its window here, so it has to notice that the window is gone
        // before asking it for a position.
        placement.SavePlacement();
        QVERIFY(!QFile::exists(TKorvandIni().FileName()));
    }
};

QTEST_MAIN(TPlacementTest)
#include "placement_test.moc"
