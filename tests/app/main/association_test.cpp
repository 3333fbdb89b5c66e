// SPDX-License-Identifier: GPL-3.0-or-later
#include "association.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {
// A file that cannot be opened gives an empty array, the same as an empty file, so tests that must
// tell the two apart ask QFile::exists as well.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
QString Read(const QString& path)
{
    return QString::fromUtf8(ReadBytes(path));
}
// Creates the parent folders first, so a test can name any path below the temporary folder. A
// failed QVERIFY here records the failure but returns from this helper alone; the calling test
// goes on. The content is on disk when the function returns, because the QFile closes as it goes
// out of scope.
void Write(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// "Key=value" lines of a desktop entry's main group.
QMap<QString, QString> EntryKeys(const QString& entry)
{
    // Group headers are not tracked, so this suits entries with a single group; a key that occurs
    // twice keeps its last value.
    QMap<QString, QString> keys;
    for (const QString& line : entry.split(QLatin1Char('\n'))) {
        // Splits at the first '=' so that a value may hold more of them. Lines without one (-1) or
        // with nothing before it (0), such as "[Desktop Entry]" and blank lines, are dropped by
        // the check below.
        const qsizetype at = line.indexOf(QLatin1Char('='));
        if (at > 0)
            keys.insert(line.left(at), line.mid(at + 1));
    }
    return keys;
}

// Translates the association's texts into an upper-case "language".
class TShoutingTranslator : public QTranslator {
public:
    // QTranslator counts as empty until a translation file is loaded. No file is loaded here, so
    // the override makes Qt treat the translator as having content.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // A null string means "no translation here", so texts of other contexts fall through to
        // the next translator or to the source text.
        return qstrcmp(context, "TAssociation") == 0 ? QString::fromUtf8(sourceText).toUpper() : QString();
    }
};

// Used as it stands for an entry that may be taken back, and with one small change for entries
// that must be kept. The installedKeepsWhatTheUserChanged rows rely on the exact text "Exec=" and
// "Terminal=false\n" being in it.
const QByteArray OlderVersionsEntry = "[Desktop Entry]\nType=Application\nName=Korvander\n"
                                      "GenericName=Music Database for Cassettes\nComment=Korvander Database\n"
                                      "Exec=/home/me/korvander/build/bin/korvandr %f\n"
                                      "MimeType=application/x-korvander;\nIcon=korvander\n"
                                      "Categories=AudioVideo;Audio;\nTerminal=false\n";
} // namespace

// Runs the registration against a throwaway folder tree: a test prepares files below FDir, hands
// Places() to TAssociation::Register, then checks the returned count and what is on disk. The
// folder is new for each test and data row, but the cache switch, the environment, the default
// locale and installed translators belong to the whole process, so a test that changes one of them
// has to put it back for those that follow.
class TAssociationTest : public QObject {
    Q_OBJECT
private:
    // Owns the folder on disk: replacing or destroying the QTemporaryDir deletes the tree, so
    // paths taken from it are good for one test run only.
    std::unique_ptr<QTemporaryDir> FDir;
    // Only computes paths from the current FDir and creates nothing, so a test starts with none of
    // these folders present. The desktop name "KDE" is what makes config/kde-mimeapps.list one of
    // the lists that count.
    TAssociation::TPlaces Places() const
    {
        TAssociation::TPlaces places;
        places.DataHome = FDir->filePath(QStringLiteral("share"));
        places.ConfigHome = FDir->filePath(QStringLiteral("config"));
        places.DataDirs = { FDir->filePath(QStringLiteral("system/local")),
            FDir->filePath(QStringLiteral("system/usr")) };
        places.Desktops = { QStringLiteral("KDE") };
        return places;
    }
    QString Home() const { return Places().DataHome; }
    QString MimeFile() const { return Home() + QStringLiteral("/mime/packages/korvander.xml"); }
    QString DesktopFile() const
    {
        return Home() + QStringLiteral("/applications/org.korvander.Korvander.desktop");
    }
    QString IconFile() const { return Home() + QStringLiteral("/icons/hicolor/64x64/apps/korvander.png"); }
    QString ListFile() const { return Places().ConfigHome + QStringLiteral("/mimeapps.list"); }
    QString OlderListFile() const { return Home() + QStringLiteral("/applications/mimeapps.list"); }
    // Puts the entry in the last of the two system folders, so finding it takes a search beyond
    // the first. Its presence is what turns a later Register call into the "installed" case, which
    // returns 0.
    void InstallSystemEntry() const
    {
        Write(Places().DataDirs.last() + QStringLiteral("/applications/org.korvander.Korvander.desktop"),
            "[Desktop Entry]\nType=Application\nName=Korvander\nExec=korvandr %f\n");
    }
    // Every file under the user's folders, relative to the temporary folder.
    QStringList UserFiles() const
    {
        // The system folders are left out, so the file from InstallSystemEntry does not show up
        // here. Empty folders are not listed either, and a top folder that does not exist adds
        // nothing.
        QStringList files;
        for (const QString& top : { Home(), Places().ConfigHome }) {
            QDirIterator it(top, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                files.append(QDir(FDir->path()).relativeFilePath(it.next()));
        }
        // QDirIterator promises no order; sorting makes the list comparable with a fixed one.
        files.sort();
        return files;
    }

private Q_SLOTS:
    // The switch is shared by the whole run. With it off, no cache tools run in the background and
    // add files of their own to the trees being compared; desktopCachesFollowTheFiles turns it on
    // for its own calls.
    void initTestCase() { TAssociation::SetUpdateMimeCache(false); }
    // Qt Test calls this before each test function and again before each data row, so rows cannot
    // see each other's files.
    void init() { FDir.reset(new QTemporaryDir); }

    void writesTypeEntryIconAndDefault()
    {
        // The count is 3 although four files are checked below: type, desktop entry and default
        // are counted, the icon is not. Other tests lower it by one for a default that belongs to
        // the user or for an entry that cannot be written.
        QCOMPARE(TAssociation::Register(QStringLiteral("/opt/korvander/bin/korvandr"), Places()), 3);
        const QString mime = Read(MimeFile());
        QVERIFY(mime.contains(QStringLiteral("<mime-type type=\"application/x-korvander\">")));
        QVERIFY(mime.contains(QStringLiteral("<comment>Korvander Database</comment>")));
        QVERIFY(mime.contains(QStringLiteral("<glob pattern=\"*.mus\"/>")));
        const QStringList entry = Read(DesktopFile()).split(QLatin1Char('\n'));
        // The group header has to come first, since keys of a desktop entry are only valid inside
        // a group.
        QCOMPARE(entry.constFirst(), QStringLiteral("[Desktop Entry]"));
        QVERIFY(entry.contains(QStringLiteral("Type=Application")));
        QVERIFY(entry.contains(QStringLiteral("Exec=/opt/korvander/bin/korvandr %f")));
        QVERIFY(entry.contains(QStringLiteral("TryExec=/opt/korvander/bin/korvandr")));
        QVERIFY(entry.contains(QStringLiteral("MimeType=application/x-korvander;")));
        QVERIFY(entry.contains(QStringLiteral("Icon=korvander")));
        // An image that is missing or cannot be decoded has width 0, so this one check covers
        // existence, format and size.
        QCOMPARE(QImage(IconFile()).width(), 64);
        // The default goes to the configuration folder, not the deprecated list beside the entries.
        QCOMPARE(Read(ListFile()),
            QStringLiteral(
                "[Default Applications]\napplication/x-korvander=org.korvander.Korvander.desktop\n"));
        QVERIFY(!QFile::exists(OlderListFile()));
    }

    // The entry a build tree writes says what the packaged one says, apart from where the
    // program is and the mark that it was written for a build tree.
    void entryMatchesThePackagedOne()
    {
        // The test run has to set this variable; without it the test fails instead of being
        // skipped.
        const QString source = qEnvironmentVariable("KORVANDER_TEST_SOURCE_DIR");
        QVERIFY2(!source.isEmpty(), "KORVANDER_TEST_SOURCE_DIR names the source tree");
        const QString packaged = Read(source + QStringLiteral("/packaging/org.korvander.Korvander.desktop"));
        // Read gives empty text for a missing file, so a wrong source folder is reported here and
        // not as a puzzling difference between maps further down.
        QVERIFY(!packaged.isEmpty());
        TAssociation::Register(QStringLiteral("/opt/k/korvandr"), Places());
        QMap<QString, QString> ours = EntryKeys(Read(DesktopFile()));
        QMap<QString, QString> theirs = EntryKeys(packaged);
        // take() removes the key while checking it, so the keys that may differ are gone before
        // the maps are compared. A missing key yields an empty string and fails the comparison.
        QCOMPARE(ours.take(QStringLiteral("Exec")), QStringLiteral("/opt/k/korvandr %f"));
        QCOMPARE(theirs.take(QStringLiteral("Exec")), QStringLiteral("korvandr %f"));
        QCOMPARE(ours.take(QStringLiteral("TryExec")), QStringLiteral("/opt/k/korvandr"));
        QCOMPARE(theirs.take(QStringLiteral("TryExec")), QStringLiteral("korvandr"));
        QCOMPARE(ours.take(QStringLiteral("X-Korvander-Build-Tree")), QStringLiteral("true"));
        // Compares keys and values both ways: an extra key on either side fails too. The order of
        // lines in the files does not matter.
        QCOMPARE(ours, theirs);
        // And the type is the packaged type.
        QCOMPARE(Read(MimeFile()), Read(source + QStringLiteral("/packaging/korvander.xml")));
    }

    void everyStartWritesAgainWithTheNewPath()
    {
        QCOMPARE(TAssociation::Register(QStringLiteral("/old/korvandr"), Places()), 3);
        // The second call counts 3 again: a default that already names this entry counts just like
        // one newly set.
        QCOMPARE(TAssociation::Register(QStringLiteral("/new/korvandr"), Places()), 3);
        QVERIFY(Read(DesktopFile()).contains(QStringLiteral("Exec=/new/korvandr %f")));
        // Still one default entry.
        QCOMPARE(Read(ListFile()).count(QStringLiteral("application/x-korvander=")), 1);
    }

    void installedWritesNothing()
    {
        InstallSystemEntry();
        // A default for an unrelated type shows that the list is left as it was, byte for byte,
        // and is neither extended nor removed.
        Write(ListFile(), "[Default Applications]\ntext/plain=editor.desktop\n");
        QCOMPARE(TAssociation::Register(QStringLiteral("/usr/bin/korvandr"), Places()), 0);
        QCOMPARE(UserFiles(), QStringList { QStringLiteral("config/mimeapps.list") });
        QCOMPARE(Read(ListFile()), QStringLiteral("[Default Applications]\ntext/plain=editor.desktop\n"));
    }

    // What a build-tree run wrote hides the package's entry once the package is there: the
    // next start takes it back. The default names the package's entry as well, so it stays.
    void installedTakesBackWhatABuildTreeRunWrote()
    {
        QCOMPARE(
            TAssociation::Register(QStringLiteral("/home/me/korvander/build/bin/korvandr"), Places()), 3);
        // Adds the entry under its older file name, so the next start has two entries to remove
        // along with the type and the icon.
        Write(Home() + QStringLiteral("/applications/korvander.desktop"), OlderVersionsEntry);
        InstallSystemEntry();
        QCOMPARE(TAssociation::Register(QStringLiteral("/usr/bin/korvandr"), Places()), 0);
        // The list alone remains. Its default names org.korvander.Korvander.desktop, which now
        // resolves to the system entry.
        QCOMPARE(UserFiles(), QStringList { QStringLiteral("config/mimeapps.list") });
    }

    // Each row places one file at a path that Register would otherwise clear, with content that
    // differs from what the program wrote there.
    void installedKeepsWhatTheUserChanged_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        // Has the current file name but lacks the X-Korvander-Build-Tree key that a build-tree run
        // writes.
        QTest::newRow("entry taken over")
            << QStringLiteral("applications/org.korvander.Korvander.desktop")
            << QByteArray("[Desktop Entry]\nType=Application\nName=My Korvander\n"
                          "Exec=/home/me/bin/korvandr %f\n");
        // The copy is detached on the first change, so the shared constant stays intact for other
        // rows and tests.
        QByteArray edited = OlderVersionsEntry;
        edited.replace("Terminal=false\n", "Terminal=false\nNoDisplay=true\n");
        QTest::newRow("older entry edited") << QStringLiteral("applications/korvander.desktop") << edited;
        QByteArray noExec = OlderVersionsEntry;
        // Turns the line into "X-Exec=/home/me/...", so the entry keeps its other lines but no
        // longer has an Exec key.
        noExec.replace("Exec=", "X-Exec=");
        QTest::newRow("older entry without Exec")
            << QStringLiteral("applications/korvander.desktop") << noExec;
        QTest::newRow("a type of the user's")
            << QStringLiteral("mime/packages/korvander.xml") << QByteArray("<mime-info/>\n");
        QTest::newRow("another icon")
            << QStringLiteral("icons/hicolor/64x64/apps/korvander.png") << QByteArray("\x89PNG not ours");
    }
    void installedKeepsWhatTheUserChanged()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        Write(Home() + QLatin1Char('/') + file, content);
        InstallSystemEntry();
        QCOMPARE(TAssociation::Register(QStringLiteral("/usr/bin/korvandr"), Places()), 0);
        // Compared as bytes because the icon row starts with 0x89, which is not valid UTF-8; Read
        // would turn it into a replacement character.
        QCOMPARE(ReadBytes(Home() + QLatin1Char('/') + file), content);
    }

    // A default the user chose in any of the lists the desktop reads stays theirs.
    void setsADefaultOnlyWhereTheUserHasNone_data()
    {
        // The path is relative to the temporary folder, and "ours" tells whether the program's
        // entry is expected to be the default afterwards.
        QTest::addColumn<QString>("list");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("ours");
        const QByteArray other = "[Default Applications]\ntext/plain=editor.desktop\n"
                                 "application/x-korvander=tapes.desktop;\n";
        QTest::newRow("configuration's list") << QStringLiteral("config/mimeapps.list") << other << false;
        // The file name is the desktop's name in lower case, "KDE" giving "kde-", put before
        // mimeapps.list.
        QTest::newRow("desktop's own list") << QStringLiteral("config/kde-mimeapps.list") << other << false;
        QTest::newRow("deprecated list")
            << QStringLiteral("share/applications/mimeapps.list") << other << false;
        QTest::newRow("other types only")
            << QStringLiteral("config/mimeapps.list")
            << QByteArray("[Default Applications]\ntext/plain=editor.desktop\n") << true;
        // An added association offers a program for the type without making it the default, so it
        // does not count as a choice.
        QTest::newRow("only added, not default")
            << QStringLiteral("config/mimeapps.list")
            << QByteArray("[Added Associations]\napplication/x-korvander=tapes.desktop;\n") << true;
        QTest::newRow("empty value") << QStringLiteral("config/mimeapps.list")
                                     << QByteArray("[Default Applications]\napplication/x-korvander=\n")
                                     << true;
        // What an older version set for its own entry was never the user's choice.
        QTest::newRow("older version's default")
            << QStringLiteral("share/applications/mimeapps.list")
            << QByteArray("[Default Applications]\napplication/x-korvander=korvander.desktop\n") << true;
        // The default is found in another list than the one Register writes to. It still counts,
        // the trailing semicolon notwithstanding.
        QTest::newRow("ours already")
            << QStringLiteral("config/kde-mimeapps.list")
            << QByteArray("[Default Applications]\n"
                          "application/x-korvander=org.korvander.Korvander.desktop;\n")
            << true;
    }
    void setsADefaultOnlyWhereTheUserHasNone()
    {
        QFETCH(QString, list);
        QFETCH(QByteArray, content);
        QFETCH(bool, ours);
        const QString path = FDir->filePath(list);
        Write(path, content);
        // A default chosen by the user costs one from the count: the type and the entry are still
        // written, giving 2.
        QCOMPARE(TAssociation::Register(QStringLiteral("/usr/bin/korvandr"), Places()), ours ? 3 : 2);
        // The user's own list is never rewritten unless it is the one that gets the default.
        if (path != ListFile())
            QCOMPARE(ReadBytes(path), content);
        // Both files are searched because in the "ours already" row the default may stay in the
        // desktop's own list. The text includes the '=' so that the entry must be the first one
        // named for the type.
        const bool named
            = Read(ListFile()).contains(QStringLiteral("x-korvander=org.korvander.Korvander.desktop"))
            || Read(path).contains(QStringLiteral("x-korvander=org.korvander.Korvander.desktop"));
        QCOMPARE(named, ours);
    }

    void keepsEverythingElseInTheList()
    {
        // The empty value sits in the middle of the file: the line has to be filled in place, with
        // the blank line and the section after it kept.
        Write(ListFile(),
            "[Default Applications]\ntext/plain=editor.desktop\napplication/x-korvander=\n\n"
            "[Added Associations]\nimage/png=viewer.desktop;\n");
        QCOMPARE(TAssociation::Register(QStringLiteral("/usr/bin/korvandr"), Places()), 3);
        QCOMPARE(Read(ListFile()),
            QStringLiteral("[Default Applications]\ntext/plain=editor.desktop\n"
                           "application/x-korvander=org.korvander.Korvander.desktop\n\n"
                           "[Added Associations]\nimage/png=viewer.desktop;\n"));
    }

    void addsDefaultSectionToAnExistingList()
    {
        Write(ListFile(), "[Added Associations]\nimage/png=viewer.desktop;\n");
        TAssociation::Register(QStringLiteral("/usr/bin/korvandr"), Places());
        // With no default section to extend, a new one goes to the end, set off by a blank line;
        // the existing section keeps its place.
        QCOMPARE(Read(ListFile()),
            QStringLiteral(
                "[Added Associations]\nimage/png=viewer.desktop;\n\n"
                "[Default Applications]\napplication/x-korvander=org.korvander.Korvander.desktop\n"));
    }

    void failuresAreSilentAndOrdered()
    {
        // The type cannot be written (its folder is a file): nothing else is written.
        Write(Home() + QStringLiteral("/mime"), "in the way");
        // Without the type an entry and a default would refer to something the desktop does not
        // know, so the first failure ends the work and the count is 0.
        QCOMPARE(TAssociation::Register(QStringLiteral("/usr/bin/korvandr"), Places()), 0);
        QVERIFY(!QFile::exists(DesktopFile()));
        QVERIFY(!QFile::exists(ListFile()));

        // Only the desktop entry fails: the default is still named.
        QVERIFY(QFile::remove(Home() + QStringLiteral("/mime")));
        // A folder at the file's own path makes opening it for writing fail, whatever permissions
        // the test runs with.
        QVERIFY(QDir().mkpath(DesktopFile()));
        // Type and default make 2; the entry is the one that is missing.
        QCOMPARE(TAssociation::Register(QStringLiteral("/usr/bin/korvandr"), Places()), 2);
        QVERIFY(QFile::exists(MimeFile()));
        QVERIFY(Read(ListFile())
                    .contains(QStringLiteral("application/x-korvander=org.korvander.Korvander.desktop")));

        // A list that is there but cannot be read is left alone.
        QVERIFY(QFile::remove(ListFile()));
        // The folder standing in for the desktop entry is still there from the step before, so two
        // of the three parts fail now and only the type is counted.
        QVERIFY(QDir().mkpath(ListFile()));
        QCOMPARE(TAssociation::Register(QStringLiteral("/usr/bin/korvandr"), Places()), 1);
        QVERIFY(QFileInfo(ListFile()).isDir());
    }

    void translatedTextsAreAddedToTheEnglish()
    {
        TShoutingTranslator translator;
        QCoreApplication::installTranslator(&translator);
        // The locale's name, de_DE, is what appears as the suffix of the translated keys and as
        // xml:lang in the type.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        TAssociation::Register(QStringLiteral("/usr/bin/korvandr"), Places());
        // Locale and translator are put back before the first check, because a failing check
        // returns from the test at once and would leave the German locale to later tests.
        QLocale::setDefault(QLocale::c());
        QCoreApplication::removeTranslator(&translator);

        const QMap<QString, QString> keys = EntryKeys(Read(DesktopFile()));
        QCOMPARE(keys.value(QStringLiteral("Name")), QStringLiteral("Korvander"));
        QCOMPARE(keys.value(QStringLiteral("Name[de_DE]")), QStringLiteral("KORVANDER"));
        QCOMPARE(keys.value(QStringLiteral("Comment[de_DE]")),
            QStringLiteral("KEEP A MUSIC DATABASE AND PRINT CASSETTE INSERTS"));
        // The whole list is translated as one text, so the separators and the closing semicolon
        // must survive the translation.
        QCOMPARE(keys.value(QStringLiteral("Keywords[de_DE]")),
            QStringLiteral("CASSETTE;TAPE;MIXTAPE;MUSIC;DATABASE;INSERT;"));
        const QString mime = Read(MimeFile());
        QVERIFY(mime.contains(QStringLiteral("<comment>Korvander Database</comment>")));
        QVERIFY(mime.contains(QStringLiteral("<comment xml:lang=\"de_DE\">KORVANDER DATABASE</comment>")));
    }

    // The desktop reads types and the programs for a type from caches, which the tools build
    // in the background once the files change.
    void desktopCachesFollowTheFiles()
    {
        // Both tools are needed, one for each cache checked below; QSKIP leaves the test as soon
        // as one is not found.
        for (const char* tool : { "update-mime-database", "update-desktop-database" }) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed (tools/deps.sh installs it)")
                                     .arg(QLatin1String(tool))));
        }
        TAssociation::SetUpdateMimeCache(true);
        TAssociation::Register(QStringLiteral("/usr/bin/korvandr"), Places());
        const QString programs = Home() + QStringLiteral("/applications/mimeinfo.cache");
        const QString globs = Home() + QStringLiteral("/mime/globs2");
        // The tools run in the background, so the file is read again until the text appears or
        // 20000 ms have passed. A cache that does not exist yet reads as empty and simply counts
        // as not ready.
        QTRY_VERIFY_WITH_TIMEOUT(Read(programs).contains(QStringLiteral(
                                     "application/x-korvander=org.korvander.Korvander.desktop;")),
            20000);
        QTRY_VERIFY_WITH_TIMEOUT(
            Read(globs).contains(QStringLiteral("application/x-korvander:*.mus")), 20000);

        // The second half checks the way back: with a system entry present Register removes its
        // files, and the caches have to be built once more to forget them.
        InstallSystemEntry();
        TAssociation::Register(QStringLiteral("/usr/bin/korvandr"), Places());
        // Switched off before the waits, so that a timeout in them cannot leave it on for later
        // tests.
        TAssociation::SetUpdateMimeCache(false);
        // A cache file that is gone passes as well, since it reads as empty text.
        QTRY_VERIFY_WITH_TIMEOUT(!Read(programs).contains(QStringLiteral("x-korvander")), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!Read(globs).contains(QStringLiteral("x-korvander")), 20000);
    }

    void execLineQuoting_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << QStringLiteral("/usr/bin/korvandr")
                               << QStringLiteral("/usr/bin/korvandr %f");
        // Only the path is quoted. The %f stays outside, because field codes are not allowed
        // inside a quoted argument.
        QTest::newRow("blank") << QStringLiteral("/opt/My Tapes/korvandr")
                               << QStringLiteral("\"/opt/My Tapes/korvandr\" %f");
        // Two layers add up here. Quoting puts one backslash before the quote and the dollar sign,
        // then the escaping of string values doubles it, so a"b$c ends up in the file as a\\"b\\$c
        // within quotes.
        QTest::newRow("quote and dollar") << QStringLiteral("/opt/a\"b$c/korvandr")
                                          << QStringLiteral("\"/opt/a\\\\\"b\\\\$c/korvandr\" %f");
        // A single percent sign would start a field code, so it is doubled; the path needs no
        // quotes for it.
        QTest::newRow("percent") << QStringLiteral("/opt/100%/korvandr")
                                 << QStringLiteral("/opt/100%%/korvandr %f");
    }
    void execLineQuoting()
    {
        QFETCH(QString, path);
        QFETCH(QString, exec);
        QCOMPARE(TAssociation::ExecLine(path), exec);
    }

    void tryExecIsAnEscapedString()
    {
        // The path holds one backslash and the file must hold two. TryExec takes a plain string,
        // so it gets the escaping but neither quotes nor %f.
        TAssociation::Register(QStringLiteral("/opt/back\\slash/korvandr"), Places());
        QVERIFY(Read(DesktopFile())
                    .split(QLatin1Char('\n'))
                    .contains(QStringLiteral("TryExec=/opt/back\\\\slash/korvandr")));
    }

    void foldersFollowEnvironment()
    {
        // The folders are looked up at each call, which lets one test go through set, relative and
        // unset values in turn.
        qputenv("XDG_DATA_HOME", Home().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", Places().ConfigHome.toLocal8Bit());
        QCOMPARE(TAssociation::DataHome(), Home());
        QCOMPARE(TAssociation::ConfigHome(), Places().ConfigHome);
        // A relative value is invalid and ignored, as the desktop does.
        qputenv("XDG_DATA_HOME", "relative/share");
        qputenv("XDG_CONFIG_HOME", "relative/config");
        QCOMPARE(TAssociation::DataHome(), QDir::homePath() + QStringLiteral("/.local/share"));
        QCOMPARE(TAssociation::ConfigHome(), QDir::homePath() + QStringLiteral("/.config"));
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
        QCOMPARE(TAssociation::DataHome(), QDir::homePath() + QStringLiteral("/.local/share"));
        QCOMPARE(TAssociation::ConfigHome(), QDir::homePath() + QStringLiteral("/.config"));
    }

    void dataDirsFollowEnvironment_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QStringList>("dirs");
        const QStringList standard = { QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share") };
        // A null array stands for "variable not set"; the test tells it from a value with
        // isNull().
        QTest::newRow("unset") << QByteArray() << standard;
        QTest::newRow("two") << QByteArray("/opt/share:/usr/share")
                             << QStringList { QStringLiteral("/opt/share"), QStringLiteral("/usr/share") };
        // Splitting at the colons gives "", "relative", "", "/opt/share" and "", of which only the
        // absolute path is kept.
        QTest::newRow("empty parts and relative ones")
            << QByteArray(":relative::/opt/share:") << QStringList { QStringLiteral("/opt/share") };
        // When no usable folder is left, the standard pair applies just as for an unset variable.
        QTest::newRow("only relative") << QByteArray("share") << standard;
    }
    void dataDirsFollowEnvironment()
    {
        QFETCH(QByteArray, value);
        QFETCH(QStringList, dirs);
        if (value.isNull())
            qunsetenv("XDG_DATA_DIRS");
        else
            qputenv("XDG_DATA_DIRS", value);
        QCOMPARE(TAssociation::DataDirs(), dirs);
        qunsetenv("XDG_DATA_DIRS");
    }

    void placesComeFromEnvironment()
    {
        qputenv("XDG_DATA_HOME", Home().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", Places().ConfigHome.toLocal8Bit());
        qputenv("XDG_DATA_DIRS", Places().DataDirs.join(QLatin1Char(':')).toLocal8Bit());
        // A colon-separated list, whose order and letter case are expected to be kept in Desktops.
        qputenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
        const TAssociation::TPlaces places = TAssociation::TPlaces::User();
        QCOMPARE(places.DataHome, Home());
        QCOMPARE(places.ConfigHome, Places().ConfigHome);
        QCOMPARE(places.DataDirs, Places().DataDirs);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(places.Desktops, (QStringList { QStringLiteral("ubuntu"), QStringLiteral("GNOME") }));
        // The short form takes every place but the data folder from the environment.
        InstallSystemEntry();
        // The 0 shows that the system entry was found through XDG_DATA_DIRS, as no places are
        // passed in.
        QCOMPARE(TAssociation::Register(
                     QStringLiteral("/usr/bin/korvandr"), FDir->filePath(QStringLiteral("other"))),
            0);
        for (const char* name :
            { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP" })
            qunsetenv(name);
        // Not even the data folder itself is created when there is nothing to write.
        QVERIFY(!QFile::exists(FDir->filePath(QStringLiteral("other"))));
    }
};

// Supplies main() with an application object and runs the private slots. The moc file is included
// after it because a Q_OBJECT class defined in a .cpp file needs its generated code in the same
// translation unit.
QTEST_MAIN(TAssociationTest)
#include "association_test.moc"
