// SPDX-License-Identifier: GPL-3.0-or-later
// File > Open Recent: which files it lists and in what order, how it names them, and what
// choosing one does.
#include "association.h"
#include "documentcommands.h"
#include "korvanderdb.h"
#include "formparts.h"
#include "korvanderform.h"
#include "korvandini.h"
#include "mainactions.h"
#include "recentfiles.h"
#include "scriptedresponder.h"
#include "startuploader.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace FormParts;

// Checks the recent-files list at two levels: the static functions that shorten paths and build
// entry texts, run from data tables, and the list inside a real main window. Each test starts in a
// new temporary folder that holds the settings and a copy of the demo catalogue, so no list
// carries over from one test to the next. Form() builds the window and runs its start-up load; the
// tests then open, save, add or choose files and compare Files(), the menu and the open database.
// A TScriptedResponder supplies the answers and records the messages shown.
class TRecentFilesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FDir;
    // Set anew by init(), because the folder it lies in changes with each test.
    QString FDemo;

    // Only builds the path; nothing is created, so a test can name a file that does not exist.
    QString Path(const QString& name) const { return FDir->filePath(name); }
    // A copy of the demo catalogue under another name.
    QString Copy(const QString& name) const
    {
        const QString path = Path(name);
        // QFile::copy never overwrites, so a file already there is kept as it is.
        if (!QFile::exists(path))
            QFile::copy(FDemo, path);
        // QFile::copy carries the permissions of its source over, so a read-only original would
        // otherwise give a copy that cannot be saved.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    // The window, past its start-up load of commandLine.
    std::unique_ptr<TKorvanderForm> Form(const QString& commandLine = QString())
    {
        auto form = std::make_unique<TKorvanderForm>(commandLine);
        // Accepts modal dialogs at once; one that really ran would wait for a user. The hooks have
        // to be in place before Idle() runs the load.
        form->ExecModal = [](QDialog*) { return int(QDialog::Accepted); };
        form->DisplayDepth = [] { return 8; };
        Startup(form)->Idle();
        return form;
    }

private Q_SLOTS:
    // Runs once before the first test, so the setting holds before a window is built.
    void initTestCase() { TAssociation::SetUpdateMimeCache(false); }

    void init()
    {
        // init() runs before each test and each data row; replacing the pointer also deletes the
        // previous folder with its settings.
        FDir.reset(new QTemporaryDir);
        QVERIFY(FDir->isValid());
        // Both variables must be set before a window or a TKorvandIni is made, so that they work
        // in the temporary folder and the list starts empty.
        qputenv("KORVANDER_CONFIG_DIR", Path(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", Path(QStringLiteral("data")).toLocal8Bit());
        FDemo = Path(QStringLiteral("demo.mus"));
        // The source folder comes from the environment. If the copy fails, QVERIFY ends init() and
        // Qt Test does not run the test function.
        QVERIFY(QFile::copy(qEnvironmentVariable("KORVANDER_TEST_SOURCE_DIR") + QStringLiteral("/examples/demo.mus"),
                            FDemo));
        QFile::setPermissions(FDemo, QFile::ReadOwner | QFile::WriteOwner);
    }

    void shortNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        const QString home = QStringLiteral("/home/ann");
        QTest::newRow("in the home folder") << home + QStringLiteral("/Music/demo.mus") << QStringLiteral("~/Music/demo.mus");
        QTest::newRow("elsewhere") << QStringLiteral("/srv/tapes/demo.mus") << QStringLiteral("/srv/tapes/demo.mus");
        // "/home/anna" begins with the characters of "/home/ann", so only a whole folder name may
        // be replaced by "~".
        QTest::newRow("a folder named like the home folder")
            << QStringLiteral("/home/anna/demo.mus") << QStringLiteral("/home/anna/demo.mus");
        // The result is exactly 48 characters: 1 for the ellipsis, 10 for "/Cassettes", 15 for
        // "/Summer of 1987", 6 for "/Mixes" and 16 for the file name. "/Collections" would add 12
        // more, so it is dropped.
        QTest::newRow("long: the nearest folders that fit")
            << home + QStringLiteral("/Music/Collections/Cassettes/Summer of 1987/Mixes/beach party.mus")
            << QStringLiteral("\u2026/Cassettes/Summer of 1987/Mixes/beach party.mus");
        // The file name alone has 64 characters, so the folder goes and the middle is cut: 23 + 1
        // + 19 + 4 = 47. The extension stays readable.
        QTest::newRow("a name longer than the room")
            << QStringLiteral("/srv/") + QString(60, QLatin1Char('a')) + QStringLiteral(".mus")
            << QString(23, QLatin1Char('a')) + QChar(0x2026) + QString(19, QLatin1Char('a')) + QStringLiteral(".mus");
    }
    void shortNames()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        // The home folder is passed in, so the rows do not depend on who runs the test.
        const QString shown = TRecentFiles::ShortName(path, QStringLiteral("/home/ann"));
        QCOMPARE(shown, name);
        QVERIFY(shown.size() <= 48);
    }

    void entriesAreNumberedWithTheirKey_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::newRow("first") << 0 << QStringLiteral("/srv/a.mus") << QStringLiteral("&1 /srv/a.mus");
        QTest::newRow("ninth") << 8 << QStringLiteral("/srv/a.mus") << QStringLiteral("&9 /srv/a.mus");
        // Index 9 shows as 10 with the key on the 0, since 1 already belongs to the first entry.
        QTest::newRow("tenth") << 9 << QStringLiteral("/srv/a.mus") << QStringLiteral("1&0 /srv/a.mus");
        // Qt takes a single & in a menu text as the key marker; doubled, it shows as one plain &.
        QTest::newRow("an & in the name is no key") << 1 << QStringLiteral("/srv/Rock & Roll.mus")
                                                   << QStringLiteral("&2 /srv/Rock && Roll.mus");
    }
    void entriesAreNumberedWithTheirKey()
    {
        QFETCH(int, index);
        QFETCH(QString, path);
        QFETCH(QString, text);
        QCOMPARE(TRecentFiles::EntryText(index, path, QStringLiteral("/home/ann")), text);
    }

    // Files opened, at start and later, and files saved come to the top; the list keeps the
    // last ten without doubles and outlives the program.
    void opensAndSavesComeFirst()
    {
        const QString other = Path(QStringLiteral("other.mus"));
        {
            auto form = Form(FDemo);
            TRecentFiles* recent = RecentFiles(form);
            QCOMPARE(recent->Files(), QStringList{FDemo});
            TScriptedResponder responder;
            // Answers the file dialog of Save As, which would otherwise have no one to name the
            // file.
            responder.FileAnswers = {other};
            QVERIFY(Documents(form)->FileSaveAs());
            QCOMPARE(recent->Files(), (QStringList{other, FDemo}));
            // The demo file is already listed, so it moves up from second place instead of
            // appearing twice.
            QVERIFY(Documents(form)->OpenFile(FDemo));
            QCOMPARE(recent->Files(), (QStringList{FDemo, other}));
            // Eleven more files make 13 different ones, which is three over the limit of ten.
            for (int i = 0; i < 11; ++i)
                QVERIFY(Documents(form)->OpenFile(Copy(QStringLiteral("copy%1.mus").arg(i))));
            QStringList expected;
            // The newest comes first: copy10 down to copy1. The demo file, other.mus and copy0
            // have dropped off the end.
            for (int i = 10; i >= 1; --i)
                expected.append(Path(QStringLiteral("copy%1.mus").arg(i)));
            QCOMPARE(recent->Files(), expected);
        }
        // The first window is gone by now, so this reads what it left in the settings; File1 is
        // the top of the list.
        QCOMPARE(TKorvandIni().ReadString(QStringLiteral("RecentFiles"), QStringLiteral("File1"), QString()),
                 Path(QStringLiteral("copy10.mus")));
        // Started without a file, so nothing is opened that could change the order; the ten
        // entries come from the settings alone.
        auto again = Form();
        QCOMPARE(RecentFiles(again)->Files().size(), 10);
        QCOMPARE(RecentFiles(again)->Files().constFirst(), Path(QStringLiteral("copy10.mus")));
    }

    void theMenuNamesEachFileAndOpensIt()
    {
        auto form = Form();
        QMenu* menu = RecentMenu(form);
        // An empty list leaves the menu disabled, and the first Add is enough to enable it.
        QVERIFY(!menu->menuAction()->isEnabled());
        const QString first = Copy(QStringLiteral("first.mus"));
        const QString second = Copy(QStringLiteral("Rock & Roll.mus"));
        RecentFiles(form)->Add(first);
        RecentFiles(form)->Add(second);
        QVERIFY(menu->menuAction()->isEnabled());
        // Builds the entries directly, without the menu having to pop up.
        RecentFiles(form)->FillMenu();
        const QList<QAction*> entries = menu->actions();
        QCOMPARE(entries.size(), 2);
        // The temporary folder's path varies in length and may be shortened, so only the start and
        // end of the text are compared. The full path is checked in the tips.
        QVERIFY(entries[0]->text().startsWith(QStringLiteral("&1 ")));
        QVERIFY(entries[0]->text().endsWith(QStringLiteral("Rock && Roll.mus")));
        QCOMPARE(entries[0]->toolTip(), QDir::toNativeSeparators(second));
        QCOMPARE(entries[1]->statusTip(), QDir::toNativeSeparators(first));
        TScriptedResponder responder;
        // Entry 1 is the file added first. The database is unchanged, so it opens without a
        // question and then moves to the top.
        entries[1]->trigger();
        QCOMPARE(DB(form)->FileName(), first);
        QVERIFY(responder.Messages.isEmpty());
        QCOMPARE(RecentFiles(form)->Files(), (QStringList{first, second}));
    }

    // The questions of File > Open come first, and Cancel leaves everything as it was.
    void choosingAsksAsOpenDoes()
    {
        auto form = Form(FDemo);
        const QString other = Copy(QStringLiteral("other.mus"));
        RecentFiles(form)->Add(other);
        // A new album counts as a change to the database, which is what makes the question about
        // saving come up.
        auto album = TKorvanderAlbum::CreateNew(DB(form), QStringLiteral("Fresh"), QString(), QString(), 1, 0, 0);
        TScriptedResponder responder;
        responder.MessageAnswers = {TMsgResult::Cancel};
        RecentFiles(form)->Choose(other);
        QCOMPARE(responder.Texts(),
                 QStringList{QStringLiteral("The current database has changed. Do you want to save it?")});
        // Cancel stops before the load, so the demo file stays open and the list keeps both
        // entries in order.
        QCOMPARE(DB(form)->FileName(), FDemo);
        QCOMPARE(RecentFiles(form)->Files(), (QStringList{other, FDemo}));
    }

    // A file that has gone is said to be gone, before any question, and leaves the list.
    void aFileThatHasGoneLeavesTheList()
    {
        auto form = Form(FDemo);
        const QString gone = Copy(QStringLiteral("gone.mus"));
        RecentFiles(form)->Add(gone);
        QVERIFY(QFile::remove(gone));
        // With unsaved changes, a question about saving would also turn up in Texts() if the
        // missing file were not noticed first.
        auto album = TKorvanderAlbum::CreateNew(DB(form), QStringLiteral("Fresh"), QString(), QString(), 1, 0, 0);
        TScriptedResponder responder;
        RecentFiles(form)->Choose(gone);
        QCOMPARE(responder.Texts(),
                 QStringList{QStringLiteral("The music file %1 is no longer there. It has been taken off the list of "
                                            "recent files.")
                                 .arg(QDir::toNativeSeparators(gone))});
        QCOMPARE(responder.Messages.constFirst().Kind, TMsgKind::Warning);
        QCOMPARE(RecentFiles(form)->Files(), QStringList{FDemo});
        QCOMPARE(DB(form)->FileName(), FDemo);
        // The new album is still unsaved: the failed choice neither saved nor replaced the
        // database.
        QVERIFY(DB(form)->GetChanged());
    }

    // What a settings line cannot hold is not listed; doubles and blanks in the file are dropped.
    void oddEntriesAreLeftOut()
    {
        TKorvandIni ini;
        // Written before the window is made, because the window takes its list from these
        // settings.
        ini.WriteString(QStringLiteral("RecentFiles"), QStringLiteral("File1"), FDemo);
        ini.WriteString(QStringLiteral("RecentFiles"), QStringLiteral("File2"), QString());
        ini.WriteString(QStringLiteral("RecentFiles"), QStringLiteral("File3"), FDemo);
        // b.mus is never created but is still listed: reading the list does not check that a file
        // exists. That is found out when it is chosen.
        ini.WriteString(QStringLiteral("RecentFiles"), QStringLiteral("File4"), Path(QStringLiteral("b.mus")));
        auto form = Form();
        QCOMPARE(RecentFiles(form)->Files(), (QStringList{FDemo, Path(QStringLiteral("b.mus"))}));
        // A line break cannot stand in a settings line, so Add leaves the list as it was.
        RecentFiles(form)->Add(Path(QStringLiteral("two\nlines.mus")));
        QCOMPARE(RecentFiles(form)->Files(), (QStringList{FDemo, Path(QStringLiteral("b.mus"))}));
    }
};

QTEST_MAIN(TRecentFilesTest)
#include "recentfiles_test.moc"
