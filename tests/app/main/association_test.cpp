/*
 * Drives TAssociation against a temporary data folder and reads back the files it leaves there.
 * Register takes the program's path and the data home, and returns how many of three pieces it
 * wrote: the MIME type, the desktop entry and the default in mimeapps.list. The tests expect 3
 * when all succeed, 2 when the desktop entry fails and 0 when the type fails, because the later
 * pieces depend on the type. ExecLine and DataHome are checked directly, without files.
 */
#include "association.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A file that cannot be opened reads as an empty string, so a missing file fails the content
// checks in the tests instead of needing a check of its own.
QString Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
// Parent folders are made first because opening a file for writing does not create them. The file
// is closed when f goes out of scope, so the content is on disk before the caller goes on.
void Write(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}
} // namespace

class TAssociationTest : public QObject {
    Q_OBJECT
private:
    // Deleting the QTemporaryDir removes its folder and everything in it, so files from one test
    // cannot reach the next.
    std::unique_ptr<QTemporaryDir> FDir;
    QString Home() const { return FDir->filePath(QStringLiteral("share")); }
    QString MimeFile() const { return Home() + QStringLiteral("/mime/packages/korvander.xml"); }
    QString DesktopFile() const { return Home() + QStringLiteral("/applications/korvander.desktop"); }
    QString ListFile() const { return Home() + QStringLiteral("/applications/mimeapps.list"); }

private Q_SLOTS:
    void initTestCase() { TAssociation::SetUpdateMimeCache(false); }
    void init() { FDir.reset(new QTemporaryDir); }

    void writesTypeEntryAndDefault()
    {
        // The share folder does not exist yet at this point, so Register has to create the folders
        // it writes into.
        QCOMPARE(TAssociation::Register(QStringLiteral("/opt/korvander/bin/korvandr"), Home()), 3);
        const QString mime = Read(MimeFile());
        QVERIFY(mime.contains(QStringLiteral("<mime-type type=\"application/x-korvander\">")));
        QVERIFY(mime.contains(QStringLiteral("<comment>Korvander Database</comment>")));
        QVERIFY(mime.contains(QStringLiteral("<glob pattern=\"*.mus\"/>")));
        // Splitting into lines makes contains() compare whole lines: a line "Icon=korvander2"
        // would not pass for "Icon=korvander".
        const QStringList entry = Read(DesktopFile()).split(QLatin1Char('\n'));
        QCOMPARE(entry.constFirst(), QStringLiteral("[Desktop Entry]"));
        QVERIFY(entry.contains(QStringLiteral("Type=Application")));
        QVERIFY(entry.contains(QStringLiteral("Exec=/opt/korvander/bin/korvandr %f")));
        QVERIFY(entry.contains(QStringLiteral("MimeType=application/x-korvander;")));
        QVERIFY(entry.contains(QStringLiteral("Icon=korvander")));
        // An image that is missing or unreadable loads as a null QImage of width 0, so this one
        // check covers both presence and size.
        QVERIFY(QImage(Home() + QStringLiteral("/icons/hicolor/64x64/apps/korvander.png")).width() == 64);
        QCOMPARE(Read(ListFile()), QStringLiteral("[Default Applications]\napplication/x-korvander=korvander.desktop\n"));
    }

    void everyStartWritesAgainWithTheNewPath()
    {
        QCOMPARE(TAssociation::Register(QStringLiteral("/old/korvandr"), Home()), 3);
        QCOMPARE(TAssociation::Register(QStringLiteral("/new/korvandr"), Home()), 3);
        QVERIFY(Read(DesktopFile()).contains(QStringLiteral("Exec=/new/korvandr %f")));
        // Still one default entry.
        QCOMPARE(Read(ListFile()).count(QStringLiteral("application/x-korvander=")), 1);
    }

    void keepsOtherDefaults()
    {
        // The stale default stands between other lines on purpose: it must be replaced where it
        // is, with the neighbour, the blank line and the second section left unchanged.
        Write(ListFile(), "[Default Applications]\ntext/plain=editor.desktop\napplication/x-korvander=old.desktop\n\n"
                          "[Added Associations]\nimage/png=viewer.desktop;\n");
        QCOMPARE(TAssociation::Register(QStringLiteral("/usr/bin/korvandr"), Home()), 3);
        QCOMPARE(Read(ListFile()),
                 QStringLiteral("[Default Applications]\ntext/plain=editor.desktop\n"
                                "application/x-korvander=korvander.desktop\n\n"
                                "[Added Associations]\nimage/png=viewer.desktop;\n"));
    }

    void addsDefaultSectionToAnExistingList()
    {
        // With no default section to extend, a new one goes at the end after a blank line, and the
        // existing section stays first.
        Write(ListFile(), "[Added Associations]\nimage/png=viewer.desktop;\n");
        TAssociation::Register(QStringLiteral("/usr/bin/korvandr"), Home());
        QCOMPARE(Read(ListFile()), QStringLiteral("[Added Associations]\nimage/png=viewer.desktop;\n\n"
                                                  "[Default Applications]\napplication/x-korvander=korvander.desktop\n"));
    }

    void failuresAreSilentAndOrdered()
    {
        // The type cannot be written (its folder is a file): nothing else is written.
        Write(Home() + QStringLiteral("/mime"), "in the way");
        QCOMPARE(TAssociation::Register(QStringLiteral("/usr/bin/korvandr"), Home()), 0);
        QVERIFY(!QFile::exists(DesktopFile()));
        QVERIFY(!QFile::exists(ListFile()));

        // Only the desktop entry fails: the default is still named.
        QVERIFY(QFile::remove(Home() + QStringLiteral("/mime")));
        // A folder with the desktop file's own name blocks that one file, while mimeapps.list
        // beside it can still be written. That leaves the type and the default, hence 2.
        QVERIFY(QDir().mkpath(DesktopFile()));
        QCOMPARE(TAssociation::Register(QStringLiteral("/usr/bin/korvandr"), Home()), 2);
        QVERIFY(QFile::exists(MimeFile()));
        QVERIFY(Read(ListFile()).contains(QStringLiteral("application/x-korvander=korvander.desktop")));
    }

    void execLineQuoting_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << QStringLiteral("/usr/bin/korvandr") << QStringLiteral("/usr/bin/korvandr %f");
        QTest::newRow("blank") << QStringLiteral("/opt/My Tapes/korvandr") << QStringLiteral("\"/opt/My Tapes/korvandr\" %f");
        // Read without the C++ escapes, the expected text has two backslashes before the quote and
        // two before the dollar. A desktop entry is unescaped twice, first as a string value and
        // then as a quoted argument, so a single backslash would be used up by the first pass.
        QTest::newRow("quote and dollar") << QStringLiteral("/opt/a\"b$c/korvandr")
                                          << QStringLiteral("\"/opt/a\\\\\"b\\\\$c/korvandr\" %f");
        // A percent sign starts a field code such as %f in an Exec line, so a literal one is
        // doubled. It does not call for quotes, unlike the blank above.
        QTest::newRow("percent") << QStringLiteral("/opt/100%/korvandr") << QStringLiteral("/opt/100%%/korvandr %f");
    }
    void execLineQuoting()
    {
        QFETCH(QString, path);
        QFETCH(QString, exec);
        QCOMPARE(TAssociation::ExecLine(path), exec);
    }

    void dataHomeFollowsEnvironment()
    {
        qputenv("XDG_DATA_HOME", Home().toLocal8Bit());
        QCOMPARE(TAssociation::DataHome(), Home());
        // A relative value is invalid and ignored, as the desktop does.
        qputenv("XDG_DATA_HOME", "relative/share");
        QCOMPARE(TAssociation::DataHome(), QDir::homePath() + QStringLiteral("/.local/share"));
        // Unset gives the same fallback as the relative value, and also keeps the variable from
        // staying set for the rest of the process.
        qunsetenv("XDG_DATA_HOME");
        QCOMPARE(TAssociation::DataHome(), QDir::homePath() + QStringLiteral("/.local/share"));
    }
};

QTEST_MAIN(TAssociationTest)
#include "association_test.moc"
