// SPDX-License-Identifier: GPL-3.0-or-later
#include "association.h"
#include "cassetteinsert.h"
#include "cdplayer.h"
#include "fonts.h"
#include "helpwindow.h"
#include "korvanderdb.h"
#include "formparts.h"
#include "korvanderform.h"
#include "programwindows.h"
#include "startuploader.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

using namespace FormParts;

// The program's windows as a user meets them on a desktop with fonts of its own: every
// control, menu and list of a window draws in one family.
namespace {
// The desktop of the test: its own family for the application and for menus, lists, headers,
// tabs and tips, each at a size of its own, as a platform theme gives them.
const QString DesktopFamily = QStringLiteral("Liberation Serif");
constexpr int DesktopPoints = 10;
const QList<QPair<const char*, int>> DesktopClassPoints = {
    {"QMenu", 9}, {"QMenuBar", 11}, {"QAbstractItemView", 12}, {"QHeaderView", 8}, {"QTabBar", 13}, {"QTipLabel", 7},
};

void SetUpDesktopFonts()
{
    QApplication::setFont(QFont(DesktopFamily, DesktopPoints));
    for (const auto& [className, points] : DesktopClassPoints)
        QApplication::setFont(QFont(DesktopFamily, points), className);
}

QString Describe(const QObject* o)
{
    return (o->objectName().isEmpty() ? QStringLiteral("?") : o->objectName()) + QLatin1Char('(')
           + QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(')');
}

// Every family the window's widgets draw in, with a few of the widgets drawing in it; the
// items of its lists count too, where their model gives them a font of their own.
QMap<QString, QStringList> FamiliesOf(QWidget* window)
{
    QMap<QString, QStringList> families;
    auto note = [&families](const QFont& font, const QString& where) {
        QStringList& list = families[QFontInfo(font).family()];
        if (list.size() < 6)
            list.append(where);
    };
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : std::as_const(widgets)) {
        note(w->font(), Describe(w));
        auto* view = qobject_cast<QAbstractItemView*>(w);
        if (!view || !view->model())
            continue;
        const QAbstractItemModel* model = view->model();
        for (int row = 0; row < qMin(model->rowCount(), 50); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QVariant font = model->index(row, column).data(Qt::FontRole);
                if (font.isValid())
                    note(font.value<QFont>(), Describe(w) + QStringLiteral(" item"));
            }
        }
    }
    return families;
}

QString Listed(const QMap<QString, QStringList>& families)
{
    QStringList parts;
    for (auto it = families.cbegin(); it != families.cend(); ++it)
        parts.append(it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", ")));
    return parts.join(QStringLiteral("; "));
}
} // namespace

class TWindowFontsTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir FDir;
    std::unique_ptr<TProgramWindows> FWindows;
    QString FStandIn;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(FDir.isValid());
        FStandIn = TFonts::StandIn();
        QVERIFY(!FStandIn.isEmpty());
        // The fixture is only worth something when the desktop's family is not the stand-in.
        QVERIFY2(QFontInfo(QFont(DesktopFamily)).family() != FStandIn, qPrintable(FStandIn));
        TAssociation::SetUpdateMimeCache(false);
        qputenv("KORVANDER_CONFIG_DIR", FDir.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", FDir.filePath(QStringLiteral("data")).toLocal8Bit());
        const QString demo = FDir.filePath(QStringLiteral("demo.mus"));
        QVERIFY(QFile::copy(qEnvironmentVariable("KORVANDER_TEST_SOURCE_DIR") + QStringLiteral("/examples/demo.mus"), demo));
        QFile::setPermissions(demo, QFile::ReadOwner | QFile::WriteOwner);

        FWindows = std::make_unique<TProgramWindows>(demo, false);
        QVERIFY(!FWindows->Failed());
        TKorvanderForm* form = FWindows->Form();
        form->DisplayDepth = [] { return 8; };
        FWindows->Show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        Startup(form)->Idle();
        QVERIFY(DB(form)->FileName().endsWith(QStringLiteral("demo.mus")));
        form->ShowCassetteInsert();
        FWindows->CDPlayer()->show();
        THelpWindow::Instance()->ShowSearch(QStringLiteral("cassette"));
    }
    void cleanupTestCase()
    {
        THelpWindow::CloseIfOpen();
        FWindows.reset();
    }

    void everyWindowDrawsInOneFamily_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("main window") << QStringLiteral("main");
        QTest::newRow("cassette insert") << QStringLiteral("insert");
        QTest::newRow("CD player") << QStringLiteral("player");
        QTest::newRow("help") << QStringLiteral("help");
    }
    void everyWindowDrawsInOneFamily()
    {
        QFETCH(QString, window);
        QWidget* w = window == QLatin1String("main")     ? static_cast<QWidget*>(FWindows->Form())
                     : window == QLatin1String("insert") ? static_cast<QWidget*>(FWindows->Insert())
                     : window == QLatin1String("player") ? static_cast<QWidget*>(FWindows->CDPlayer())
                                                         : static_cast<QWidget*>(THelpWindow::Instance());
        QVERIFY(w->isVisible());
        const QMap<QString, QStringList> families = FamiliesOf(w);
        QVERIFY2(families.size() == 1 && families.contains(FStandIn),
                 qPrintable(QStringLiteral("expected only %1; found %2").arg(FStandIn, Listed(families))));
    }

    // The family changes; the desktop's sizes stay where no size was designed.
    void desktopSizesStay()
    {
        QCOMPARE(QFontInfo(QToolTip::font()).family(), FStandIn);
        QCOMPARE(QToolTip::font().pointSize(), 7);
        const QList<QMenu*> menus = FWindows->Form()->findChildren<QMenu*>();
        QVERIFY(!menus.isEmpty());
        for (const QMenu* menu : menus)
            QCOMPARE(menu->font().pointSize(), 9);
        const QList<QAbstractItemView*> views = THelpWindow::Instance()->findChildren<QAbstractItemView*>();
        QVERIFY(!views.isEmpty());
        for (const QAbstractItemView* view : views)
            QCOMPARE(view->font().pointSize(), 12);
        const QPushButton* contents = nullptr;
        for (const QPushButton* b : THelpWindow::Instance()->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("&Contents"))
                contents = b;
        QVERIFY(contents);
        QCOMPARE(contents->font().pointSize(), DesktopPoints);
    }

    // The CD player's captions keep their designed size and weight in the one family.
    void designedSizesStay()
    {
        const TCDPlayer* player = FWindows->CDPlayer();
        for (const QWidget* w : {static_cast<const QWidget*>(player->findChild<QLabel*>(QStringLiteral("TrackLabel"))),
                                 static_cast<const QWidget*>(player->findChild<QLabel*>(QStringLiteral("TimeLabel"))),
                                 static_cast<const QWidget*>(player->findChild<QPushButton*>(QStringLiteral("PowerButton")))}) {
            QVERIFY(w);
            QCOMPARE(w->font().pixelSize(), 11);
            QCOMPARE(QFontInfo(w->font()).family(), FStandIn);
        }
        QVERIFY(player->findChild<QPushButton*>(QStringLiteral("PowerButton"))->font().bold());
        QVERIFY(!player->findChild<QLabel*>(QStringLiteral("TrackLabel"))->font().bold());
    }
};

int main(int argc, char** argv)
{
    // The desktop's fonts come first, as at a real start; then the program's policy.
    qputenv("KORVANDER_TEST_MACHINE_FONTS", "1");
    QApplication app(argc, argv);
    SetUpDesktopFonts();
    TFonts::Install();
    TWindowFontsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "windowfonts_test.moc"
