/*
 * Checks how SettingsFilePath turns a name into a path: relative names land in the settings
 * folder, absolute ones keep their place, and an empty name stays empty. Each test runs with two
 * temporary folders, one set as the settings folder and the other as the current folder, so a
 * mix-up between them shows in the result.
 */
#include "settingspath.h"

#include "korvandini.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TSettingsPathTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> Config;
    std::unique_ptr<QTemporaryDir> Elsewhere;
    // The current folder belongs to the whole process, so it is saved here and put back after each
    // test, before the next init deletes the folder it points to.
    QString StartFolder;

private Q_SLOTS:
    void init()
    {
        Config = std::make_unique<QTemporaryDir>();
        Elsewhere = std::make_unique<QTemporaryDir>();
        QVERIFY(Config->isValid() && Elsewhere->isValid());
        qputenv("KORVANDER_CONFIG_DIR", Config->path().toLocal8Bit());
        // Run from another folder, as a program started from a file manager or a shell does.
        StartFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(Elsewhere->path()));
    }
    void cleanup() { QDir::setCurrent(StartFolder); }

    void path_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected"); // "@/" stands for the settings folder
        QTest::newRow("none") << QString() << QString();
        QTest::newRow("the program's file") << QStringLiteral("Korvand.ini") << QStringLiteral("@/Korvand.ini");
        QTest::newRow("lower case") << QStringLiteral("korvand.ini") << QStringLiteral("@/Korvand.ini");
        QTest::newRow("upper case") << QStringLiteral("KORVAND.INI") << QStringLiteral("@/Korvand.ini");
        QTest::newRow("another bare name") << QStringLiteral("Other.ini") << QStringLiteral("@/Other.ini");
        QTest::newRow("relative with a folder") << QStringLiteral("sub/other.ini") << QStringLiteral("@/sub/other.ini");
        // The dots are resolved in the text alone; no folder named sub exists in this test.
        QTest::newRow("relative, dotted") << QStringLiteral("./sub/../other.ini") << QStringLiteral("@/other.ini");
        QTest::newRow("absolute") << QStringLiteral("/var/tmp/k/a.ini") << QStringLiteral("/var/tmp/k/a.ini");
        QTest::newRow("absolute, doubled slash") << QStringLiteral("/var//tmp/a.ini") << QStringLiteral("/var/tmp/a.ini");
    }
    void path()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // With /tmp/c as the settings folder, "@/Other.ini" becomes "/tmp/c/Other.ini". The
        // absolute rows and the empty one contain no "@/" and are compared as they stand.
        expected.replace(QStringLiteral("@/"), Config->path() + QLatin1Char('/'));
        QCOMPARE(SettingsFilePath(name), expected);
    }

    void theProgramsFileIsTheOneTheSettingsClassOpens()
    {
        QCOMPARE(SettingsFilePath(KorvandIniName()), TKorvandIni().FileName());
        // Any spelling of the program's own file must lead to the same path, since on a
        // case-sensitive file system another spelling would be another file.
        QCOMPARE(SettingsFilePath(QStringLiteral("kOrVaNd.InI")), TKorvandIni().FileName());
    }

    void aRelativeNameIsNeverReadFromTheCurrentFolder()
    {
        // Relative to the current folder, which init has set to Elsewhere.
        QVERIFY(QDir().mkpath(QStringLiteral("sub")));
        TKorvandIni planted(Elsewhere->filePath(QStringLiteral("sub/other.ini")));
        QVERIFY(planted.WriteString(QStringLiteral("FileList"), QStringLiteral("AutoLoad"), QStringLiteral("/planted.mus")));
        const TKorvandIni ini(SettingsFilePath(QStringLiteral("sub/other.ini")));
        QVERIFY(!ini.FileName().startsWith(Elsewhere->path()));
        // The planted file is exactly what opening the bare relative name would find. Nothing was
        // written in the settings folder, so the empty default must come back.
        QCOMPARE(ini.ReadString(QStringLiteral("FileList"), QStringLiteral("AutoLoad"), QString()), QString());
    }
};

QTEST_MAIN(TSettingsPathTest)
#include "settingspath_test.moc"
