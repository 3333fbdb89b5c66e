/*
 * Checks that a second start of the program finds the first, passes on its file and steps aside,
 * and that the remains of a dead copy do not stop a new one. The hand-over cases put two
 * TSingleInstance objects into one process: the first claims the name through
 * AnotherInstanceRunning, and the second gets true from the same call and sends its request. Races
 * and killed copies need real processes, so the test starts its own executable again with an
 * environment variable that leads main into ChildMain.
 */
#include "singleinstance.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <cstdio>

// Other copies of the program are child runs of this test: "race" starts as the program
// does and reports whether it listens or handed over; "killed" takes the lock and the
// socket and waits to be killed, as a copy that dies while starting would leave them.
namespace {
// Its presence makes a run a child; its value is the server name the child has to use.
const char* const ChildVariable = "KORVANDER_INSTANCE_CHILD";

int ChildMain(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString name = qEnvironmentVariable(ChildVariable);
    const QString mode = app.arguments().value(1);
    TSingleInstance instance(name);
    if (mode == QStringLiteral("killed")) {
        // Lock and socket are taken directly, without the instance, so that the child stays
        // halfway through a start with both held. Exit codes 3 and 4 tell which of them it failed
        // to get.
        QLockFile lock(instance.LockFileName());
        if (!lock.tryLock(5000))
            return 3;
        QLocalServer server;
        if (!server.listen(name))
            return 4;
        std::puts("ready");
        // Output into a pipe is buffered, and the parent waits for this line before it kills the
        // child; without the flush it would not arrive.
        std::fflush(stdout);
        return app.exec();
    }
    // This call both asks and claims: when it returns false the instance is already listening,
    // which is what the child then reports.
    if (instance.AnotherInstanceRunning()) {
        std::puts("handed over");
        return 0;
    }
    std::puts("listening");
    std::fflush(stdout);
    // Ends when the other copy of the pair reaches it, or long after it should have.
    QObject::connect(&instance, &TSingleInstance::RaiseRequested, &app, &QCoreApplication::quit);
    // The 20 s limit lies well under the parent's wait of 60 s, so a copy that nobody reached
    // still ends by itself and its output can be compared.
    QTimer::singleShot(20000, &app, &QCoreApplication::quit);
    app.exec();
    return 0;
}
} // namespace

class TSingleInstanceTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> FDir;
    // An absolute path, which QLocalServer on Unix uses as the socket file itself, so tests can
    // look for it or plant one. With a new folder from init, no name is shared between tests.
    QString Name() const { return FDir->filePath(QStringLiteral("korvander-test")); }

private Q_SLOTS:
    void init() { FDir.reset(new QTemporaryDir); }

    void captionRule_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("matches");
        // The rule takes the program's caption alone or followed by " - " and a document name. A
        // common start is not enough: "-demo" without blanks and " 95" are refused.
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
        // Made first and also starting with "Korvander", so a search that took the first window or
        // a loose match would return this one.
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
        QSignalSpy opened(&first, &TSingleInstance::OpenRequested);

        TSingleInstance second(Name());
        QVERIFY(second.AnotherInstanceRunning());
        QVERIFY(!second.IsListening());
        // Both ends live in this process, so the request can arrive only while the event loop
        // runs, which wait() sees to.
        QVERIFY(raised.wait(5000));
        QVERIFY(!main.isMinimized());
        QCOMPARE(opened.count(), 0);
    }

    void secondStartHandsOverItsFile_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        QTest::newRow("absolute") << QStringLiteral("/srv/music/demo.mus") << QStringLiteral("/srv/music/demo.mus");
        // The running copy has its own current folder; the name must not depend on it.
        QTest::newRow("relative") << QStringLiteral("tapes/demo.mus")
                                  << QDir::current().absoluteFilePath(QStringLiteral("tapes/demo.mus"));
        QTest::newRow("blanks and accents") << QStringLiteral("/home/me/My Tapes/Café – 1994.mus")
                                            << QStringLiteral("/home/me/My Tapes/Café – 1994.mus");
        // Unix allows a line break in a file name. A hand-over that split its message at line ends
        // would cut this name in two, so it must arrive whole.
        QTest::newRow("a line break in the name") << QStringLiteral("/tmp/raise\nopen x.mus")
                                                  << QStringLiteral("/tmp/raise\nopen x.mus");
    }
    void secondStartHandsOverItsFile()
    {
        QFETCH(QString, given);
        QFETCH(QString, expected);
        TSingleInstance first(Name());
        QVERIFY(!first.AnotherInstanceRunning());
        QSignalSpy opened(&first, &TSingleInstance::OpenRequested);
        QSignalSpy raised(&first, &TSingleInstance::RaiseRequested);

        TSingleInstance second(Name());
        QVERIFY(second.AnotherInstanceRunning(given));
        QVERIFY(opened.wait(5000));
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.at(0).at(0).toString(), expected);
        // The window comes up as well, once.
        QTRY_COMPARE(raised.count(), 1);
    }

    void pairsStartedTogetherLeaveOneRunning()
    {
        // Started at the same moment, both copies used to find no one and both listened.
        for (int round = 0; round < 20; ++round) {
            const QString name = FDir->filePath(QStringLiteral("pair-%1").arg(round));
            QProcess a;
            QProcess b;
            for (QProcess* p : {&a, &b}) {
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                env.insert(QString::fromLatin1(ChildVariable), name);
                p->setProcessEnvironment(env);
            }
            a.start(QCoreApplication::applicationFilePath(), {QStringLiteral("race")});
            b.start(QCoreApplication::applicationFilePath(), {QStringLiteral("race")});
            QVERIFY(a.waitForFinished(60000));
            QVERIFY(b.waitForFinished(60000));
            QStringList outcomes{QString::fromLatin1(a.readAllStandardOutput()).trimmed(),
                                 QString::fromLatin1(b.readAllStandardOutput()).trimmed()};
            // Either child may win, so the outcomes are sorted: "handed over" comes before
            // "listening". Two copies both listening, or both handing over, fail the comparison.
            outcomes.sort();
            QCOMPARE(outcomes, (QStringList{QStringLiteral("handed over"), QStringLiteral("listening")}));
        }
    }

    void killedCopyNeverBlocks()
    {
        // A copy killed while it held the lock and the socket leaves both behind.
        QProcess killed;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(ChildVariable), Name());
        killed.setProcessEnvironment(env);
        killed.start(QCoreApplication::applicationFilePath(), {QStringLiteral("killed")});
        QVERIFY(killed.waitForReadyRead(30000));
        QCOMPARE(killed.readAllStandardOutput().trimmed(), QByteArray("ready"));
        // On Unix this is SIGKILL, which gives the child no chance to remove its files. Waiting
        // for the end also collects the process, so that it no longer counts as alive when the
        // lock is examined.
        killed.kill();
        QVERIFY(killed.waitForFinished(30000));
        TSingleInstance start(Name());
        // Without these two checks the test could pass with nothing left behind to take over.
        QVERIFY(QFile::exists(start.LockFileName()));
        QVERIFY(QFile::exists(Name()));

        QVERIFY(!start.AnotherInstanceRunning());
        QVERIFY(start.IsListening());
        // The next copy finds this one.
        TSingleInstance next(Name());
        QVERIFY(next.AnotherInstanceRunning());
    }

    void brandedCaptionStillFound()
    {
        QWidget main;
        main.setObjectName(QStringLiteral("KorvanderForm"));
        // This title fails the caption rule, so the window has to be recognised by its object
        // name.
        main.setWindowTitle(QStringLiteral("My Tapes - demo.mus"));
        QCOMPARE(TSingleInstance::FindMainWindow(), &main);
    }

    void leftoverSocketIsTakenOver()
    {
        // What a crashed instance leaves: the socket's name is taken, but nobody listens.
        {
            // A plain file at the socket's path is enough: the name is taken and a connection to
            // it fails.
            QFile stale(Name());
            QVERIFY(stale.open(QIODevice::WriteOnly));
        }
        TSingleInstance start(Name());
        QVERIFY(!start.AnotherInstanceRunning());
        QVERIFY(start.IsListening());
        // A bare client connects, which shows that the server sits at the very name that was
        // occupied.
        QLocalSocket probe;
        probe.connectToServer(Name());
        QVERIFY(probe.waitForConnected(2000));
    }

    void defaultNameIsPerUser()
    {
        const QString name = TSingleInstance::DefaultServerName();
        // The numeric user id at the end keeps two users of one machine from reaching each other's
        // copy.
        QVERIFY(name.contains(QStringLiteral("korvander-")));
        QVERIFY(name.endsWith(QString::number(::getuid())));
    }
};

int main(int argc, char** argv)
{
    // Decided before the QApplication below exists, because ChildMain creates its own and a
    // process may have just one.
    if (qEnvironmentVariableIsSet(ChildVariable))
        return ChildMain(argc, argv);
    QApplication app(argc, argv);
    TSingleInstanceTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "singleinstance_test.moc"
