// SPDX-License-Identifier: GPL-3.0-or-later
// The program in another language: the desktop's language read as gettext reads it, the
// translation found where the program looks for it, Qt's own texts with it, and the main
// window's menus and tool bar in German with no English left and with usable access keys.
#include "aboutbox.h"
#include "association.h"
#include "backgroundbitmapdlg.h"
#include "canceldialog.h"
#include "cassetteinsert.h"
#include "cddevicedialog.h"
#include "cdplayer.h"
#include "colornotice.h"
#include "databasefielddlg.h"
#include "finder.h"
#include "formparts.h"
#include "helpwindow.h"
#include "recordsidewindow.h"
#include "sideoutputs.h"
#include "korvanderform.h"
#include "translations.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {
// What the user reads of one menu entry or tool button.
struct TShown {
    QString Text;
    QString Status;
    QString Tip;
    QKeySequence Shortcut;
};
// A menu's entries, and the menu bar's titles as one menu: the groups whose access keys must
// differ from each other.
struct TMenuTexts {
    QMap<QString, TShown> Shown;    // by "menu/entry", or the tool button's name
    QMap<QString, QStringList> Menus; // entry texts by menu, the bar's titles under "MenuBar"
};

void CollectMenu(QMenu* menu, const QString& name, TMenuTexts& texts)
{
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        const QString place = name + QLatin1Char('/') + (a->objectName().isEmpty() ? a->text() : a->objectName());
        texts.Shown.insert(place, {a->text(), a->statusTip(), a->toolTip(), a->shortcut()});
        texts.Menus[name].append(a->text());
        if (a->menu())
            CollectMenu(a->menu(), a->menu()->objectName(), texts);
    }
}

TMenuTexts MainWindowTexts(TKorvanderForm& form)
{
    TMenuTexts texts;
    for (QAction* title : form.menuBar()->actions()) {
        if (!title->menu())
            continue;
        const QString name = title->menu()->objectName();
        texts.Shown.insert(name, {title->text(), title->statusTip(), QString(), QKeySequence()});
        texts.Menus[QStringLiteral("MenuBar")].append(title->text());
        CollectMenu(title->menu(), name, texts);
    }
    const auto* bar = form.findChild<QFrame*>(QStringLiteral("SpeedBar"));
    if (bar) {
        for (const QToolButton* b : bar->findChildren<QToolButton*>())
            texts.Shown.insert(b->objectName(), {b->text(), b->statusTip(), b->toolTip(), QKeySequence()});
    }
    return texts;
}

// The letter after a single "&" ("&&" is an "&"), empty for none.
QString AccessKey(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != u'&')
            continue;
        if (text.at(i + 1) != u'&')
            return text.mid(i + 1, 1).toLower();
        ++i;
    }
    return QString();
}

QStringList Words(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("\\p{L}+"));
    QStringList words;
    QString plain = text;
    plain.remove(QLatin1Char('&'));
    for (const QRegularExpressionMatch& m : word.globalMatch(plain))
        words.append(m.captured().toLower());
    return words;
}

// Where a widget is in its window: the object names (or class and place) from the window down.
QString PlaceOf(const QWidget* w, const QWidget* window)
{
    QStringList parts;
    for (const QObject* o = w; o && o != window; o = o->parent()) {
        QString part = o->objectName();
        if (part.isEmpty() && o->parent()) {
            // Its place among the siblings of its class: Qt may add children of its own.
            int index = 0;
            for (const QObject* sibling : o->parent()->children()) {
                if (sibling == o)
                    break;
                if (qstrcmp(sibling->metaObject()->className(), o->metaObject()->className()) == 0)
                    ++index;
            }
            part = QString::fromLatin1(o->metaObject()->className()) + QLatin1Char('#') + QString::number(index);
        }
        parts.prepend(part);
    }
    return window->objectName() + QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

// Where a command is: its name, or its owner's place and its own place among the owner's.
QString ActionPlace(const QAction* a, const QWidget* window)
{
    const QObject* owner = a->parent();
    QString place = QString::fromLatin1(owner->metaObject()->className()) + QLatin1Char(':') + owner->objectName();
    if (const auto* w = qobject_cast<const QWidget*>(owner))
        place = w == window ? window->objectName() : PlaceOf(w, window);
    return place + QLatin1Char('/')
        + (a->objectName().isEmpty() ? QString::number(owner->children().indexOf(const_cast<QAction*>(a)))
                                     : a->objectName());
}

// Each text of a window laid out to the pixel, by place, with whether the room its control
// has is room enough: a label or button as wide as its text needs, each line of a text
// that does not wrap as wide as the text area.
QMap<QString, std::pair<QString, bool>> TextRoom(QWidget* window)
{
    QMap<QString, std::pair<QString, bool>> room;
    window->show();
    QCoreApplication::processEvents();
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            if (!label->text().isEmpty() && !label->wordWrap() && label->pixmap().isNull())
                room.insert(PlaceOf(w, window), {label->text(), label->sizeHint().width() <= label->width()});
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            if (!button->text().isEmpty())
                room.insert(PlaceOf(w, window), {button->text(), button->sizeHint().width() <= button->width()});
        } else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w)) {
            if (memo->lineWrapMode() == QPlainTextEdit::NoWrap) {
                const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
                for (qsizetype i = 0; i < lines.size(); ++i)
                    room.insert(PlaceOf(w, window) + QLatin1Char(':') + QString::number(i),
                                {lines.at(i), memo->fontMetrics().horizontalAdvance(lines.at(i))
                                                  <= memo->viewport()->width() - 2 * memo->document()->documentMargin()});
            }
        }
    }
    window->hide();
    return room;
}

// Words a German text may share with the English ones: names, and words both languages have.
// Single letters are the keys of short cuts ("Strg+N").
const QSet<QString> SharedWords = {QStringLiteral("album"),  QStringLiteral("cd"),        QStringLiteral("rom"),
                                   QStringLiteral("player"), QStringLiteral("korvander"), QStringLiteral("dbase"),
                                   QStringLiteral("cue"),    QStringLiteral("in"),        QStringLiteral("system"),
                                   QStringLiteral("format"), QStringLiteral("text")};
// Whole entries that read the same in German.
const QSet<QString> SameInGerman = {QStringLiteral("A&lbum")};
} // namespace

class TTranslationsTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> FDir;

    static TMenuTexts FormTexts()
    {
        TKorvanderForm form{QString()};
        if (form.LibraryFailed())
            return {};
        return MainWindowTexts(form);
    }

    // Hands each of the program's windows and dialogs to look.
    static void ForEachWindow(const std::function<void(QWidget*)>& look)
    {
        TKorvanderForm form{QString()};
        TDatabaseFieldDlg fields;
        form.SetFieldDialog(&fields);
        TCassetteInsert insert;
        TCDPlayer player;
        TBackgroundBitmapDlg background;
        TAboutBox about(nullptr);
        TCDDeviceDialog device;
        TColorNotice notice;
        TCancelDialog cancel;
        THelpWindow help;
        const std::unique_ptr<TSideOutputs> outputs = TSideOutputs::System();
        TRecordSideWindow recording(outputs.get());
        const QList<QWidget*> windows = {&form,   FormParts::Finder(&form)->FindDialog(), &fields, &insert, &player,
                                         &background, &about, &device, &notice, &cancel, &help, &recording};
        for (QWidget* w : windows)
            look(w);
    }
    // The groups of entries whose access keys must differ: each window's labels, buttons, group
    // boxes, tabs and menu bar titles (Alt and the key reaches them all), and each menu.
    // Entries in the order of their places, by group.
    static QMap<QString, QStringList> WindowsAccessGroups()
    {
        QMap<QString, QStringList> groups;
        ForEachWindow([&groups](QWidget* window) {
            window->show();
            QCoreApplication::processEvents();
            QMap<QString, QString> own;
            for (const QWidget* w : window->findChildren<QWidget*>()) {
                if (!w->isVisibleTo(window))
                    continue;
                if (const auto* label = qobject_cast<const QLabel*>(w); label && label->buddy())
                    own.insert(PlaceOf(w, window), label->text());
                else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
                    own.insert(PlaceOf(w, window), button->text());
                else if (const auto* box = qobject_cast<const QGroupBox*>(w))
                    own.insert(PlaceOf(w, window), box->title());
                else if (const auto* tabs = qobject_cast<const QTabBar*>(w))
                    for (int i = 0; i < tabs->count(); ++i)
                        own.insert(PlaceOf(w, window) + QLatin1Char(':') + QString::number(i), tabs->tabText(i));
            }
            if (auto* main = qobject_cast<QMainWindow*>(window))
                for (const QAction* a : main->menuBar()->actions())
                    own.insert(ActionPlace(a, window), a->text());
            groups.insert(window->objectName(), own.values());
            for (const QMenu* menu : window->findChildren<QMenu*>()) {
                // Qt keeps a menu of its own for the titles that overflow a menu bar.
                if (const auto* bar = qobject_cast<const QMenuBar*>(menu->parent());
                    bar && !bar->actions().contains(menu->menuAction()))
                    continue;
                QStringList entries;
                for (const QAction* a : menu->actions())
                    if (!a->isSeparator())
                        entries.append(a->text());
                groups.insert(PlaceOf(menu, window), entries);
            }
            window->hide();
        });
        return groups;
    }

    // The texts of the program's windows and dialogs and the room each has.
    static QMap<QString, std::pair<QString, bool>> WindowsTextRoom()
    {
        QMap<QString, std::pair<QString, bool>> room;
        ForEachWindow([&room](QWidget* w) { room.insert(TextRoom(w)); });
        return room;
    }
    // The short cuts of the commands and buttons of the program's windows.
    static QMap<QString, QKeySequence> WindowsShortCuts()
    {
        QMap<QString, QKeySequence> keys;
        ForEachWindow([&keys](QWidget* window) {
            for (const QAction* a : window->findChildren<QAction*>())
                if (!a->shortcut().isEmpty())
                    keys.insert(ActionPlace(a, window), a->shortcut());
            for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
                if (!b->shortcut().isEmpty() && !b->text().contains(QLatin1Char('&')))
                    keys.insert(PlaceOf(b, window), b->shortcut());
        });
        return keys;
    }

private Q_SLOTS:
    void initTestCase() { TAssociation::SetUpdateMimeCache(false); }

    void init()
    {
        FDir.reset(new QTemporaryDir);
        QVERIFY(FDir->isValid());
        qputenv("KORVANDER_CONFIG_DIR", FDir->filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", FDir->filePath(QStringLiteral("data")).toLocal8Bit());
    }

    void desktopLanguages_data()
    {
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<QStringList>("languages");
        const QStringList english{QStringLiteral("C")};
        QTest::newRow("nothing set") << QStringList{} << english;
        QTest::newRow("LANG") << QStringList{QStringLiteral("LANG=de_DE.UTF-8")} << QStringList{QStringLiteral("de_DE")};
        QTest::newRow("code set and modifier cut off")
            << QStringList{QStringLiteral("LANG=en_US"), QStringLiteral("LC_MESSAGES=de_AT.ISO-8859-15@euro")}
            << QStringList{QStringLiteral("de_AT")};
        QTest::newRow("LC_ALL before LC_MESSAGES and LANG")
            << QStringList{QStringLiteral("LC_ALL=fr_FR.UTF-8"), QStringLiteral("LC_MESSAGES=de_DE.UTF-8"),
                           QStringLiteral("LANG=de_DE.UTF-8")}
            << QStringList{QStringLiteral("fr_FR")};
        QTest::newRow("LANGUAGE's list before the locale")
            << QStringList{QStringLiteral("LANG=en_US.UTF-8"), QStringLiteral("LANGUAGE=fr:de_CH:de")}
            << QStringList{QStringLiteral("fr"), QStringLiteral("de_CH"), QStringLiteral("de")};
        QTest::newRow("LANGUAGE's empty and repeated entries")
            << QStringList{QStringLiteral("LANG=de_DE.UTF-8"), QStringLiteral("LANGUAGE=:de::de.UTF-8:")}
            << QStringList{QStringLiteral("de")};
        QTest::newRow("an English LANGUAGE on a German desktop")
            << QStringList{QStringLiteral("LC_ALL=de_DE.UTF-8"), QStringLiteral("LANGUAGE=en")}
            << QStringList{QStringLiteral("en")};
        // As gettext has it: the C locale speaks English, whatever LANGUAGE asks for.
        QTest::newRow("C locale, LANGUAGE set")
            << QStringList{QStringLiteral("LC_ALL=C"), QStringLiteral("LANGUAGE=de")} << english;
        QTest::newRow("C.UTF-8 locale, LANGUAGE set")
            << QStringList{QStringLiteral("LANG=C.UTF-8"), QStringLiteral("LANGUAGE=de")} << english;
        QTest::newRow("POSIX") << QStringList{QStringLiteral("LANG=POSIX")} << english;
        QTest::newRow("LANGUAGE alone") << QStringList{QStringLiteral("LANGUAGE=de")} << english;
    }
    void desktopLanguages()
    {
        QFETCH(QStringList, variables);
        QFETCH(QStringList, languages);
        QProcessEnvironment environment;
        for (const QString& v : variables)
            environment.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
        QCOMPARE(TTranslations::DesktopLanguages(environment), languages);
    }

    void theFirstLanguageTheProgramHasIsChosen_data()
    {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("German") << QStringList{QStringLiteral("de")} << QStringLiteral("de");
        QTest::newRow("German of a country") << QStringList{QStringLiteral("de_AT")} << QStringLiteral("de");
        QTest::newRow("one the program lacks, then German")
            << QStringList{QStringLiteral("xx"), QStringLiteral("de_DE")} << QStringLiteral("de");
        QTest::newRow("English before German") << QStringList{QStringLiteral("en_GB"), QStringLiteral("de")}
                                               << QString();
        QTest::newRow("C") << QStringList{QStringLiteral("C"), QStringLiteral("de")} << QString();
        QTest::newRow("none the program has") << QStringList{QStringLiteral("xx")} << QString();
        QTest::newRow("nothing asked for") << QStringList{} << QString();
    }
    void theFirstLanguageTheProgramHasIsChosen()
    {
        QFETCH(QStringList, languages);
        QFETCH(QString, chosen);
        const QString english = QStringLiteral("&File");
        {
            const TTranslations translations(languages, TTranslations::Folder());
            QCOMPARE(translations.Language(), chosen);
            QCOMPARE(TTranslations::Current(), chosen);
            const QString shown = QCoreApplication::translate("TMainActions", "&File");
            QCOMPARE(shown == english, chosen.isEmpty());
        }
        // Gone with the object: the program speaks English again.
        QCOMPARE(QCoreApplication::translate("TMainActions", "&File"), english);
        QCOMPARE(TTranslations::Current(), QString());
    }

    // Qt's buttons, file and print dialogs speak the program's language, from Qt's own
    // translations (qt6-translations-l10n, installed with the build's packages).
    void qtsOwnTextsFollow()
    {
        const QString qtFile = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm");
        QVERIFY2(QFile::exists(qtFile), qPrintable(qtFile + QStringLiteral(" is missing")));
        QDialogButtonBox englishBox(QDialogButtonBox::Yes | QDialogButtonBox::Cancel);
        const QString englishYes = englishBox.button(QDialogButtonBox::Yes)->text();
        const TTranslations german({QStringLiteral("de_DE")}, TTranslations::Folder());
        QVERIFY(german.HasQtTranslation());
        QDialogButtonBox germanBox(QDialogButtonBox::Yes | QDialogButtonBox::Cancel);
        QVERIFY(!germanBox.button(QDialogButtonBox::Yes)->text().isEmpty());
        QVERIFY(germanBox.button(QDialogButtonBox::Yes)->text() != englishYes);
    }

    // Every menu title, entry, status line text and tip of the main window and its tool bar
    // is German: none reads as in English, none keeps an English word.
    void germanMenusHaveNoEnglishLeft()
    {
        const TMenuTexts english = FormTexts();
        QVERIFY(!english.Shown.isEmpty());
        TMenuTexts german;
        {
            const TTranslations translations({QStringLiteral("de")}, TTranslations::Folder());
            QCOMPARE(translations.Language(), QStringLiteral("de"));
            german = FormTexts();
        }
        QCOMPARE(german.Shown.keys(), english.Shown.keys());

        QSet<QString> englishWords;
        for (const TShown& s : english.Shown)
            for (const QString& text : {s.Text, s.Status, s.Tip})
                for (const QString& w : Words(text))
                    englishWords.insert(w);

        QStringList left;
        for (auto e = english.Shown.cbegin(); e != english.Shown.cend(); ++e) {
            const TShown& g = german.Shown.value(e.key());
            const QList<std::pair<QString, QString>> pairs
                = {{e->Text, g.Text}, {e->Status, g.Status}, {e->Tip, g.Tip}};
            for (const auto& [en, de] : pairs) {
                if (en.isEmpty())
                    continue;
                if (de.isEmpty() || (de == en && !SameInGerman.contains(en))) {
                    left.append(e.key() + QStringLiteral(": ") + en);
                    continue;
                }
                for (const QString& w : Words(de))
                    if (w.size() > 1 && englishWords.contains(w) && !SharedWords.contains(w))
                        left.append(e.key() + QStringLiteral(": \"") + w + QStringLiteral("\" in ") + de);
            }
        }
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
    }

    // In German, each menu (and the menu bar) keeps one access key per entry, none twice, and
    // every short cut is the English one.
    void germanMenusKeepTheirAccessKeysAndShortCuts()
    {
        const TMenuTexts english = FormTexts();
        TMenuTexts german;
        {
            const TTranslations translations({QStringLiteral("de")}, TTranslations::Folder());
            german = FormTexts();
        }
        QCOMPARE(german.Menus.keys(), english.Menus.keys());
        QStringList faults;
        for (auto menu = german.Menus.cbegin(); menu != german.Menus.cend(); ++menu) {
            const QStringList& englishEntries = english.Menus.value(menu.key());
            QCOMPARE(menu->size(), englishEntries.size());
            QMap<QString, QString> taken;
            for (qsizetype i = 0; i < menu->size(); ++i) {
                const QString key = AccessKey(menu->at(i));
                if (key.isEmpty()) {
                    if (!AccessKey(englishEntries.at(i)).isEmpty())
                        faults.append(menu.key() + QStringLiteral(": no access key in ") + menu->at(i));
                    continue;
                }
                if (taken.contains(key))
                    faults.append(menu.key() + QStringLiteral(": ") + taken.value(key) + QStringLiteral(" and ")
                                  + menu->at(i) + QStringLiteral(" share ") + key);
                taken.insert(key, menu->at(i));
            }
        }
        for (auto e = english.Shown.cbegin(); e != english.Shown.cend(); ++e)
            if (german.Shown.value(e.key()).Shortcut != e->Shortcut)
                faults.append(e.key() + QStringLiteral(": short cut ")
                              + german.Shown.value(e.key()).Shortcut.toString() + QStringLiteral(" for ")
                              + e->Shortcut.toString());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // In German every window and menu keeps an access key for each entry that has one in
    // English, and no two entries of one window or menu share one.
    void germanWindowsKeepUniqueAccessKeys()
    {
        const QMap<QString, QStringList> english = WindowsAccessGroups();
        QMap<QString, QStringList> german;
        {
            const TTranslations translations({QStringLiteral("de")}, TTranslations::Folder());
            german = WindowsAccessGroups();
        }
        QCOMPARE(german.keys(), english.keys());
        QStringList faults;
        for (auto group = german.cbegin(); group != german.cend(); ++group) {
            const QStringList& englishEntries = english.value(group.key());
            QCOMPARE(group->size(), englishEntries.size());
            QMap<QString, QString> taken;
            for (qsizetype i = 0; i < group->size(); ++i) {
                const QString key = AccessKey(group->at(i));
                if (key.isEmpty()) {
                    if (!AccessKey(englishEntries.at(i)).isEmpty())
                        faults.append(group.key() + QStringLiteral(": no access key in ") + group->at(i));
                    continue;
                }
                if (taken.contains(key))
                    faults.append(group.key() + QStringLiteral(": ") + taken.value(key) + QStringLiteral(" and ")
                                  + group->at(i) + QStringLiteral(" share ") + key);
                taken.insert(key, group->at(i));
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A short cut is the same key in every language (access keys, "&" in a text, are not short
    // cuts: they follow the words).
    void germanShortCutsAreTheEnglishOnes()
    {
        const QMap<QString, QKeySequence> english = WindowsShortCuts();
        QVERIFY(!english.isEmpty());
        QMap<QString, QKeySequence> german;
        {
            const TTranslations translations({QStringLiteral("de")}, TTranslations::Folder());
            german = WindowsShortCuts();
        }
        QCOMPARE(german.keys(), english.keys());
        QCOMPARE(german.values(), english.values());
    }

    // The windows are laid out to the pixel: a German text has the room its English one has.
    void germanTextsFitWhereTheEnglishFit()
    {
        const auto english = WindowsTextRoom();
        QVERIFY(!english.isEmpty());
        decltype(WindowsTextRoom()) german;
        {
            const TTranslations translations({QStringLiteral("de")}, TTranslations::Folder());
            german = WindowsTextRoom();
        }
        QStringList cut;
        for (auto e = english.cbegin(); e != english.cend(); ++e) {
            const auto g = german.constFind(e.key());
            if (e->second && g != german.cend() && !g->second)
                cut.append(e.key() + QStringLiteral(": ") + g->first + QStringLiteral(" (") + e->first
                           + QLatin1Char(')'));
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TTranslationsTest)
#include "translations_test.moc"
