/*
 * Runs TKorvandIni against real files: reading, writing, number parsing, what a write leaves
 * untouched, and files that must not be read. A fresh folder is named in an environment variable
 * before each test, and an object made without a path finds its Korvand.ini there. Other tests
 * pass a path of their own. Separate objects on the same path must see each other's writes, so the
 * file is the shared state.
 */
#include "korvandini.h"
#include "scriptedresponder.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QTest>

class TKorvandIniTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // Replacing the pointer deletes the previous test's folder, so no key carries over from
        // one test or data row to the next.
        FDir.reset(new QTemporaryDir);
        qputenv("KORVANDER_CONFIG_DIR", FDir->path().toLocal8Bit());
    }

    void writesThenReadsBackWithoutRegardToCase()
    {
        TKorvandIni ini;
        QCOMPARE(ini.FileName(), FDir->path() + QStringLiteral("/Korvand.ini"));
        QVERIFY(ini.WriteString(QStringLiteral("Brand"), QStringLiteral("Caption"), QStringLiteral("My Tapes")));
        QVERIFY(ini.WriteInteger(QStringLiteral("Grids"), QStringLiteral("RowHeight"), 18));
        // A second object can know the values only from the file, not from the memory of the one
        // that wrote them.
        TKorvandIni other;
        QCOMPARE(other.ReadString(QStringLiteral("brand"), QStringLiteral("CAPTION"), QString()),
                 QStringLiteral("My Tapes"));
        QCOMPARE(other.ReadInteger(QStringLiteral("Grids"), QStringLiteral("RowHeight"), 0), 18);
        QVERIFY(other.WriteString(QStringLiteral("BRAND"), QStringLiteral("caption"), QStringLiteral("B")));
        // The older object must see the newer one's write, so it may not answer from a copy it
        // took earlier. The differently cased names must also have replaced the key rather than
        // added a second one.
        QCOMPARE(ini.ReadString(QStringLiteral("Brand"), QStringLiteral("Caption"), QString()), QStringLiteral("B"));
    }

    // The test passes -1 as the default, so -1 in a row means that the text was refused.
    void readInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("asInt");
        QTest::addColumn<int>("asInt16");
        QTest::newRow("plain") << QStringLiteral("42") << 42 << 42;
        QTest::newRow("negative") << QStringLiteral("-7") << -7 << -7;
        // A leading $ marks hexadecimal: 1 * 16 + 15 = 31.
        QTest::newRow("hex") << QStringLiteral("$1F") << 31 << 31;
        // Digits followed by letters are refused as a whole; the result is not 12.
        QTest::newRow("garbage") << QStringLiteral("12abc") << -1 << -1;
        QTest::newRow("empty") << QString() << -1 << -1;
        // The 16-bit maximum is 32767. The 16-bit read must give the default here, not the wrapped
        // value 40000 - 65536 = -25536.
        QTest::newRow("beyond 16 bits") << QStringLiteral("40000") << 40000 << -1;
        QTest::newRow("beyond 32 bits") << QStringLiteral("99999999999") << -1 << -1;
    }
    void readInteger()
    {
        QFETCH(QString, text);
        QFETCH(int, asInt);
        QFETCH(int, asInt16);
        TKorvandIni ini;
        QVERIFY(ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), text));
        QCOMPARE(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("K"), -1), asInt);
        QCOMPARE(ini.ReadInt16(QStringLiteral("S"), QStringLiteral("K"), -1), asInt16);
    }

    void keepsOtherLinesAndErasesSections()
    {
        QFile f(FDir->path() + QStringLiteral("/Korvand.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("; comment\n[A]\nx=1\n\n[B]\ny=2\n");
        f.close();
        TKorvandIni ini;
        QVERIFY(ini.WriteString(QStringLiteral("A"), QStringLiteral("z"), QStringLiteral("3")));
        QVERIFY(ini.EraseSection(QStringLiteral("B")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The new key goes right after x=1, ahead of the blank line that ends section A. Erasing B
        // removes its header and y=2 but keeps that blank line, and the comment at the top
        // survives both writes.
        QCOMPARE(f.readAll(), QByteArray("; comment\n[A]\nx=1\nz=3\n\n"));
    }

    void valueWithLineBreakStaysOneKey()
    {
        TKorvandIni ini;
        // Written out unchanged, this value would end the line early and create a section X with a
        // key b. The read below must therefore find no such key.
        QVERIFY(ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("a\n[X]\nb=1")));
        QCOMPARE(ini.ReadString(QStringLiteral("X"), QStringLiteral("b"), QStringLiteral("none")),
                 QStringLiteral("none"));
    }

    void hostileFileGivesDefaultsAndIsReportedOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a pipe") << QStringLiteral("fifo");
        QTest::newRow("a link to /dev/zero") << QStringLiteral("zero");
        QTest::newRow("a regular file over 4 MB") << QStringLiteral("huge");
    }
    void hostileFileGivesDefaultsAndIsReportedOnce()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Korvand.ini"));
        const QByteArray name = QFile::encodeName(path);
        qint64 hugeSize = 0;
        if (kind == QStringLiteral("fifo")) {
            // Opening a pipe for reading normally blocks until somebody opens it for writing, and
            // nobody does here.
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        } else if (kind == QStringLiteral("zero")) {
            // Reading /dev/zero never reaches an end, so reading until the end of the file would
            // not return.
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[S]\nK=v\n");
            // Grows the file to 4194305 bytes, one over the limit. The valid K=v stays at its
            // start, so getting the default shows that the file was refused, not that the key was
            // absent.
            QVERIFY(f.resize(4 * 1024 * 1024 + 1));
            hugeSize = f.size();
        }
        TScriptedResponder answers;
        TKorvandIni ini(path);
        // Read in a thread, so a read that never ends fails the test instead of hanging it.
        for (int round = 0; round < 2; ++round) {
            std::promise<QString> read;
            std::future<QString> result = read.get_future();
            // The promise can only be moved, so the thread owns it; the lambda is mutable because
            // set_value changes it.
            std::thread([&ini, promise = std::move(read)]() mutable {
                promise.set_value(ini.ReadString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("default")));
            }).detach();
            // A detached thread cannot be stopped and still refers to ini. Returning from the test
            // would destroy ini under it, so the process ends at once without running destructors.
            if (result.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
                qCritical("reading %s did not end", name.constData());
                std::_Exit(1);
            }
            QCOMPARE(result.get(), QStringLiteral("default"));
        }
        // Both rounds read the file, but only one warning may come of it.
        QCOMPARE(answers.Messages.size(), 1);
        QCOMPARE(answers.Messages[0].Kind, TMsgKind::Warning);
        QVERIFY2(answers.Messages[0].Text.contains(path), qPrintable(answers.Messages[0].Text));

        // Nothing is written over what is there.
        QVERIFY(!ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("new")));
        const QFileInfo after(path);
        if (kind == QStringLiteral("fifo")) {
            struct stat st {};
            // lstat looks at the entry itself without opening it, so this check cannot block, and
            // it shows that no regular file has replaced the pipe.
            QCOMPARE(::lstat(name.constData(), &st), 0);
            QVERIFY(S_ISFIFO(st.st_mode));
        } else if (kind == QStringLiteral("zero")) {
            QCOMPARE(after.symLinkTarget(), QStringLiteral("/dev/zero"));
        } else {
            QCOMPARE(after.size(), hugeSize);
        }
    }

    void fileAtTheSizeLimitIsRead()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Korvand.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[S]\nK=v\n");
        // Exactly 4194304 bytes, the largest size still accepted. The zero bytes that fill the
        // rest must not disturb the key at the start.
        QVERIFY(f.resize(4 * 1024 * 1024));
        f.close();
        TScriptedResponder answers;
        TKorvandIni ini(path);
        QCOMPARE(ini.ReadString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("default")), QStringLiteral("v"));
        QVERIFY(answers.Messages.isEmpty());
    }

    void unwritableFolderReportsFailure()
    {
        // Folders cannot be created under /proc, even by root, so the write fails whoever runs the
        // test.
        TKorvandIni ini(QStringLiteral("/proc/korvander-no-such/Korvand.ini"));
        QVERIFY(!ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")));
        QCOMPARE(ini.ReadString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")), QStringLiteral("d"));
    }

private:
    std::unique_ptr<QTemporaryDir> FDir;
};

QTEST_MAIN(TKorvandIniTest)
#include "korvandini_test.moc"
