#include "singleinstance.h"

#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

class TSingleInstanceTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> FDir;
    QString Name() const { return FDir->filePath(QStringLiteral("korvander-test")); }

private Q_SLOTS:
    void init() { FDir.reset(new QTemporaryDir); }

    void captionRule_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("matches");
        QTest::newRow("alone") << QStringLiteral("Korvander 4.0c for Windows") << true;
        QTest::newRow("with a name") << QStringLiteral("Korvander 4.0c for Windows - demo.mus") << true;
        QTest::newRow("untitled") << QStringLiteral("Korvander 4.0c for Windows - Untitled") << true;
        QTest::newRow("insert window") << QStringLiteral("Korvander Cassette Insert") << false;
        QTest::newRow("no blanks") << QStringLiteral("Korvander 4.0c for Windows-demo") << false;
        QTest::newRow("other version") << QStringLiteral("Korvander 4.0b for Windows") << false;
        QTest::newRow("prefix") << QStringLiteral("Korvander 4.0c for Windows 95") << false;
    }
    void captionRule()
    {
        QFETCH(QString, caption);
        QFETCH(bool, matches);
        QCOMPARE(TSingleInstance::IsMainWindowCaption(caption), matches);
    }

    void secondStartRaisesFirstAndEnds()
    {
        QWidget other;
        other.setWindowTitle(QStringLiteral("Korvander Cassette Insert"));
        QWidget main;
        main.setWindowTitle(QStringLiteral("Korvander 4.0c for Windows - demo.mus"));
        main.showMinimized();
        QCOMPARE(TSingleInstance::FindMainWindow(), &main);

        TSingleInstance first(Name());
        QVERIFY(!first.AnotherInstanceRunning());
        QVERIFY(first.IsListening());
        QSignalSpy raised(&first, &TSingleInstance::RaiseRequested);

        TSingleInstance second(Name());
        QVERIFY(second.AnotherInstanceRunning());
        QVERIFY(!second.IsListening());
        QVERIFY(raised.wait(5000));
        QVERIFY(!main.isMinimized());
    }

    void brandedCaptionStillFound()
    {
        QWidget main;
        main.setObjectName(QStringLiteral("KorvanderForm"));
        main.setWindowTitle(QStringLiteral("My Tapes - demo.mus"));
        QCOMPARE(TSingleInstance::FindMainWindow(), &main);
    }

    void leftoverSocketIsTakenOver()
    {
        // What a crashed instance leaves: the socket's name is taken, but nobody listens.
        {
            QFile stale(Name());
            QVERIFY(stale.open(QIODevice::WriteOnly));
        }
        TSingleInstance start(Name());
        QVERIFY(!start.AnotherInstanceRunning());
        QVERIFY(start.IsListening());
        QLocalSocket probe;
        probe.connectToServer(Name());
        QVERIFY(probe.waitForConnected(2000));
    }

    void defaultNameIsPerUser()
    {
        const QString name = TSingleInstance::DefaultServerName();
        QVERIFY(name.contains(QStringLiteral("korvander-")));
        QVERIFY(name.endsWith(QString::number(::getuid())));
    }
};

QTEST_MAIN(TSingleInstanceTest)
#include "singleinstance_test.moc"
