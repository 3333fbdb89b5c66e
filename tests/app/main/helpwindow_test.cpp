#include "helpcontext.h"
#include "helpwindow.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

class THelpWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyContextHasItsPage_data()
    {
        QTest::addColumn<int>("context");
        // The help context numbers the windows and menu items use.
        for (int c : {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 150, 170})
            QTest::newRow(qPrintable(QString::number(c))) << c;
    }
    void everyContextHasItsPage()
    {
        QFETCH(int, context);
        THelpWindow help;
        const QString file = help.FileForContext(context);
        QVERIFY2(!file.isEmpty(), "no page");
        help.ShowContext(context);
        QCOMPARE(help.CurrentFile(), file);
        QVERIFY(help.Browser()->toPlainText().size() > 100);
    }

    void contextsAreUniqueAndPagesComplete()
    {
        THelpWindow help;
        QSet<int> seen;
        QVERIFY(help.Topics().size() >= 16);
        for (const THelpWindow::TTopic& t : help.Topics()) {
            QVERIFY2(!seen.contains(t.Context), qPrintable(t.File));
            seen.insert(t.Context);
            QVERIFY2(!t.Title.isEmpty(), qPrintable(t.File));
            QVERIFY2(!t.Keywords.isEmpty(), qPrintable(t.File));
        }
        QVERIFY(seen.contains(0));
    }

    void linksLeadToExistingPages()
    {
        const QStringList files = QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")});
        const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
        for (const QString& file : files) {
            QFile f(QStringLiteral(":/help/") + file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString html = QString::fromUtf8(f.readAll());
            for (auto it = href.globalMatch(html); it.hasNext();) {
                const QString target = it.next().captured(1);
                QVERIFY2(files.contains(target), qPrintable(file + QStringLiteral(" -> ") + target));
            }
        }
    }

    void unknownContextShowsContents()
    {
        THelpWindow help;
        help.ShowContext(4711);
        QCOMPARE(help.CurrentFile(), help.FileForContext(0));
        QCOMPARE(help.Tabs()->currentIndex(), 0);
    }

    void searchOpensIndexAndFindsKeywords_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("page");
        QTest::newRow("prefix") << QStringLiteral("exp") << QStringLiteral("export") << QStringLiteral("export.html");
        QTest::newRow("capitals") << QStringLiteral("MERGE") << QStringLiteral("merge") << QStringLiteral("merge.html");
        QTest::newRow("two words") << QStringLiteral("cassette i") << QStringLiteral("cassette insert")
                                   << QStringLiteral("cassetteinsert.html");
        QTest::newRow("nothing") << QStringLiteral("zzz") << QString() << QString();
    }
    void searchOpensIndexAndFindsKeywords()
    {
        QFETCH(QString, typed);
        QFETCH(QString, keyword);
        QFETCH(QString, page);
        THelpWindow help;
        help.ShowSearch();
        QCOMPARE(help.Tabs()->currentIndex(), 1);
        QCOMPARE(help.SearchEdit()->text(), QString());
        QCOMPARE(help.KeywordList()->count(), help.Keywords().size());
        QTest::keyClicks(help.SearchEdit(), typed);
        if (keyword.isEmpty()) {
            QVERIFY(!help.KeywordList()->currentItem() || help.KeywordList()->currentRow() < 0);
            QCOMPARE(help.TopicList()->count(), 0);
            return;
        }
        QCOMPARE(help.KeywordList()->currentItem()->text(), keyword);
        QVERIFY(help.TopicList()->count() >= 1);
        QTest::keyClick(help.SearchEdit(), Qt::Key_Return);
        QVERIFY(help.FilesForKeyword(keyword).contains(help.CurrentFile()));
        QVERIFY(help.FilesForKeyword(keyword).contains(page));
    }

    void keywordsSortedOnce()
    {
        THelpWindow help;
        const QStringList words = help.Keywords();
        for (int i = 1; i < words.size(); ++i)
            QVERIFY2(QString::compare(words[i - 1], words[i], Qt::CaseInsensitive) < 0, qPrintable(words[i]));
    }

    // The window manager may put a new window where it does not fit; the help comes up whole,
    // in the middle of the screen, the first time, and stays where the user moves it.
    void firstShownInTheMiddleOfTheScreen()
    {
        THelpWindow help;
        help.ShowContents();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        const QRect avail = help.screen()->availableGeometry();
        QVERIFY(avail.contains(help.geometry()));
        QVERIFY2((help.geometry().center() - avail.center()).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("%1,%2").arg(help.geometry().center().x()).arg(help.geometry().center().y())));
        help.move(avail.topLeft() + QPoint(7, 9));
        help.hide();
        help.ShowContents();
        QCOMPARE(help.pos(), avail.topLeft() + QPoint(7, 9));
    }

    void f1FindsNearestContext()
    {
        QWidget window;
        SetHelpContext(&window, 80);
        auto* panel = new QWidget(&window);
        auto* edit = new QLineEdit(panel);
        auto* grid = new QLineEdit(panel);
        SetHelpContext(grid, 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        QCOMPARE(THelpWindow::ContextForF1(), 80);
        grid->setFocus();
        QCOMPARE(THelpWindow::ContextForF1(), 20);

        THelpWindow::InstallF1Handler();
        QTest::keyClick(grid, Qt::Key_F1);
        QCOMPARE(THelpWindow::Instance()->CurrentFile(), THelpWindow::Instance()->FileForContext(20));
        QVERIFY(THelpWindow::Instance()->isVisible());
        // A Help button asks through the handler.
        ShowHelpContext(80);
        QCOMPARE(THelpWindow::Instance()->CurrentFile(), THelpWindow::Instance()->FileForContext(80));
        ShowHelpContext(0);
        QCOMPARE(THelpWindow::Instance()->CurrentFile(), THelpWindow::Instance()->FileForContext(0));
    }

    void f1OnHighlightedMenuItem()
    {
        THelpWindow::InstallF1Handler();
        QWidget window;
        SetHelpContext(&window, 10);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QMenu menu(&window);
        QAction* open = menu.addAction(QStringLiteral("&Open..."));
        SetHelpContext(open, 110);
        menu.addAction(QStringLiteral("E&xit"));
        menu.popup(window.mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        menu.setActiveAction(open);
        QCOMPARE(THelpWindow::ContextForF1(), 110);
        QTest::keyClick(&menu, Qt::Key_F1);
        QCOMPARE(THelpWindow::Instance()->CurrentFile(), THelpWindow::Instance()->FileForContext(110));
        QVERIFY(!menu.isVisible());
    }
};

QTEST_MAIN(THelpWindowTest)
#include "helpwindow_test.moc"
