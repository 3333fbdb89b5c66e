#include "korvandini.h"

#include <QTemporaryDir>
#include <QTest>

class TKorvandIniTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        FDir.reset(new QTemporaryDir);
        qputenv("KORVANDER_CONFIG_DIR", FDir->path().toLocal8Bit());
    }

    void writesThenReadsBackWithoutRegardToCase()
    {
        TKorvandIni ini;
        QCOMPARE(ini.FileName(), FDir->path() + QStringLiteral("/Korvand.ini"));
        QVERIFY(ini.WriteString(QStringLiteral("Brand"), QStringLiteral("Caption"), QStringLiteral("My Tapes")));
        QVERIFY(ini.WriteInteger(QStringLiteral("Grids"), QStringLiteral("RowHeight"), 18));
        TKorvandIni other;
        QCOMPARE(other.ReadString(QStringLiteral("brand"), QStringLiteral("CAPTION"), QString()),
                 QStringLiteral("My Tapes"));
        QCOMPARE(other.ReadInteger(QStringLiteral("Grids"), QStringLiteral("RowHeight"), 0), 18);
        QVERIFY(other.WriteString(QStringLiteral("BRAND"), QStringLiteral("caption"), QStringLiteral("B")));
        QCOMPARE(ini.ReadString(QStringLiteral("Brand"), QStringLiteral("Caption"), QString()), QStringLiteral("B"));
    }

    void readInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("asInt");
        QTest::addColumn<int>("asInt16");
        QTest::newRow("plain") << QStringLiteral("42") << 42 << 42;
        QTest::newRow("negative") << QStringLiteral("-7") << -7 << -7;
        QTest::newRow("hex") << QStringLiteral("$1F") << 31 << 31;
        QTest::newRow("garbage") << QStringLiteral("12abc") << -1 << -1;
        QTest::newRow("empty") << QString() << -1 << -1;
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
        QCOMPARE(f.readAll(), QByteArray("; comment\n[A]\nx=1\nz=3\n\n"));
    }

    void valueWithLineBreakStaysOneKey()
    {
        TKorvandIni ini;
        QVERIFY(ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("a\n[X]\nb=1")));
        QCOMPARE(ini.ReadString(QStringLiteral("X"), QStringLiteral("b"), QStringLiteral("none")),
                 QStringLiteral("none"));
    }

    void unwritableFolderReportsFailure()
    {
        TKorvandIni ini(QStringLiteral("/proc/korvander-no-such/Korvand.ini"));
        QVERIFY(!ini.WriteString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v")));
        QCOMPARE(ini.ReadString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")), QStringLiteral("d"));
    }

private:
    std::unique_ptr<QTemporaryDir> FDir;
};

QTEST_MAIN(TKorvandIniTest)
#include "korvandini_test.moc"
