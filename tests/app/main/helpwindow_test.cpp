// SPDX-License-Identifier: GPL-3.0-or-later
#include "aboutbox.h"
#include "association.h"
#include "backgroundbitmapdlg.h"
#include "cassetteinsert.h"
#include "cddevicedialog.h"
#include "cdplayer.h"
#include "databasefielddlg.h"
#include "finder.h"
#include "helpcontext.h"
#include "helpwindow.h"
#include "formparts.h"
#include "korvanderform.h"
#include "widgetaudit.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMap>
#include <QTemporaryDir>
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
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

using namespace FormParts;

namespace {
// The colour the page draws its first link in; invalid when it has none.
QColor LinkColour(const QTextBrowser* browser)
{
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // An anchor that only names a place in the page also counts as an anchor but has no
            // href, so it is passed over. The first fragment that is a real link decides the
            // colour.
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                return format.foreground().color();
        }
    }
    return QColor();
}

// Reads a help page from the program's resources as UTF-8. A page that cannot be opened gives an
// empty string, so to the callers it looks like a page without links or anchors.
QString PageText(const QString& file)
{
    QFile f(QStringLiteral(":/help/") + file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The pages a page links to, without their anchors.
QStringList LinkedPages(const QString& html)
{
    // The first group stops at a quote or a hash: "merge.html#top" yields "merge.html", and "#top"
    // yields an empty name, which the loop drops as a link within the same page. Repeated pages
    // are kept once, at the place of their first link, an order the test of the contents list
    // depends on.
    static const QRegularExpression href(QStringLiteral("href=\"([^\"#]*)(#[^\"]*)?\""));
    QStringList pages;
    for (auto it = href.globalMatch(html); it.hasNext();) {
        const QString page = it.next().captured(1);
        if (!page.isEmpty() && !pages.contains(page))
            pages.append(page);
    }
    return pages;
}

// Every help context carried by a window, its controls and its menu items, with where it was found.
void CollectContexts(QObject* root, QMap<int, QString>* found)
{
    // findChildren leaves out the object it is called on, so the root is put in front to have its
    // own context counted too.
    QList<QObject*> objects = root->findChildren<QObject*>();
    objects.prepend(root);
    for (QObject* o : std::as_const(objects)) {
        // Zero means that the object carries no context of its own. The map holds one entry per
        // number, so when several objects share a context the place reported is the last one
        // visited.
        if (const int context = OwnHelpContext(o))
            found->insert(context, QString::fromLatin1(root->metaObject()->className()) + QLatin1Char('/')
                                       + QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(' ')
                                       + o->objectName());
    }
}
} // namespace

// Tests the help from both ends: the program's windows and menus must lead to existing pages and
// keywords, and the pages themselves must be complete, linked and searchable. Most tests make a
// THelpWindow of their own and compare what it shows with its topic list or with the raw pages in
// the resources. The F1 tests instead go through the installed handler and the shared window from
// Instance(), so that window may still show a page from an earlier test.
class THelpWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The program's own windows, made as at start, tell which contexts F1 and the menus ask for.
    void everyContextAndCommandOfTheProgramIsInTheHelp()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Both variables have to be set before the form is made, or its constructor would run with
        // the values of the user's own environment. The temporary directory is declared first so
        // that it is removed last, after the form and the dialogs are gone.
        qputenv("KORVANDER_CONFIG_DIR", dir.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
        TAssociation::SetUpdateMimeCache(false);
        TKorvanderForm form{QString()};
        QVERIFY(!form.LibraryFailed());
        TDatabaseFieldDlg fields;
        form.SetFieldDialog(&fields);
        TCassetteInsert insert;
        TCDPlayer player;
        TBackgroundBitmapDlg background;
        TAboutBox about(nullptr);
        TCDDeviceDialog device;

        // The window F1 is pressed in, and the topic it must show.
        const QList<std::pair<QWidget*, int>> windows = {
            {&form, 10},        {Finder(&form)->FindDialog(), 130}, {&fields, 70}, {&insert, 80},
            {&background, 90},  {&player, 100},                     {&about, 150},
            {&device, 180},
        };
        QMap<int, QString> contexts;
        for (const auto& [window, expected] : windows) {
            // The contexts of all windows are gathered in one map, while HelpContextOf is checked
            // window by window for the topic that the window itself resolves to.
            CollectContexts(window, &contexts);
            QCOMPARE(HelpContextOf(window), expected);
        }
        // The eight windows can add at most eight contexts themselves, so at least six must come
        // from their controls and menu items. Without this floor the loop below could pass with
        // hardly anything to check.
        QVERIFY2(contexts.size() >= 14, qPrintable(QString::number(contexts.size())));

        THelpWindow help;
        for (auto it = contexts.cbegin(); it != contexts.cend(); ++it) {
            // An empty file name is the answer for a context without a page. It is checked before
            // ShowContext, which falls back to the contents for an unknown number and would hide
            // the gap.
            const QString file = help.FileForContext(it.key());
            QVERIFY2(!file.isEmpty(), qPrintable(QStringLiteral("no page for %1 (%2)").arg(it.key()).arg(it.value())));
            help.ShowContext(it.key());
            QCOMPARE(help.CurrentFile(), file);
            const auto topic = std::find_if(help.Topics().cbegin(), help.Topics().cend(),
                                            [&file](const THelpWindow::TTopic& t) { return t.File == file; });
            QVERIFY(topic != help.Topics().cend());
            QVERIFY2(!topic->Title.isEmpty(), qPrintable(file));
            // The title is compared in two places, the loaded document and the topic list, so that
            // what the lists show and what the page calls itself cannot drift apart.
            QCOMPARE(help.Browser()->documentTitle(), topic->Title);
            QVERIFY2(help.Browser()->toPlainText().size() > 200, qPrintable(file));
        }

        // Every command of the menus and pop-up menus is a keyword of the index, as the user reads it.
        const QStringList keywords = help.Keywords();
        // Strips the number in front of a menu text. The pattern is tied to the start, so the
        // ampersand has to go first: "&1. Merge..." becomes "1. Merge...", then "Merge...", and
        // after the trailing dots are cut, "Merge".
        static const QRegularExpression number(QStringLiteral("^\\d+\\.\\s*"));
        int commands = 0;
        QStringList missing;
        for (const auto& [window, expected] : windows) {
            Q_UNUSED(expected);
            for (const QAction* action : window->findChildren<QAction*>()) {
                if (action->isSeparator() || action->text().isEmpty())
                    continue;
                QString name = action->text().remove(QLatin1Char('&')).remove(number).trimmed();
                while (name.endsWith(QLatin1Char('.')))
                    name.chop(1);
                // Each action counts, even if its name came up before, whereas a missing name is
                // noted once. The names are collected and reported together, so one run shows all
                // the keywords that have to be added.
                ++commands;
                if (!keywords.contains(name, Qt::CaseInsensitive) && !missing.contains(name))
                    missing.append(name);
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("commands the index lacks: ") + missing.join(QStringLiteral("; "))));
        // Guards against a pass for want of menus: with no actions found, the list of missing
        // names would be empty as well.
        QVERIFY2(commands >= 40, qPrintable(QString::number(commands)));
    }

    // Links to pages, to places in pages, and pictures all lead somewhere.
    void linksAnchorsAndPicturesResolve()
    {
        const QStringList files = QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")});
        // Unlike the pattern in LinkedPages, this one captures the anchor without its hash, ready
        // to be looked up in the target page.
        const QRegularExpression href(QStringLiteral("href=\"([^\"#]*)(?:#([^\"]*))?\""));
        const QRegularExpression src(QStringLiteral("src=\"([^\"]+)\""));
        for (const QString& file : files) {
            const QString html = PageText(file);
            for (auto it = href.globalMatch(html); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                // A link that has only an anchor points into the page it stands on, so href="#top"
                // is looked up in the same file.
                const QString target = m.captured(1).isEmpty() ? file : m.captured(1);
                const QString where = file + QStringLiteral(" -> ") + m.captured(0);
                // Only names of the html files in the help folder are accepted, so a link to
                // anything else, a web address included, fails here.
                QVERIFY2(files.contains(target), qPrintable(where));
                if (!m.captured(2).isEmpty()) {
                    const QString anchor = m.captured(2);
                    const QString targetHtml = PageText(target);
                    // A place in a page may be marked by a name or by an id attribute; either one
                    // satisfies the link.
                    QVERIFY2(targetHtml.contains(QStringLiteral("name=\"%1\"").arg(anchor))
                                 || targetHtml.contains(QStringLiteral("id=\"%1\"").arg(anchor)),
                             qPrintable(where));
                }
            }
            for (auto it = src.globalMatch(html); it.hasNext();) {
                const QString picture = it.next().captured(1);
                // The picture is really decoded, so a file that is present but damaged or in a
                // format Qt cannot read fails just like one that is absent.
                QImage image(QStringLiteral(":/help/") + picture);
                QVERIFY2(!image.isNull(), qPrintable(file + QStringLiteral(" -> ") + picture));
                // Pictures stay small.
                QVERIFY2(QFileInfo(QStringLiteral(":/help/") + picture).size() < 40 * 1024, qPrintable(picture));
            }
        }
    }

    // Every page can be reached from the contents by following links.
    void everyPageReachableFromContents()
    {
        THelpWindow help;
        const QString contents = help.FileForContext(0);
        QStringList reached{contents};
        // The list grows while it is walked: each page appends the pages it links to, and the size
        // is read again on every round. Pages already in the list are not added again, so links in
        // a circle still come to an end. An index is used because appending may invalidate
        // iterators.
        for (qsizetype i = 0; i < reached.size(); ++i) {
            for (const QString& page : LinkedPages(PageText(reached[i]))) {
                if (!reached.contains(page))
                    reached.append(page);
            }
        }
        for (const THelpWindow::TTopic& t : help.Topics())
            QVERIFY2(reached.contains(t.File), qPrintable(t.File));
    }

    // For each page, a word of its text that begins no keyword: typed into the search box,
    // it selects no keyword, and the page is still among the topics found.
    void searchFindsEveryPageByAWordOnlyInItsText()
    {
        THelpWindow help;
        const QStringList keywords = help.Keywords();
        // Words under six letters are left out, since short ones are likely to turn up inside some
        // keyword.
        const QRegularExpression word(QStringLiteral("[A-Za-z]{6,}"));
        help.ShowSearch();
        for (const THelpWindow::TTopic& t : help.Topics()) {
            QString chosen;
            for (auto it = word.globalMatch(t.Text); it.hasNext() && chosen.isEmpty();) {
                const QString w = it.next().captured(0);
                // A word of the title is no proof that the text was searched, so it is passed
                // over.
                if (t.Title.contains(w, Qt::CaseInsensitive))
                    continue;
                // A word found anywhere inside a keyword is rejected, not just one that begins it,
                // so the index cannot be what leads to the page.
                const bool inIndex = std::any_of(keywords.cbegin(), keywords.cend(), [&w](const QString& k) {
                    return k.startsWith(w, Qt::CaseInsensitive) || k.contains(w, Qt::CaseInsensitive);
                });
                if (!inIndex)
                    chosen = w;
            }
            // A page without such a word fails the test, because the checks below would otherwise
            // run with an empty search.
            QVERIFY2(!chosen.isEmpty(), qPrintable(t.File));
            QVERIFY2(help.FilesForText(chosen).contains(t.File), qPrintable(chosen));
            help.SearchEdit()->clear();
            QTest::keyClicks(help.SearchEdit(), chosen);
            // A negative row means that no keyword is selected, so the topics listed next can only
            // come from the search through the text.
            QVERIFY(help.KeywordList()->currentRow() < 0);
            QStringList listed;
            // The items show something for the reader; the file name of the page is kept in their
            // user data.
            for (int i = 0; i < help.TopicList()->count(); ++i)
                listed.append(help.TopicList()->item(i)->data(Qt::UserRole).toString());
            QVERIFY2(listed.contains(t.File), qPrintable(t.File + QStringLiteral(": ") + chosen));
        }
    }

    // A row gives what is typed and whether any page may be found. One unknown word is enough to
    // spoil a search, and input without a single letter or digit must find nothing instead of
    // everything.
    void searchByTextNeedsEveryWord_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        QTest::newRow("one word") << QStringLiteral("calibration") << true;
        QTest::newRow("a title's word") << QStringLiteral("troubleshooting") << true;
        QTest::newRow("word beginnings, any case") << QStringLiteral("CALIB RUL") << true;
        QTest::newRow("one word missing") << QStringLiteral("calibration qqqzzz") << false;
        QTest::newRow("no word") << QStringLiteral(" ;-") << false;
    }
    void searchByTextNeedsEveryWord()
    {
        QFETCH(QString, typed);
        QFETCH(bool, found);
        THelpWindow help;
        const QStringList files = help.FilesForText(typed);
        QCOMPARE(!files.isEmpty(), found);
        for (const QString& file : files) {
            const auto topic = std::find_if(help.Topics().cbegin(), help.Topics().cend(),
                                            [&file](const THelpWindow::TTopic& t) { return t.File == file; });
            // "CALIB RUL" is split into two words, and each found page must contain both. The
            // check looks for the letters anywhere in the text, so it does not itself prove that
            // they begin a word.
            for (const QString& w : typed.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                QVERIFY2(topic->Text.contains(w, Qt::CaseInsensitive), qPrintable(file + QStringLiteral(": ") + w));
        }
        // A page titled with the words comes first.
        if (found) {
            // Looks for a found page whose title contains the first word typed. The order of the
            // results is checked only if there is one; when several titles match, the first in the
            // order of the topics is expected in front.
            const auto titled = std::find_if(help.Topics().cbegin(), help.Topics().cend(), [&](const THelpWindow::TTopic& t) {
                return files.contains(t.File) && t.Title.contains(typed.split(QLatin1Char(' ')).first(), Qt::CaseInsensitive);
            });
            if (titled != help.Topics().cend())
                QCOMPARE(files.first(), titled->File);
        }
        // Opening a page found by its text marks the word there.
        if (found) {
            // Here the text is handed over by the program and not typed, and Return in the search
            // box opens a topic from the list. The mark in the page is the selection of the
            // browser's text cursor.
            help.ShowSearch(typed);
            QVERIFY(help.TopicList()->count() >= 1);
            QTest::keyClick(help.SearchEdit(), Qt::Key_Return);
            QVERIFY(files.contains(help.CurrentFile()));
            QVERIFY(help.Browser()->textCursor().hasSelection());
        }
    }

    void everyContextHasItsPage_data()
    {
        QTest::addColumn<int>("context");
        // The help context numbers the windows and menu items use.
        for (int c : {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 150, 170})
            QTest::newRow(qPrintable(QString::number(c))) << c;
    }
    // The numbers are written out in the table and not taken from the windows, so a lost page is
    // noticed even if no window made in the first test carries its context.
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
            // A context stands for one page. If two pages shared a number, FileForContext could
            // reach only one of them by it.
            QVERIFY2(!seen.contains(t.Context), qPrintable(t.File));
            seen.insert(t.Context);
            QVERIFY2(!t.Title.isEmpty(), qPrintable(t.File));
            QVERIFY2(!t.Keywords.isEmpty(), qPrintable(t.File));
        }
        // Context 0 is the contents page, which ShowContext falls back to and other tests use as
        // their starting point, so it has to exist.
        QVERIFY(seen.contains(0));
    }

    // The Contents tab lists every page once, in the order the contents page names them.
    void contentsListFollowsContentsPage()
    {
        THelpWindow help;
        const QListWidget* list = help.findChild<QListWidget*>(QStringLiteral("ContentsList"));
        QVERIFY(list);
        // One less than the topics, because the contents page does not list itself.
        QCOMPARE(list->count(), help.Topics().size() - 1);
        const QStringList linked = LinkedPages(PageText(help.FileForContext(0)));
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown.append(list->item(i)->data(Qt::UserRole).toString());
        QStringList expected;
        for (const QString& file : linked) {
            if (shown.contains(file))
                expected.append(file);
        }
        // Only the front of the list is compared. If the contents page links to A and B and the
        // list shows A, B, C, then A and B must come first in that order, while C, which is not
        // linked from there, may follow.
        QCOMPARE(shown.mid(0, expected.size()), expected);
    }

    void unknownContextShowsContents()
    {
        THelpWindow help;
        // A number that no page has, as a window might ask for after its page was taken out. The
        // help must open at the contents and not stay blank.
        help.ShowContext(4711);
        QCOMPARE(help.CurrentFile(), help.FileForContext(0));
        QCOMPARE(help.Tabs()->currentIndex(), 0);
    }

    // A row gives the typed text, the keyword it must select and a page filed under it. An empty
    // keyword stands for text that matches nothing.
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
        // Opened without a text, the search starts afresh: the second tab in front, an empty box
        // and the full list of keywords.
        help.ShowSearch();
        QCOMPARE(help.Tabs()->currentIndex(), 1);
        QCOMPARE(help.SearchEdit()->text(), QString());
        QCOMPARE(help.KeywordList()->count(), help.Keywords().size());
        QTest::keyClicks(help.SearchEdit(), typed);
        if (keyword.isEmpty()) {
            QVERIFY(!help.KeywordList()->currentItem() || help.KeywordList()->currentRow() < 0);
            QCOMPARE(help.TopicList()->count(), 0);
            // With nothing found there is no topic to open, so the checks on Return do not apply
            // to this row.
            return;
        }
        QCOMPARE(help.KeywordList()->currentItem()->text(), keyword);
        QVERIFY(help.TopicList()->count() >= 1);
        QTest::keyClick(help.SearchEdit(), Qt::Key_Return);
        // A keyword may belong to several pages. Return has to open one of them, and the page from
        // the table has to be among them, but the two need not be the same.
        QVERIFY(help.FilesForKeyword(keyword).contains(help.CurrentFile()));
        QVERIFY(help.FilesForKeyword(keyword).contains(page));
    }

    void keywordsSortedOnce()
    {
        THelpWindow help;
        const QStringList words = help.Keywords();
        // Each word must come strictly before the next with case ignored. Equal neighbours compare
        // as 0 and fail, so this proves the order and also that no keyword appears twice, even in
        // different case.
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
        // The available geometry leaves out panels and task bars, so the middle meant here is that
        // of the usable part of the screen.
        const QRect avail = help.screen()->availableGeometry();
        QVERIFY(avail.contains(help.geometry()));
        // The distance is the sum of both offsets, so 2 pixels across and 2 down still pass. This
        // leaves room for rounding with odd sizes.
        QVERIFY2((help.geometry().center() - avail.center()).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("%1,%2").arg(help.geometry().center().x()).arg(help.geometry().center().y())));
        // A spot near the corner is far from the middle, so if the second ShowContents centred the
        // window again, the position below would differ.
        help.move(avail.topLeft() + QPoint(7, 9));
        help.hide();
        help.ShowContents();
        QCOMPARE(help.pos(), avail.topLeft() + QPoint(7, 9));
    }

    // Every command of the help window answers the keyboard, wherever the focus is.
    void keysReachEveryCommand_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("file"); // "contents", "first", "second", a page, or empty: not looked at
        QTest::addColumn<int>("tab");      // -1: not looked at
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("visible");
        const QString none;
        QTest::newRow("Alt+C: contents") << QStringLiteral("index") << QKeySequence(QStringLiteral("Alt+C"))
                                         << QStringLiteral("contents") << 0 << none << true;
        QTest::newRow("Alt+S: the search box") << QStringLiteral("two pages") << QKeySequence(QStringLiteral("Alt+S"))
                                               << QStringLiteral("second") << 1 << QStringLiteral("SearchEdit") << true;
        QTest::newRow("Alt+W: the search box") << QStringLiteral("index") << QKeySequence(QStringLiteral("Alt+W"))
                                               << none << 1 << QStringLiteral("SearchEdit") << true;
        QTest::newRow("Alt+B: back") << QStringLiteral("two pages") << QKeySequence(QStringLiteral("Alt+B"))
                                     << QStringLiteral("first") << -1 << none << true;
        QTest::newRow("Alt+Left: back") << QStringLiteral("two pages") << QKeySequence(QStringLiteral("Alt+Left"))
                                        << QStringLiteral("first") << -1 << none << true;
        QTest::newRow("Alt+F: forward") << QStringLiteral("back from two pages") << QKeySequence(QStringLiteral("Alt+F"))
                                        << QStringLiteral("second") << -1 << none << true;
        QTest::newRow("Alt+Right: forward") << QStringLiteral("back from two pages")
                                            << QKeySequence(QStringLiteral("Alt+Right")) << QStringLiteral("second") << -1
                                            << none << true;
        QTest::newRow("Alt+G: go to the topic") << QStringLiteral("index") << QKeySequence(QStringLiteral("Alt+G"))
                                                << QStringLiteral("merge.html") << 1 << none << true;
        // For this setup the file column has a second use: the test selects the row of the
        // contents list that carries this file before it presses Return.
        QTest::newRow("Enter: the topic of the contents") << QStringLiteral("contents list")
                                                          << QKeySequence(Qt::Key_Return)
                                                          << QStringLiteral("cdplayer.html") << 0 << none << true;
        QTest::newRow("Escape: the help goes away") << QStringLiteral("two pages") << QKeySequence(Qt::Key_Escape)
                                                    << none << -1 << none << false;
    }
    void keysReachEveryCommand()
    {
        QFETCH(QString, setup);
        QFETCH(QKeySequence, keys);
        QFETCH(QString, file);
        QFETCH(int, tab);
        QFETCH(QString, focus);
        QFETCH(bool, visible);
        THelpWindow help;
        const QString first = help.FileForContext(100), second = help.FileForContext(180);
        if (setup == QLatin1String("index")) {
            help.ShowSearch(QStringLiteral("merge"));
        } else if (setup.endsWith(QLatin1String("two pages"))) {
            // The ending matches both "two pages" and "back from two pages". Two pages are opened
            // one after the other to build a history; the second setup then steps back once, so
            // that there is a page to go forward to.
            help.ShowContext(100);
            help.ShowContext(180);
            if (setup.startsWith(QLatin1String("back")))
                help.Browser()->backward();
        } else {
            help.ShowContents();
            auto* list = help.findChild<QListWidget*>(QStringLiteral("ContentsList"));
            QVERIFY(list);
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->data(Qt::UserRole).toString() == file)
                    list->setCurrentRow(i);
            // Return has to reach the list itself, so the list gets the focus as if the user had
            // tabbed to it.
            list->setFocus(Qt::TabFocusReason);
        }
        // Shortcuts work only in the active window, so the keys must not be sent before the window
        // has become active.
        QVERIFY(QTest::qWaitForWindowActive(&help));
        // The keys go where the user's go: to the control with the focus.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &help;
        QTest::keySequence(target, keys);
        // A button's key clicks it when it has been let go again.
        const QList<QPushButton*> buttons = help.findChildren<QPushButton*>();
        // The macro keeps the event loop running until no button is held down. Checking at once
        // would look at the window before the click has had its effect. For keys that press no
        // button the condition holds straight away.
        QTRY_VERIFY(std::none_of(buttons.cbegin(), buttons.cend(), [](const QPushButton* b) { return b->isDown(); }));
        // Escape is the only row that expects a hidden window; its page, tab and focus are left
        // unchecked.
        QCOMPARE(help.isVisible(), visible);
        if (file == QLatin1String("contents"))
            file = help.FileForContext(0);
        else if (file == QLatin1String("first"))
            file = first;
        else if (file == QLatin1String("second"))
            file = second;
        if (!file.isEmpty())
            QCOMPARE(help.CurrentFile(), file);
        if (tab >= 0)
            QCOMPARE(help.Tabs()->currentIndex(), tab);
        if (!focus.isEmpty()) {
            // Without a focus widget the next line would go through a null pointer, so this is
            // checked first.
            QVERIFY(QApplication::focusWidget());
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        }
    }

    // A screen reader names the page it is on.
    void pageIsNamedByItsTitle()
    {
        THelpWindow help;
        help.ShowContext(100);
        // The interface is fetched once and asked again after the page has changed, so the name
        // must be worked out from the current page and not fixed when the interface was made.
        QAccessibleInterface* page = QAccessible::queryAccessibleInterface(help.Browser());
        QVERIFY(page);
        QCOMPARE(page->text(QAccessible::Name), help.Browser()->documentTitle());
        QVERIFY(!help.Browser()->documentTitle().isEmpty());
        help.ShowContext(180);
        QCOMPARE(page->text(QAccessible::Name), help.Browser()->documentTitle());
    }

    // A dark desktop that leaves the links their default blue still gets readable links, on
    // the page first shown and on pages opened later, and a light desktop its own link colour.
    void linksReadOnADarkPage()
    {
        const WidgetAudit::TDarkPalette dark;
        // The palette is copied after the dark one is in place, so that just the link colour
        // differs from it. It is set before the help window is made, which covers the page first
        // shown.
        QPalette blueLinks = QApplication::palette();
        blueLinks.setColor(QPalette::Link, Qt::blue);
        QApplication::setPalette(blueLinks);
        THelpWindow help;
        help.ShowContents();
        const QColor base = help.Browser()->palette().color(QPalette::Base);
        QColor link = LinkColour(help.Browser());
        QVERIFY(link.isValid());
        // 4.5 to 1 is the least contrast that WCAG asks of normal text at level AA. Pure blue on
        // black reaches only about 2.4, so a page that kept the default colour would fail.
        QVERIFY2(WidgetAudit::Contrast(link.rgb(), base.rgb()) >= 4.5, qPrintable(link.name()));
        help.ShowContext(100);
        // A page opened later must get the same colour as the first, since each page is loaded as
        // a new document.
        QCOMPARE(LinkColour(help.Browser()), link);

        // The desktop turns light while the help is open: the page follows.
        QPalette light(QColor(0xef, 0xef, 0xef));
        light.setColor(QPalette::Link, QColor(0x20, 0x40, 0xc0));
        QApplication::setPalette(light);
        QCoreApplication::processEvents(); // the windows hear of a new palette by posted events
        // The exact colour is expected here: the adjustment for dark pages must not linger once
        // the desktop's own link colour can be read.
        QCOMPARE(LinkColour(help.Browser()), QColor(0x20, 0x40, 0xc0));
    }

    // Checks how the context is looked up from the focus outwards. The panel and the first edit
    // carry none, so the search climbs to the window and gives 80; the second edit has its own 20,
    // which wins over the window's.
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

        // From here on F1 and ShowHelpContext both end in the shared window, so the checks look at
        // Instance() and not at a local help window.
        THelpWindow::InstallF1Handler();
        QTest::keyClick(grid, Qt::Key_F1);
        QCOMPARE(THelpWindow::Instance()->CurrentFile(), THelpWindow::Instance()->FileForContext(20));
        QVERIFY(THelpWindow::Instance()->isVisible());
        // A Help button asks through the handler.
        ShowHelpContext(80);
        QCOMPARE(THelpWindow::Instance()->CurrentFile(), THelpWindow::Instance()->FileForContext(80));
        // Zero is a valid request and shows the contents page.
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
        // The menu has the window as its parent but lives on the stack. Declared after the window,
        // it is destroyed first and takes itself off the window's children, so it is not deleted
        // twice.
        QMenu menu(&window);
        QAction* open = menu.addAction(QStringLiteral("&Open..."));
        SetHelpContext(open, 110);
        menu.addAction(QStringLiteral("E&xit"));
        // popup returns at once, whereas exec would block here until the menu was closed.
        menu.popup(window.mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        menu.setActiveAction(open);
        // The highlighted item's 110 must win over the 10 of the window behind the menu.
        QCOMPARE(THelpWindow::ContextForF1(), 110);
        QTest::keyClick(&menu, Qt::Key_F1);
        QCOMPARE(THelpWindow::Instance()->CurrentFile(), THelpWindow::Instance()->FileForContext(110));
        // The menu has to close when the help opens, because an open popup grabs the mouse and
        // keyboard and would keep the user from the help window.
        QVERIFY(!menu.isVisible());
    }
};

QTEST_MAIN(THelpWindowTest)
#include "helpwindow_test.moc"
