// SPDX-License-Identifier: GPL-3.0-or-later
#include "autofile.h"

#include "korvandini.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Checks how an object keeps the name of the last file in an ini file that can be set, replaced or
// taken away. A relative ini name belongs to the settings folder, which init makes anew for each
// test and names in an environment variable. Values stored through one object are read back
// through another or through TKorvandIni, so they must really be in the file. Reading and storing
// depend on the ini name set last: without one, reads give the default and storing fails.
class TAutoFileTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> Config;

private Q_SLOTS:
    void init()
    {
        Config = std::make_unique<QTemporaryDir>();
        QVERIFY(Config->isValid());
        qputenv("KORVANDER_CONFIG_DIR", Config->path().toLocal8Bit());
    }

    void iniFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path"); // relative to the settings folder; "-" for none
        QTest::newRow("none") << QString() << QStringLiteral("-");
        QTest::newRow("the program's file") << QStringLiteral("Korvand.ini") << QStringLiteral("Korvand.ini");
        // The program's own file is recognised in any case and gets its usual spelling; otherwise
        // a case-sensitive file system would hold two files.
        QTest::newRow("same file, other spelling") << QStringLiteral("korvand.INI") << QStringLiteral("Korvand.ini");
        QTest::newRow("another bare name") << QStringLiteral("Other.ini") << QStringLiteral("Other.ini");
        QTest::newRow("relative with a folder") << QStringLiteral("sub/other.ini") << QStringLiteral("sub/other.ini");
    }
    void iniFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, path);
        TAutoFile autoFile;
        autoFile.SetIniFileName(name);
        QCOMPARE(autoFile.IniFileName(), path == QStringLiteral("-") ? QString() : Config->filePath(path));
    }

    void aRelativeNameIsNotReadFromTheCurrentFolder()
    {
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        // This file has the same relative name under the folder that becomes current, so a lookup
        // from there would find it.
        TKorvandIni planted(elsewhere.filePath(QStringLiteral("sub/other.ini")));
        QVERIFY(planted.WriteString(QStringLiteral("FileList"), QStringLiteral("AutoLoad"), QStringLiteral("/planted.mus")));
        const QString start = QDir::currentPath();
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        TAutoFile autoFile;
        autoFile.SetIniFileName(QStringLiteral("sub/other.ini"));
        // The value is kept and compared only after the old folder is back, so a mismatch does not
        // leave the process in a folder about to be deleted.
        const QString read = autoFile.AutoLoad();
        QVERIFY(autoFile.SetAutoLoad(QStringLiteral("/mine.mus")));
        QDir::setCurrent(start);
        QCOMPARE(read, QString());
        // The planted value must survive: the write above may not land in this file either.
        QCOMPARE(planted.ReadString(QStringLiteral("FileList"), QStringLiteral("AutoLoad"), QString()),
                 QStringLiteral("/planted.mus"));
        // The settings folder had no "sub" before, so storing has to create it.
        QCOMPARE(TKorvandIni(Config->filePath(QStringLiteral("sub/other.ini")))
                     .ReadString(QStringLiteral("FileList"), QStringLiteral("AutoLoad"), QString()),
                 QStringLiteral("/mine.mus"));
    }

    void lastFileIsKeptUnderFileList()
    {
        TAutoFile autoFile;
        autoFile.SetIniFileName(QStringLiteral("Korvand.ini"));
        QCOMPARE(autoFile.AutoLoad(), QString());
        // A space and a letter outside ASCII show whether the name survives being written and
        // read.
        const QString music = Config->filePath(QStringLiteral("Meine Bänder.mus"));
        QVERIFY(autoFile.SetAutoLoad(music));
        // Another run (another object) finds it in the file.
        TAutoFile next;
        next.SetIniFileName(QStringLiteral("Korvand.ini"));
        QCOMPARE(next.AutoLoad(), music);
        // Read directly, to pin down the section and key the value is stored under.
        QCOMPARE(TKorvandIni().ReadString(QStringLiteral("FileList"), QStringLiteral("AutoLoad"), QString()), music);
        // A new database empties it.
        QVERIFY(next.SetAutoLoad(QString()));
        // The older object sees what the newer one emptied, so AutoLoad may not answer from a
        // value it remembers.
        QCOMPARE(autoFile.AutoLoad(), QString());
    }

    void replacingTheFileReadsTheNewOne()
    {
        const QString other = Config->filePath(QStringLiteral("sub/other.ini"));
        TAutoFile autoFile;
        autoFile.SetIniFileName(QStringLiteral("Korvand.ini"));
        QVERIFY(autoFile.SetAutoLoad(QStringLiteral("/music/a.mus")));
        autoFile.SetIniFileName(other);
        QCOMPARE(autoFile.IniFileName(), other);
        // Nothing is carried over: a.mus stays in the first file and the new one starts empty.
        QCOMPARE(autoFile.AutoLoad(), QString());
        QVERIFY(autoFile.WriteString(QStringLiteral("Brand"), QStringLiteral("Caption"), QStringLiteral("Tapes")));
        QCOMPARE(autoFile.ReadString(QStringLiteral("Brand"), QStringLiteral("Caption"), QString()),
                 QStringLiteral("Tapes"));
        // An empty name detaches the object, so the caption just stored is out of reach and the
        // default comes back.
        autoFile.SetIniFileName(QString());
        QCOMPARE(autoFile.ReadString(QStringLiteral("Brand"), QStringLiteral("Caption"), QStringLiteral("def")),
                 QStringLiteral("def"));
        // Without a file the failure is reported, and the check after the next shows that b.mus
        // did not reach the first file.
        QVERIFY(!autoFile.SetAutoLoad(QStringLiteral("/music/b.mus")));
        autoFile.SetIniFileName(QStringLiteral("Korvand.ini"));
        QCOMPARE(autoFile.AutoLoad(), QStringLiteral("/music/a.mus"));
    }
};

QTEST_MAIN(TAutoFileTest)
#include "autofile_test.moc"
