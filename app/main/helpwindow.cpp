// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpwindow.h"

#include "helpcontext.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// Reads the HTML pages built in under ":/help/" once, as the window is constructed, and serves
// contents list, keyword index, full-text search and F1 from that one table. The ways in from
// outside, ShowContents, ShowSearch and ShowContext, pick a page, hand its name to OpenFile and
// bring the window up through Present. Typing goes through SearchChanged, which chooses a keyword
// row, and then KeywordChosen, which fills the list of topics found; OpenTopicItem opens one and
// marks the typed words. FTopics and FWords run in step by index and are not changed after
// loading, so the topics must be loaded before any list is filled. One shared window is made on
// first use and is only hidden by closing.
const QString HelpRoot = QStringLiteral(":/help/");

// The pattern wants name before content, both in double quotes, with nothing but white space
// between them. The name goes into the pattern as it is, so it must hold no characters special to
// regular expressions. A page without the tag gives an empty string, which LoadTopics turns into
// context 0 or no keywords.
QString MetaContent(const QString& html, const QString& name)
{
    const QRegularExpression re(QStringLiteral("<meta\\s+name=\"%1\"\\s+content=\"([^\"]*)\"").arg(name),
                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(html);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Takes the first title element and trims it; a page without one gets an empty title and so an
// empty line in the lists.
QString Title(const QString& html)
{
    const QRegularExpression re(QStringLiteral("<title>([^<]*)</title>"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(html);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// The words of a text in small letters, in their order: runs of letters and digits.
QStringList WordsOf(const QString& text)
{
    // Pages, titles and typed text must all be split by this one rule, or the search would compare
    // unlike pieces. "Re-scan 2nd CD" gives "re", "scan", "2nd", "cd": a hyphen divides words and
    // digits stay with their letters.
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+"));
    QStringList words;
    for (auto it = word.globalMatch(text); it.hasNext();)
        words.append(it.next().captured(0).toLower());
    return words;
}

// Relative luminance of an sRGB colour: each channel is first made linear, then weighted by how
// bright the eye sees it. Black gives 0 and white 1; a channel value of 0.5 counts as only about
// 0.21.
double Luminance(const QColor& c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// 1 for the same colours, 21 for black on white.
double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter; the 0.05 also
    // keeps the division from a zero when one colour is black.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The item role that carries the word to show marked when a topic is opened.
constexpr int HighlightRole = Qt::UserRole + 1;

// A ring in the desktop's highlight colour around the page while it has the focus: the
// styles draw none for a text view, and a keyboard user must see where the arrow keys go.
class TFocusRing : public QWidget {
public:
    explicit TFocusRing(QWidget* inner)
        : FInner(inner)
    {
        auto* layout = new QVBoxLayout(this);
        // These two pixels are the ring: paintEvent fills the whole widget and the inner one
        // covers all but this margin.
        layout->setContentsMargins(2, 2, 2, 2);
        // The layout makes inner a child of the ring, so inner lives no longer than the ring does.
        layout->addWidget(inner);
        inner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only asks for a repaint; paintEvent looks up the focus itself when it runs. The event is
        // passed on, so the page still gets it.
        if (watched == FInner && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            update();
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent*) override
    {
        if (FInner->hasFocus())
            QPainter(this).fillRect(rect(), palette().color(QPalette::Highlight));
    }

private:
    QWidget* FInner;
};

// Catches F1 anywhere in the program.
class TF1Filter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // As a filter on the application this sees the events of every object. A key press reaches
        // the native window object before the widget, and the widget test lets that first delivery
        // pass, so the menu check below gets to see a real widget. Modifier keys are not looked
        // at.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1
            && watched->isWidgetType()) {
            // Must be asked before the menu closes, because the answer depends on the open popup
            // and its highlighted item.
            const int context = THelpWindow::ContextForF1();
            // The menu closes first, as the topic window comes up.
            if (auto* menu = qobject_cast<QMenu*>(watched))
                menu->close();
            THelpWindow::Instance()->ShowContext(context);
            // Consumes the key, so the control that had the focus does not act on F1 as well.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

// The controls are created without a parent; the tabs, layouts and splitter adopt them as they are
// added. Signals are connected only after the lists are filled, so filling them sets off no
// handlers.
THelpWindow::THelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), FTabs(new QTabWidget), FContentsList(new QListWidget), FSearchEdit(new QLineEdit),
      FKeywordList(new QListWidget), FTopicList(new QListWidget), FBrowser(new QTextBrowser)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Korvander Help"));
    resize(900, 640);

    auto* contentsButton = new QPushButton(tr("&Contents"));
    contentsButton->setObjectName(QStringLiteral("ContentsButton"));
    auto* searchButton = new QPushButton(tr("&Search"));
    searchButton->setObjectName(QStringLiteral("SearchButton"));
    auto* backButton = new QPushButton(tr("&Back"));
    backButton->setObjectName(QStringLiteral("BackButton"));
    auto* forwardButton = new QPushButton(tr("&Forward"));
    forwardButton->setObjectName(QStringLiteral("ForwardButton"));
    // Both start disabled and follow the browser's history through the backwardAvailable and
    // forwardAvailable signals.
    backButton->setEnabled(false);
    forwardButton->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contentsButton);
    buttons->addWidget(searchButton);
    buttons->addWidget(backButton);
    buttons->addWidget(forwardButton);
    buttons->addStretch();

    FContentsList->setObjectName(QStringLiteral("ContentsList"));
    FContentsList->setAccessibleName(tr("Contents"));
    FContentsList->setAccessibleDescription(tr("The topics of the help; Enter opens the one chosen."));
    FSearchEdit->setObjectName(QStringLiteral("SearchEdit"));
    FSearchEdit->setPlaceholderText(tr("Type a word"));
    FKeywordList->setObjectName(QStringLiteral("KeywordList"));
    FKeywordList->setAccessibleName(tr("Index"));
    FKeywordList->setAccessibleDescription(
        tr("The keywords of the help; the topics of the one chosen are listed below."));
    FTopicList->setObjectName(QStringLiteral("TopicList"));
    FTopicList->setAccessibleName(tr("Topics found"));
    FTopicList->setAccessibleDescription(tr("Enter opens the topic chosen."));
    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    auto* searchLabel = new QLabel(tr("Type a &word, or choose one from the list:"));
    searchLabel->setBuddy(FSearchEdit);
    indexLayout->addWidget(searchLabel);
    indexLayout->addWidget(FSearchEdit);
    indexLayout->addWidget(FKeywordList, 2);
    auto* topicsLabel = new QLabel(tr("Topics found:"));
    topicsLabel->setBuddy(FTopicList);
    indexLayout->addWidget(topicsLabel);
    indexLayout->addWidget(FTopicList, 1);
    auto* goButton = new QPushButton(tr("&Go To"));
    goButton->setObjectName(QStringLiteral("GoButton"));
    indexLayout->addWidget(goButton);
    FTabs->addTab(FContentsList, tr("Contents"));
    FTabs->addTab(indexPage, tr("Index"));
    FTabs->setAccessibleName(tr("Help topics"));

    FBrowser->setObjectName(QStringLiteral("Browser"));
    FBrowser->setAccessibleName(tr("Help page"));
    FBrowser->setOpenExternalLinks(false);
    // Lets links and pictures that a page names by bare file name be found in the help folder.
    FBrowser->setSearchPaths({HelpRoot});

    auto* splitter = new QSplitter;
    splitter->addWidget(FTabs);
    splitter->addWidget(new TFocusRing(FBrowser));
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 520});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(splitter, 1);

    LoadTopics();
    // The list follows the contents page; pages it does not name come after, by title.
    QStringList order;
    // Context 0 marks the contents page. When several pages have context 0, the first by file name
    // is taken.
    const QString contents = FileForContext(0);
    for (const TTopic& t : std::as_const(FTopics)) {
        if (t.File != contents)
            continue;
        QFile f(HelpRoot + t.File);
        if (f.open(QIODevice::ReadOnly)) {
            // Stops at "#", so a link to "a.html#top" counts as "a.html", and a link within the
            // page itself, "#top", does not match. The first mention of a file fixes its place.
            static const QRegularExpression href(QStringLiteral("href=\"([^\"#]+)"));
            for (auto it = href.globalMatch(QString::fromUtf8(f.readAll())); it.hasNext();) {
                const QString file = it.next().captured(1);
                if (!order.contains(file))
                    order.append(file);
            }
        }
    }
    // Pointers into FTopics, good only while that list is not changed; they are used up within
    // this constructor. Pages of context 0 are left out of the list.
    QList<const TTopic*> listed;
    for (const TTopic& t : std::as_const(FTopics)) {
        if (t.Context != 0)
            listed.append(&t);
    }
    std::stable_sort(listed.begin(), listed.end(), [&order](const TTopic* a, const TTopic* b) {
        const qsizetype ia = order.indexOf(a->File), ib = order.indexOf(b->File);
        // indexOf gives -1 for a page the contents do not link to, and that is read as the
        // position after the last. With three links, a page linked second sorts as 1 and an
        // unlinked one as 3. Two unlinked pages both have -1 and fall through to the titles.
        if (ia != ib)
            return (ia < 0 ? order.size() : ia) < (ib < 0 ? order.size() : ib);
        return QString::compare(a->Title, b->Title, Qt::CaseInsensitive) < 0;
    });
    for (const TTopic* t : std::as_const(listed)) {
        auto* item = new QListWidgetItem(t->Title, FContentsList);
        item->setData(Qt::UserRole, t->File);
    }
    // Fills the keyword list for the first time, with no row chosen and no topics found.
    SearchChanged(QString());

    connect(contentsButton, &QPushButton::clicked, this, &THelpWindow::ShowContents);
    // Passes on the text already typed, so that the button does not empty the search box.
    connect(searchButton, &QPushButton::clicked, this, [this] { ShowSearch(FSearchEdit->text()); });
    connect(backButton, &QPushButton::clicked, FBrowser, &QTextBrowser::backward);
    connect(forwardButton, &QPushButton::clicked, FBrowser, &QTextBrowser::forward);
    connect(FBrowser, &QTextBrowser::backwardAvailable, backButton, &QPushButton::setEnabled);
    connect(FBrowser, &QTextBrowser::forwardAvailable, forwardButton, &QPushButton::setEnabled);
    connect(FContentsList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { OpenFile(item->data(Qt::UserRole).toString()); });
    // A click opens the topic too, since in some styles activating an item takes Enter or a double
    // click.
    connect(FContentsList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { OpenFile(item->data(Qt::UserRole).toString()); });
    connect(FSearchEdit, &QLineEdit::textChanged, this, &THelpWindow::SearchChanged);
    connect(FSearchEdit, &QLineEdit::returnPressed, this, &THelpWindow::OpenChosenTopic);
    // Moving through the keywords with mouse or arrow keys refills the topics below without
    // touching the typed text.
    connect(FKeywordList, &QListWidget::currentRowChanged, this, &THelpWindow::KeywordChosen);
    connect(FKeywordList, &QListWidget::itemActivated, this, &THelpWindow::OpenChosenTopic);
    connect(FTopicList, &QListWidget::itemActivated, this, &THelpWindow::OpenTopicItem);
    connect(FTopicList, &QListWidget::itemClicked, this, &THelpWindow::OpenTopicItem);
    connect(goButton, &QPushButton::clicked, this, &THelpWindow::OpenChosenTopic);
    // A screen reader names the page by its title.
    connect(FBrowser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = FBrowser->documentTitle();
        FBrowser->setAccessibleName(title.isEmpty() ? tr("Help page") : title);
    });

    // Back and forward as in every browser, whichever control has the focus; Escape puts the
    // help away.
    auto* back = new QShortcut(QKeySequence::Back, this);
    connect(back, &QShortcut::activated, FBrowser, &QTextBrowser::backward);
    auto* forward = new QShortcut(QKeySequence::Forward, this);
    connect(forward, &QShortcut::activated, FBrowser, &QTextBrowser::forward);
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    // No page is open yet, so this only sets the style sheet; the first page is then read with the
    // right link colour.
    KeepLinksReadable();
}

void THelpWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        KeepLinksReadable();
}

void THelpWindow::KeepLinksReadable()
{
    // The page takes its links' colour from the style sheet, not from the browser's palette:
    // the page's HTML fixes the desktop's link colour as it is read. A desktop palette that
    // makes the page dark but leaves the links their default blue would hide every link, so
    // such a colour is lightened (or, on a light page, darkened) until it reads.
    const QPalette pal = palette();
    QColor link = pal.color(QPalette::Link);
    const QColor base = pal.color(QPalette::Base);
    // Blue (0, 0, 255) on white has a contrast of about 8.6 and stays; on black it has about 2.4
    // and is lightened by steps of 130 percent until it reaches 4.5. The limit of eight steps ends
    // the loop for colours that never get there, such as a black link, which lightening leaves
    // black.
    for (int i = 0; i < 8 && Contrast(link, base) < 4.5; ++i)
        link = Luminance(base) < 0.5 ? link.lighter(130) : link.darker(130);
    const QString sheet = QStringLiteral("a { color: %1; }").arg(link.name());
    // Without this return each palette change would read the page again, even when the link colour
    // came out the same.
    if (FBrowser->document()->defaultStyleSheet() == sheet)
        return;
    FBrowser->document()->setDefaultStyleSheet(sheet);
    // A default style sheet works only on HTML read after it is set, so a page already showing has
    // to be loaded again.
    if (!FBrowser->source().isEmpty())
        FBrowser->reload();
}

namespace {
QPointer<THelpWindow>& TheHelpWindow()
{
    // The guarded pointer turns null when the window is destroyed, so no caller gets a dead
    // window; Instance would then build a new one.
    static QPointer<THelpWindow> window;
    return window;
}
} // namespace

THelpWindow* THelpWindow::Instance()
{
    QPointer<THelpWindow>& window = TheHelpWindow();
    if (!window) {
        window = new THelpWindow;
        // Closing only hides the window, so its page history, search text and place on the screen
        // are there the next time.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        // Goes with the application, never before it.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, window.data(), &QObject::deleteLater);
    }
    return window;
}

void THelpWindow::CloseIfOpen()
{
    // Asks the pointer and not Instance, which would build the whole window just to close it.
    if (THelpWindow* window = TheHelpWindow())
        window->close();
}

// Each page is read once and kept in memory. The folder is listed by name, and that order decides
// between duplicates and ties in the lookups below.
void THelpWindow::LoadTopics()
{
    const QStringList files = QDir(HelpRoot).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        QFile f(HelpRoot + file);
        // Skips the page before either list is touched, so FTopics and FWords keep the same
        // indexes.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString html = QString::fromUtf8(f.readAll());
        TTopic topic;
        topic.File = file;
        topic.Title = Title(html);
        // A missing or unreadable number gives 0, which makes the page a candidate for the
        // contents page and keeps it out of the contents list.
        topic.Context = MetaContent(html, QStringLiteral("helpcontext")).toInt();
        // "album; track;;disc" gives "album", "track" and "disc": the empty part is dropped and
        // the blanks are trimmed below.
        const QStringList words = MetaContent(html, QStringLiteral("keywords")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString& w : words)
            topic.Keywords.append(w.trimmed());
        // The title is put in front because it belongs to the page's head and is not part of the
        // plain text; this way a word that stands only in the title is still found.
        topic.Text = topic.Title + QLatin1Char('\n') + QTextDocumentFragment::fromHtml(html).toPlainText();
        FTopics.append(topic);
        FWords.append(WordsOf(topic.Text));
    }
}

// When two pages share a number, the first by file name wins.
QString THelpWindow::FileForContext(int context) const
{
    for (const TTopic& t : FTopics) {
        if (t.Context == context)
            return t.File;
    }
    return QString();
}

// Of spellings that differ only in case, such as "Album" and "album", the one met first in
// file-name order is kept. FilesForKeyword ignores case too, so the one entry still leads to the
// pages of both.
QStringList THelpWindow::Keywords() const
{
    QStringList words;
    for (const TTopic& t : FTopics) {
        for (const QString& w : t.Keywords) {
            if (!words.contains(w, Qt::CaseInsensitive))
                words.append(w);
        }
    }
    std::sort(words.begin(), words.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    return words;
}

QStringList THelpWindow::FilesForKeyword(const QString& keyword) const
{
    QStringList files;
    for (const TTopic& t : FTopics) {
        // The whole keyword has to match here; matching by its beginning is done in SearchChanged
        // and FilesForText.
        if (t.Keywords.contains(keyword, Qt::CaseInsensitive))
            files.append(t.File);
    }
    return files;
}

QStringList THelpWindow::FilesForText(const QString& text) const
{
    const QStringList wanted = WordsOf(text);
    // Text without letters or digits, such as "--", has no words. Going on would make every page a
    // hit, as no word could fail.
    if (wanted.isEmpty())
        return {};
    struct THit {
        qsizetype Topic;
        qsizetype Count;
    };
    QList<THit> hits;
    for (qsizetype i = 0; i < FTopics.size(); ++i) {
        qsizetype total = 0;
        bool all = true;
        for (const QString& w : wanted) {
            // Counts the page words that begin with w. For "alb edit", a page with "album",
            // "albums" and "editing" gets 2 + 1 = 3; a page that lacks either word is dropped
            // altogether.
            const qsizetype n = std::count_if(FWords[i].cbegin(), FWords[i].cend(),
                                              [&w](const QString& pageWord) { return pageWord.startsWith(w); });
            if (n == 0) {
                all = false;
                break;
            }
            total += n;
        }
        if (!all)
            continue;
        // A page whose title names every word comes before pages that only mention it.
        const QStringList titleWords = WordsOf(FTopics[i].Title);
        const bool inTitle = std::all_of(wanted.cbegin(), wanted.cend(), [&titleWords](const QString& w) {
            return std::any_of(titleWords.cbegin(), titleWords.cend(),
                               [&w](const QString& t) { return t.startsWith(w); });
        });
        // The added 100000 lifts title hits above the others as long as plain counts stay below
        // it: the page with 3 becomes 100003 if its title is "Album editing". Among title hits the
        // count still decides.
        hits.append({i, total + (inTitle ? 100000 : 0)});
    }
    // Stable, so pages with equal counts stay in file-name order.
    std::stable_sort(hits.begin(), hits.end(), [](const THit& a, const THit& b) { return a.Count > b.Count; });
    QStringList files;
    for (const THit& h : std::as_const(hits))
        files.append(FTopics[h.Topic].File);
    return files;
}

QString THelpWindow::CurrentFile() const
{
    // Only the last part of the address, so it compares directly with TTopic::File.
    return FBrowser->source().fileName();
}

void THelpWindow::OpenFile(const QString& file)
{
    // An unknown context yields an empty name; the page on display then stays as it is.
    if (file.isEmpty())
        return;
    // HelpRoot begins with a colon, so "qrc" in front makes a full address such as
    // "qrc:/help/mainwindow.html".
    FBrowser->setSource(QUrl(QStringLiteral("qrc") + HelpRoot + file));
}

void THelpWindow::Present()
{
    // Done the first time only; later calls leave the window where the user has put it.
    if (!FPlaced) {
        // Left to the window manager, a window this large can land partly off the screen.
        FPlaced = true;
        const QWidget* active = QApplication::activeWindow();
        // Comes up on the screen the user is working on; the primary screen serves when no window
        // of the program is active.
        const QScreen* screen = active ? active->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            const QRect avail = screen->availableGeometry();
            // On a free area of 1024 by 600 at the origin, the 900 by 640 window becomes 900 by
            // 552, and the next line moves it to (61, 23).
            resize(size().boundedTo(avail.size() - QSize(16, 48)));
            move(avail.center() - QPoint(width() / 2, height() / 2));
        }
    }
    show();
    // show alone does not bring back a minimized window.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void THelpWindow::ShowContents()
{
    OpenFile(FileForContext(0));
    FTabs->setCurrentIndex(0);
    Present();
}

void THelpWindow::ShowSearch(const QString& key)
{
    FTabs->setCurrentIndex(1);
    FSearchEdit->setText(key);
    // setText signals a change only when the text differs. With the same text, as from the Search
    // button, this call brings the keyword list back to what is typed after the user has moved
    // elsewhere in it.
    SearchChanged(key);
    // Avoids an empty page beside the index when the help is first opened through the search.
    if (CurrentFile().isEmpty())
        OpenFile(FileForContext(0));
    Present();
    FSearchEdit->setFocus();
    // With all of it selected, the next key typed replaces the old text.
    FSearchEdit->selectAll();
}

// Leaves the tab as it is when the page is found. Context 0 with a contents page therefore opens
// that page without switching to the Contents tab, unlike ShowContents.
void THelpWindow::ShowContext(int context)
{
    const QString file = FileForContext(context);
    if (file.isEmpty()) {
        ShowContents();
        return;
    }
    OpenFile(file);
    Present();
}

void THelpWindow::SearchChanged(const QString& text)
{
    // The whole index stays listed; the search selects the first word that begins with the text.
    if (FKeywordList->count() == 0)
        FKeywordList->addItems(Keywords());
    const QString key = text.trimmed();
    int row = key.isEmpty() ? -1 : 0;
    if (!key.isEmpty()) {
        row = -1;
        for (int i = 0; i < FKeywordList->count(); ++i) {
            if (FKeywordList->item(i)->text().startsWith(key, Qt::CaseInsensitive)) {
                row = i;
                break;
            }
        }
    }
    // With "Album", "Backup" and "Print" listed, "ba" chooses row 1, while "zz" or an empty box
    // gives -1, which leaves no keyword chosen.
    FKeywordList->setCurrentRow(row);
    if (row >= 0)
        FKeywordList->scrollToItem(FKeywordList->item(row), QAbstractItemView::PositionAtTop);
    // Called even though a change of row signals it too: typing on from "al" to "alb" may keep the
    // row, yet the text search has to run again.
    KeywordChosen();
}

void THelpWindow::KeywordChosen()
{
    const QListWidgetItem* item = FKeywordList->currentRow() >= 0 ? FKeywordList->currentItem() : nullptr;
    QStringList files;
    if (item)
        files = FilesForKeyword(item->text());
    // The typed words are also looked for in the pages' text, unless the user has since
    // chosen a keyword that has nothing to do with them.
    const QString key = FSearchEdit->text().trimmed();
    // With "alb" typed, the row "Album" or no row at all lets the text search add its pages; once
    // the user moves to "Print", only that keyword's pages are shown, without marking. Nothing
    // typed also means keyword pages only.
    const bool typedOwnsList = !key.isEmpty() && (!item || item->text().startsWith(key, Qt::CaseInsensitive));
    if (typedOwnsList) {
        for (const QString& file : FilesForText(key)) {
            // Keyword pages come first; a page found both ways is listed once, in its keyword
            // place.
            if (!files.contains(file))
                files.append(file);
        }
    }
    FTopicList->clear();
    const QStringList wanted = WordsOf(key);
    for (qsizetype i = 0; i < files.size(); ++i) {
        for (const TTopic& t : std::as_const(FTopics)) {
            if (t.File != files[i])
                continue;
            auto* topic = new QListWidgetItem(t.Title, FTopicList);
            topic->setData(Qt::UserRole, t.File);
            // The key is stored with the item because the search box may say something else by the
            // time the topic is opened.
            if (typedOwnsList && !wanted.isEmpty())
                topic->setData(HighlightRole, key);
        }
    }
    // The first topic is chosen at once, so Return in the search box opens it without a detour
    // through the list.
    FTopicList->setCurrentRow(FTopicList->count() > 0 ? 0 : -1);
}

void THelpWindow::OpenTopicItem(const QListWidgetItem* item)
{
    if (!item)
        return;
    OpenFile(item->data(Qt::UserRole).toString());
    // A page found by what was typed shows where it stands: the whole text, else its first word.
    const QString typed = item->data(HighlightRole).toString();
    // Typing "album edit" first looks for exactly that run of characters; if the page has the two
    // words apart, "album" is marked instead. Items without the role give an empty text and mark
    // nothing.
    if (!typed.isEmpty() && !FBrowser->find(typed)) {
        const QStringList words = WordsOf(typed);
        if (!words.isEmpty())
            FBrowser->find(words.first());
    }
}

void THelpWindow::OpenChosenTopic()
{
    // With no topics found there is no current item, and OpenTopicItem returns at once.
    OpenTopicItem(FTopicList->currentItem());
}

// Goes from the most particular to the most general, taking the first context that is not 0. A
// highlighted menu item without a context of its own falls through to the focused control.
int THelpWindow::ContextForF1()
{
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        if (const QAction* action = menu->activeAction()) {
            if (const int context = OwnHelpContext(action))
                return context;
        }
    }
    if (const int context = HelpContextOf(QApplication::focusWidget()))
        return context;
    return HelpContextOf(QApplication::activeWindow());
}

void THelpWindow::InstallF1Handler()
{
    static TF1Filter* filter = nullptr;
    // Later calls do nothing, so the application gets one filter. The first call needs the
    // application object to exist, as it becomes the filter's parent.
    if (filter)
        return;
    filter = new TF1Filter(qApp);
    qApp->installEventFilter(filter);
    // Requests for help made through the help handler reach the same window as F1; here context 0
    // also turns to the Contents tab.
    SetHelpHandler([](int context) {
        if (context == 0)
            THelpWindow::Instance()->ShowContents();
        else
            THelpWindow::Instance()->ShowContext(context);
    });
}
