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
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
const QString HelpRoot = QStringLiteral(":/help/");

QString MetaContent(const QString& html, const QString& name)
{
    const QRegularExpression re(QStringLiteral("<meta\\s+name=\"%1\"\\s+content=\"([^\"]*)\"").arg(name),
                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(html);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString Title(const QString& html)
{
    const QRegularExpression re(QStringLiteral("<title>([^<]*)</title>"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(html);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// Catches F1 anywhere in the program.
class TF1Filter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1
            && watched->isWidgetType()) {
            const int context = THelpWindow::ContextForF1();
            // The menu closes first, as the topic window comes up.
            if (auto* menu = qobject_cast<QMenu*>(watched))
                menu->close();
            THelpWindow::Instance()->ShowContext(context);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

THelpWindow::THelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), FTabs(new QTabWidget), FContentsList(new QListWidget), FSearchEdit(new QLineEdit),
      FKeywordList(new QListWidget), FTopicList(new QListWidget), FBrowser(new QTextBrowser)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Korvander Help"));
    resize(760, 520);

    auto* contentsButton = new QPushButton(QStringLiteral("&Contents"));
    auto* searchButton = new QPushButton(QStringLiteral("&Search"));
    auto* backButton = new QPushButton(QStringLiteral("&Back"));
    auto* forwardButton = new QPushButton(QStringLiteral("&Forward"));
    backButton->setEnabled(false);
    forwardButton->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contentsButton);
    buttons->addWidget(searchButton);
    buttons->addWidget(backButton);
    buttons->addWidget(forwardButton);
    buttons->addStretch();

    FContentsList->setObjectName(QStringLiteral("ContentsList"));
    FSearchEdit->setObjectName(QStringLiteral("SearchEdit"));
    FSearchEdit->setPlaceholderText(QStringLiteral("Type a word"));
    FKeywordList->setObjectName(QStringLiteral("KeywordList"));
    FTopicList->setObjectName(QStringLiteral("TopicList"));
    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    auto* searchLabel = new QLabel(QStringLiteral("Type a &word, or choose one from the list:"));
    searchLabel->setBuddy(FSearchEdit);
    indexLayout->addWidget(searchLabel);
    indexLayout->addWidget(FSearchEdit);
    indexLayout->addWidget(FKeywordList, 2);
    indexLayout->addWidget(new QLabel(QStringLiteral("Topics found:")));
    indexLayout->addWidget(FTopicList, 1);
    auto* goButton = new QPushButton(QStringLiteral("&Go To"));
    indexLayout->addWidget(goButton);
    FTabs->addTab(FContentsList, QStringLiteral("Contents"));
    FTabs->addTab(indexPage, QStringLiteral("Index"));

    FBrowser->setObjectName(QStringLiteral("Browser"));
    FBrowser->setOpenExternalLinks(false);
    FBrowser->setSearchPaths({HelpRoot});

    auto* splitter = new QSplitter;
    splitter->addWidget(FTabs);
    splitter->addWidget(FBrowser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 520});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(splitter, 1);

    LoadTopics();
    for (const TTopic& t : std::as_const(FTopics)) {
        if (t.Context == 0)
            continue;
        auto* item = new QListWidgetItem(t.Title, FContentsList);
        item->setData(Qt::UserRole, t.File);
    }
    FContentsList->sortItems();
    SearchChanged(QString());

    connect(contentsButton, &QPushButton::clicked, this, &THelpWindow::ShowContents);
    connect(searchButton, &QPushButton::clicked, this, [this] { ShowSearch(FSearchEdit->text()); });
    connect(backButton, &QPushButton::clicked, FBrowser, &QTextBrowser::backward);
    connect(forwardButton, &QPushButton::clicked, FBrowser, &QTextBrowser::forward);
    connect(FBrowser, &QTextBrowser::backwardAvailable, backButton, &QPushButton::setEnabled);
    connect(FBrowser, &QTextBrowser::forwardAvailable, forwardButton, &QPushButton::setEnabled);
    connect(FContentsList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { OpenFile(item->data(Qt::UserRole).toString()); });
    connect(FContentsList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { OpenFile(item->data(Qt::UserRole).toString()); });
    connect(FSearchEdit, &QLineEdit::textChanged, this, &THelpWindow::SearchChanged);
    connect(FSearchEdit, &QLineEdit::returnPressed, this, &THelpWindow::OpenChosenTopic);
    connect(FKeywordList, &QListWidget::currentRowChanged, this, &THelpWindow::KeywordChosen);
    connect(FKeywordList, &QListWidget::itemActivated, this, &THelpWindow::OpenChosenTopic);
    connect(FTopicList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { OpenFile(item->data(Qt::UserRole).toString()); });
    connect(goButton, &QPushButton::clicked, this, &THelpWindow::OpenChosenTopic);
}

THelpWindow* THelpWindow::Instance()
{
    static QPointer<THelpWindow> window;
    if (!window) {
        window = new THelpWindow;
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        // Goes with the application, never before it.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, window.data(), &QObject::deleteLater);
    }
    return window;
}

void THelpWindow::LoadTopics()
{
    const QStringList files = QDir(HelpRoot).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        QFile f(HelpRoot + file);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString html = QString::fromUtf8(f.readAll());
        TTopic topic;
        topic.File = file;
        topic.Title = Title(html);
        topic.Context = MetaContent(html, QStringLiteral("helpcontext")).toInt();
        const QStringList words = MetaContent(html, QStringLiteral("keywords")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString& w : words)
            topic.Keywords.append(w.trimmed());
        FTopics.append(topic);
    }
}

QString THelpWindow::FileForContext(int context) const
{
    for (const TTopic& t : FTopics) {
        if (t.Context == context)
            return t.File;
    }
    return QString();
}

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
        if (t.Keywords.contains(keyword, Qt::CaseInsensitive))
            files.append(t.File);
    }
    return files;
}

QString THelpWindow::CurrentFile() const
{
    return FBrowser->source().fileName();
}

void THelpWindow::OpenFile(const QString& file)
{
    if (file.isEmpty())
        return;
    FBrowser->setSource(QUrl(QStringLiteral("qrc") + HelpRoot + file));
}

void THelpWindow::Present()
{
    if (!FPlaced) {
        // Left to the window manager, a window this large can land partly off the screen.
        FPlaced = true;
        const QWidget* active = QApplication::activeWindow();
        const QScreen* screen = active ? active->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            const QRect avail = screen->availableGeometry();
            resize(size().boundedTo(avail.size() - QSize(16, 48)));
            move(avail.center() - QPoint(width() / 2, height() / 2));
        }
    }
    show();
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
    SearchChanged(key);
    if (CurrentFile().isEmpty())
        OpenFile(FileForContext(0));
    Present();
    FSearchEdit->setFocus();
    FSearchEdit->selectAll();
}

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
    FKeywordList->setCurrentRow(row);
    if (row >= 0)
        FKeywordList->scrollToItem(FKeywordList->item(row), QAbstractItemView::PositionAtTop);
    KeywordChosen();
}

void THelpWindow::KeywordChosen()
{
    FTopicList->clear();
    const QListWidgetItem* item = FKeywordList->currentItem();
    if (!item || FKeywordList->currentRow() < 0)
        return;
    for (const QString& file : FilesForKeyword(item->text())) {
        for (const TTopic& t : std::as_const(FTopics)) {
            if (t.File == file) {
                auto* topic = new QListWidgetItem(t.Title, FTopicList);
                topic->setData(Qt::UserRole, t.File);
            }
        }
    }
    FTopicList->setCurrentRow(0);
}

void THelpWindow::OpenChosenTopic()
{
    if (const QListWidgetItem* item = FTopicList->currentItem())
        OpenFile(item->data(Qt::UserRole).toString());
}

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
    if (filter)
        return;
    filter = new TF1Filter(qApp);
    qApp->installEventFilter(filter);
    SetHelpHandler([](int context) {
        if (context == 0)
            THelpWindow::Instance()->ShowContents();
        else
            THelpWindow::Instance()->ShowContext(context);
    });
}
