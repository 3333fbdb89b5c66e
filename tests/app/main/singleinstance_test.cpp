// SPDX-License-Identifier: GPL-3.0-or-later
#include "singleinstance.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

// Other copies of the program are child runs of this test: "race" starts as the program
// does and reports whether it listens or handed over; "patient" does the same and says
// "waiting" first when another copy holds the start lock; "killed" takes the lock and the
// socket and waits to be killed, as a copy that dies while starting would leave them;
// "stranger" listens under the name as another user (nobody) and reports what it was sent.
namespace {
// main() looks for this variable before anything else. When it is set, the run becomes a child and
// the value is the server name it works with. The tests put it in the environment given to
// QProcess, not in their own.
const char* const ChildVariable = "KORVANDER_INSTANCE_CHILD";
// Serves as both user id and group id: the stranger child switches to it, and privateFolder gives
// a folder to it. Both need the superuser, so those cases are skipped otherwise.
constexpr uid_t Nobody = 65534;

// Exit code 5 means the identity could not be changed and 4 that the name could not be taken.
// Running out of time also ends with 0, so the parent has to check for the "sent" line as well as
// the code.
int StrangerMain(int argc, char** argv, const QString& name)
{
    // The group has to change first, because once setuid has given up the superuser, setgid would
    // be refused. Both come before the application and the server, so the socket belongs to the
    // other user.
    if (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
        return 5;
    QCoreApplication app(argc, argv);
    QLocalServer server;
    // The option is applied when listen() creates the socket, so it must be set before that call.
    server.setSocketOptions(QLocalServer::WorldAccessOption);
    if (!server.listen(name))
        return 4;
    // Tells the parent that the name is taken. Output to a pipe is buffered, so without the flush
    // the parent would wait for a line that comes out only at exit.
    std::puts("ready");
    std::fflush(stdout);
    // Reports each connection once it has ended, with what came over it.
    QObject::connect(&server, &QLocalServer::newConnection, &app, [&server] {
        QLocalSocket* socket = server.nextPendingConnection();
        // Base64 keeps the report on one line whatever bytes arrived. A peer that connects and
        // leaves without writing gives exactly "sent []".
        const auto report = [socket] {
            std::printf("sent [%s]\n", socket->readAll().toBase64().constData());
            std::fflush(stdout);
            QCoreApplication::quit();
        };
        QObject::connect(socket, &QLocalSocket::disconnected, socket, report);
        // A peer that is quick to leave may be gone before this handler runs. Its disconnected
        // signal would then not come again, so the report is made directly.
        if (socket->state() != QLocalSocket::ConnectedState)
            report();
    });
    // Shorter than the 30 seconds the parent waits for the end, so a start that never connects
    // shows up as missing output rather than as a hung child.
    QTimer::singleShot(20000, &app, &QCoreApplication::quit);
    return app.exec();
}

// A mode that is not singled out below, such as "race", runs the plain start. "patient" runs the
// same path with one more signal connected, while "killed" and "stranger" leave it early.
int ChildMain(int argc, char** argv)
{
    const QString name = qEnvironmentVariable(ChildVariable);
    // Decided from the raw argv, before a QApplication exists: StrangerMain makes its own
    // application object after changing user, and a process can have only one at a time.
    if (argc > 1 && QByteArray(argv[1]) == "stranger")
        return StrangerMain(argc, argv, name);
    QApplication app(argc, argv);
    const QString mode = app.arguments().value(1);
    TSingleInstance instance(name);
    if (mode == QStringLiteral("patient")) {
        // Connected before the check below, since the waiting happens inside that call and not in
        // app.exec().
        QObject::connect(&instance, &TSingleInstance::WaitingForStart, &app, [] {
            std::puts("waiting");
            std::fflush(stdout);
        });
    }
    if (mode == QStringLiteral("killed")) {
        // The instance is used here just for the name of its lock file; its own check is not run.
        // Lock first, then socket, leaves the state of a copy stopped halfway through its start.
        QLockFile lock(instance.LockFileName());
        if (!lock.tryLock(5000))
            return 3;
        QLocalServer server;
        if (!server.listen(name))
            return 4;
        std::puts("ready");
        std::fflush(stdout);
        // No timer here, unlike the other modes: the child has to stay until the parent kills it,
        // so that nothing gets tidied up on the way out.
        return app.exec();
    }
    // The check also decides who listens: false means this copy has gone on to take the name. No
    // flush is needed after "handed over", as returning from main writes the buffer out.
    if (instance.AnotherInstanceRunning()) {
        std::puts("handed over");
        return 0;
    }
    std::puts("listening");
    std::fflush(stdout);
    // Ends when the other copy of the pair reaches it, or long after it should have.
    QObject::connect(&instance, &TSingleInstance::RaiseRequested, &app, &QCoreApplication::quit);
    // Well under the 60 seconds the parent allows, so a pair in which both copies listen ends by
    // itself and fails on its output, not on a timeout.
    QTimer::singleShot(20000, &app, &QCoreApplication::quit);
    app.exec();
    return 0;
}
} // namespace

// The tests play both sides of a start. Where one process is enough, two TSingleInstance objects
// share a name; where timing, a kill or another user matters, this same binary is started again as
// a child.
class TSingleInstanceTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> FDir;
    // An absolute path, so the socket is a file in the test's own folder and cannot meet a real
    // running copy or another test.
    QString Name() const { return FDir->filePath(QStringLiteral("korvander-test")); }

private Q_SLOTS:
    // Runs before each test function and each data row. Replacing the pointer deletes the previous
    // folder along with any socket or lock file left in it.
    void init() { FDir.reset(new QTemporaryDir); }

    void captionRule_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("matches");
        QTest::newRow("alone") << QStringLiteral("Korvander 4.0c for Windows") << true;
        QTest::newRow("with a name") << QStringLiteral("Korvander 4.0c for Windows - demo.mus") << true;
        QTest::newRow("untitled") << QStringLiteral("Korvander 4.0c for Windows - Untitled") << true;
        QTest::newRow("insert window") << QStringLiteral("Korvander Cassette Insert") << false;
        // This row and "prefix" begin with the full program title, so a plain starts-with test
        // would accept them. After the title only the end or " - " with a name counts.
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
        // Settles that the caption rule picks this window and not the insert window, so that the
        // minimized check further down looks at the right one.
        QCOMPARE(TSingleInstance::FindMainWindow(), &main);

        TSingleInstance first(Name());
        QVERIFY(!first.AnotherInstanceRunning());
        QVERIFY(first.IsListening());
        QSignalSpy raised(&first, &TSingleInstance::RaiseRequested);
        QSignalSpy opened(&first, &TSingleInstance::OpenRequested);

        TSingleInstance second(Name());
        QVERIFY(second.AnotherInstanceRunning());
        QVERIFY(!second.IsListening());
        // wait() succeeds only on a signal emitted while it runs. So the second start has to
        // return before the first has dealt with the message, although both live in this thread.
        QVERIFY(raised.wait(5000));
        QVERIFY(!main.isMinimized());
        // A start without a file asks for the window only; an open request here would mean an
        // empty name had been passed on.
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
        // The accented letter and the dash take several bytes each in UTF-8, so this row fails if
        // the name is cut or converted through a narrower encoding on the way.
        QTest::newRow("blanks and accents") << QStringLiteral("/home/me/My Tapes/Café – 1994.mus")
                                            << QStringLiteral("/home/me/My Tapes/Café – 1994.mus");
        // Messages end with a line break, as in "raise\n". Sent raw, this name would fall apart
        // into two lines, the second looking like a command of its own.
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
            // A new name for each round, so a socket or lock left by one pair cannot decide the
            // outcome of the next.
            const QString name = FDir->filePath(QStringLiteral("pair-%1").arg(round));
            QProcess a;
            QProcess b;
            for (QProcess* p : {&a, &b}) {
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                env.insert(QString::fromLatin1(ChildVariable), name);
                p->setProcessEnvironment(env);
            }
            // Both are started before either is waited for, so that their checks can overlap.
            a.start(QCoreApplication::applicationFilePath(), {QStringLiteral("race")});
            b.start(QCoreApplication::applicationFilePath(), {QStringLiteral("race")});
            QVERIFY(a.waitForFinished(60000));
            QVERIFY(b.waitForFinished(60000));
            QStringList outcomes{QString::fromLatin1(a.readAllStandardOutput()).trimmed(),
                                 QString::fromLatin1(b.readAllStandardOutput()).trimmed()};
            // Either copy may win, so the order is taken out of the comparison: "handed over"
            // sorts before "listening". Two copies with the same outcome fail.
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
        // A hard kill: no destructor runs in the child, so neither the lock file nor the socket
        // file is removed.
        killed.kill();
        // Also collects the dead process. Until then its process id still exists, and QLockFile
        // goes by that id when it judges whether a lock is stale.
        QVERIFY(killed.waitForFinished(30000));
        TSingleInstance start(Name());
        // Makes sure both leftovers are really there; without them the start below would succeed
        // without proving anything.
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
        // This caption does not fit the title rule, so the window has to be found by the object
        // name set above.
        main.setWindowTitle(QStringLiteral("My Tapes - demo.mus"));
        QCOMPARE(TSingleInstance::FindMainWindow(), &main);
    }

    void leftoverSocketIsTakenOver()
    {
        // What a crashed instance leaves: the socket's name is taken, but nobody listens.
        {
            // An ordinary file stands in for the dead socket: the path exists, but connecting to
            // it fails.
            QFile stale(Name());
            QVERIFY(stale.open(QIODevice::WriteOnly));
        }
        TSingleInstance start(Name());
        QVERIFY(!start.AnotherInstanceRunning());
        QVERIFY(start.IsListening());
        // Connects from outside to show that the name now leads to a live listener, not just that
        // the object says so.
        QLocalSocket probe;
        probe.connectToServer(Name());
        QVERIFY(probe.waitForConnected(2000));
    }

    void aListenerOfAnotherUserIsToldNothing()
    {
        // A stranger's program binds the name first; this one must not hand it the file.
        if (::geteuid() != 0)
            QSKIP(
                "listening as another user needs the superuser; aStrangerIsToldNothing fakes the other user");
        // Open to the stranger: it listens in a folder it may write, under /tmp, as the
        // folders above the test's own need not be open to another user.
        QTemporaryDir sharedDir(QStringLiteral("/tmp/korvander-stranger-XXXXXX"));
        QVERIFY(sharedDir.isValid());
        const QString shared = sharedDir.path();
        // QTemporaryDir makes its folder for the owner alone, so without this the other user could
        // not create a socket in it.
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
        const QString name = shared + QStringLiteral("/korvander-test");
        QProcess stranger;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(ChildVariable), name);
        stranger.setProcessEnvironment(env);
        stranger.start(QCoreApplication::applicationFilePath(), { QStringLiteral("stranger") });
        QVERIFY(stranger.waitForReadyRead(30000));
        QCOMPARE(stranger.readLine().trimmed(), QByteArray("ready"));

        TSingleInstance start(name);
        // False although somebody answers under the name: a listener of another user does not
        // count as a running copy.
        QVERIFY(!start.AnotherInstanceRunning(QStringLiteral("/home/me/secret.mus")));
        QVERIFY(stranger.waitForFinished(30000));
        QCOMPARE(stranger.exitCode(), 0);
        // "sent []" shows that the start did connect and then left without writing. Had it never
        // connected, the child would have timed out and this would be empty.
        QCOMPARE(stranger.readAllStandardOutput().trimmed(), QByteArray("sent []"));
    }

    void aStrangerIsToldNothing()
    {
        // Here the listener is this test, and the start trusts only another user.
        QLocalServer stranger;
        QVERIFY(stranger.listen(Name()));
        TSingleInstance start(Name());
        // Any id other than our own will do. It makes this test's own listener count as foreign,
        // so no superuser is needed.
        start.SetTrustedUser(::geteuid() + 1);
        QVERIFY(!start.AnotherInstanceRunning(QStringLiteral("/home/me/secret.mus")));
        QVERIFY(stranger.waitForNewConnection(5000));
        QLocalSocket* socket = stranger.nextPendingConnection();
        QVERIFY(socket);
        // waitForDisconnected() fails on a socket that is already closed, so it is called only
        // while the connection stands. What was received can still be read afterwards.
        if (socket->state() == QLocalSocket::ConnectedState)
            QVERIFY(socket->waitForDisconnected(5000));
        QCOMPARE(socket->readAll(), QByteArray());
        // No running copy of ours, so this one takes the name: the next start finds it.
        QVERIFY(start.IsListening());
        // This one keeps the default user, so it accepts the listener of the start above, which
        // runs as the same user.
        TSingleInstance next(Name());
        QVERIFY(next.AnotherInstanceRunning());
    }

    void aStrangersHandOverIsIgnored()
    {
        QWidget main;
        // A caption that fits the rule, on a minimized window: if the message were obeyed, the
        // window would visibly come up.
        main.setWindowTitle(QStringLiteral("Korvander 4.0c for Windows"));
        main.showMinimized();
        TSingleInstance first(Name());
        // Only the first copy is told to expect another user. The second keeps the default, so it
        // finds the first and hands over as usual, and the refusal is left to the receiving side.
        first.SetTrustedUser(::geteuid() + 1);
        QVERIFY(!first.AnotherInstanceRunning());
        QVERIFY(first.IsListening());
        QSignalSpy opened(&first, &TSingleInstance::OpenRequested);
        QSignalSpy raised(&first, &TSingleInstance::RaiseRequested);
        // The server is a child object of the instance once it listens; reaching it lets the test
        // see the connection itself, which the instance does not announce when it ignores the
        // sender.
        auto* server = first.findChild<QLocalServer*>();
        QVERIFY(server);
        QSignalSpy connected(server, &QLocalServer::newConnection);

        TSingleInstance second(Name());
        QVERIFY(second.AnotherInstanceRunning(QStringLiteral("/home/me/planted.mus")));
        QVERIFY(connected.wait(5000));
        // Once the connection is gone, whatever it was going to bring about has happened.
        QTRY_VERIFY(server->findChildren<QLocalSocket*>().isEmpty());
        QCOMPARE(opened.count(), 0);
        QCOMPARE(raised.count(), 0);
        QVERIFY(main.isMinimized());
    }

    void aSecondStartWaitsWhileTheLockIsHeld()
    {
        // A copy between its check and its listening holds the lock; a start meanwhile must
        // neither listen nor hand over until the lock is free, and then find that copy.
        QLockFile held(TSingleInstance(Name()).LockFileName());
        QVERIFY(held.tryLock(0));
        QProcess second;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(ChildVariable), Name());
        second.setProcessEnvironment(env);
        second.start(QCoreApplication::applicationFilePath(), { QStringLiteral("patient") });
        QVERIFY(second.waitForReadyRead(30000));
        QCOMPARE(second.readLine().trimmed(), QByteArray("waiting"));

        // It has not listened: the name is still free for the copy that holds the lock.
        QLocalServer running;
        // listen() fails on a name already in use, so success here proves that the waiting child
        // has not taken it.
        QVERIFY2(running.listen(Name()), qPrintable(running.errorString()));
        QCOMPARE(second.state(), QProcess::Running);
        // Released only once the server above is listening, in the order a starting copy would
        // follow. The other way round, the child could find nobody and take the name.
        held.unlock();
        QVERIFY(running.waitForNewConnection(15000));
        QLocalSocket* socket = running.nextPendingConnection();
        if (socket->state() == QLocalSocket::ConnectedState)
            QVERIFY(socket->waitForDisconnected(5000));
        QCOMPARE(socket->readAll(), QByteArray("raise\n"));
        QVERIFY(second.waitForFinished(30000));
        // The "waiting" line was read earlier, so this also shows that it was said just once.
        QCOMPARE(second.readAllStandardOutput().trimmed(), QByteArray("handed over"));
    }

    void privateFolder_data()
    {
        QTest::addColumn<QString>("runtime"); // "private", "open", "link", "relative", "missing" or none
        QTest::addColumn<QString>("fallback"); // what stands in the temporary folder beforehand
        QTest::addColumn<QString>("expected"); // "runtime", "fallback" or "none"
        QTest::newRow("the runtime folder")
            << QStringLiteral("private") << QString() << QStringLiteral("runtime");
        QTest::newRow("no runtime folder") << QString() << QString() << QStringLiteral("fallback");
        QTest::newRow("runtime folder open to others")
            << QStringLiteral("open") << QString() << QStringLiteral("fallback");
        QTest::newRow("runtime folder a link")
            << QStringLiteral("link") << QString() << QStringLiteral("fallback");
        QTest::newRow("runtime folder relative")
            << QStringLiteral("relative") << QString() << QStringLiteral("fallback");
        QTest::newRow("runtime folder missing")
            << QStringLiteral("missing") << QString() << QStringLiteral("fallback");
        // Unlike a runtime folder open to others, which is passed over, our own folder is kept and
        // its rights are narrowed to 0700, as checked at the end of the test.
        QTest::newRow("own folder open to others")
            << QString() << QStringLiteral("open") << QStringLiteral("fallback");
        // There is no third place to turn to, so a link, a file or another user's folder under our
        // name leaves no server name.
        QTest::newRow("own folder a link") << QString() << QStringLiteral("link") << QStringLiteral("none");
        QTest::newRow("own folder a file") << QString() << QStringLiteral("file") << QStringLiteral("none");
        QTest::newRow("own folder another user's")
            << QString() << QStringLiteral("stranger") << QStringLiteral("none");
    }
    void privateFolder()
    {
        QFETCH(QString, runtime);
        QFETCH(QString, fallback);
        QFETCH(QString, expected);
        if (fallback == QStringLiteral("stranger") && ::geteuid() != 0)
            QSKIP("giving a folder to another user needs the superuser");
        const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR"), oldTemp = qgetenv("TMPDIR");
        // The environment belongs to the whole process, and a failing check returns from the
        // function early, so the old values are put back by a guard. A null value means the
        // variable was not set, which differs from set but empty.
        const auto restore = qScopeGuard([&] {
            for (const auto& [variable, value] :
                { std::pair { "XDG_RUNTIME_DIR", oldRuntime }, { "TMPDIR", oldTemp } }) {
                if (value.isNull())
                    qunsetenv(variable);
                else
                    qputenv(variable, value);
            }
        });
        const QString uid = QString::number(::geteuid());
        const QString temp = FDir->filePath(QStringLiteral("temp"));
        const QString run = FDir->filePath(QStringLiteral("run"));
        // For user id 1000 this is temp/korvander-runtime-1000, and the server name expected in it
        // ends in /korvander-1000.
        const QString own = temp + QStringLiteral("/korvander-runtime-") + uid;
        const QString elsewhere = FDir->filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(temp) && QDir().mkpath(elsewhere));
        // Private in itself, so a link to it can be turned down only for being a link and not for
        // the rights of its target.
        QCOMPARE(::chmod(QFile::encodeName(elsewhere).constData(), 0700), 0);
        // mkpath() is subject to the umask; the chmod afterwards gives exactly the mode the row
        // asks for.
        const auto makeFolder = [](const QString& path, mode_t mode) {
            return QDir().mkpath(path) && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
        };

        // Clears what the test run itself was given, so rows with an empty runtime column really
        // have none.
        qunsetenv("XDG_RUNTIME_DIR");
        if (runtime == QStringLiteral("private"))
            QVERIFY(makeFolder(run, 0700));
        else if (runtime == QStringLiteral("open"))
            QVERIFY(makeFolder(run, 0755));
        else if (runtime == QStringLiteral("link"))
            QVERIFY(QFile::link(elsewhere, run));
        // "missing" falls to the branch below: the variable names a folder that nothing above has
        // created.
        if (runtime == QStringLiteral("relative"))
            qputenv("XDG_RUNTIME_DIR", "run");
        else if (!runtime.isEmpty())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(run));

        if (fallback == QStringLiteral("open"))
            QVERIFY(makeFolder(own, 0777));
        else if (fallback == QStringLiteral("link"))
            QVERIFY(QFile::link(elsewhere, own));
        else if (fallback == QStringLiteral("file")) {
            QFile f(own);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (fallback == QStringLiteral("stranger")) {
            QVERIFY(makeFolder(own, 0700));
            QCOMPARE(::chown(QFile::encodeName(own).constData(), Nobody, Nobody), 0);
        }
        // QDir::tempPath() follows this variable on Unix, which moves the fallback folder into the
        // test's own.
        qputenv("TMPDIR", QFile::encodeName(temp));

        const QString name = TSingleInstance::DefaultServerName();
        if (expected == QStringLiteral("runtime"))
            QCOMPARE(name, run + QStringLiteral("/korvander-") + uid);
        else if (expected == QStringLiteral("fallback"))
            QCOMPARE(name, own + QStringLiteral("/korvander-") + uid);
        else
            QCOMPARE(name, QString());
        if (expected == QStringLiteral("fallback")) {
            struct stat st { };
            // lstat looks at the entry itself, so a link in the folder's place would not pass as a
            // folder. The mask drops the type bits: 040700 becomes 0700.
            QCOMPARE(::lstat(QFile::encodeName(own).constData(), &st), 0);
            QVERIFY(S_ISDIR(st.st_mode));
            QCOMPARE(st.st_mode & 07777, mode_t(0700));
        }
        // Nothing is made where the name leads elsewhere.
        QVERIFY(QDir(elsewhere).isEmpty());
        // Without a private folder the start runs on its own: it neither hands over nor listens.
        if (expected == QStringLiteral("none")) {
            // Made while the changed environment is still in force, since the guard restores it
            // only when the function ends.
            TSingleInstance alone;
            QVERIFY(!alone.AnotherInstanceRunning(QStringLiteral("/home/me/a.mus")));
            QVERIFY(!alone.IsListening());
        }
    }

    void defaultNameIsPerUser()
    {
        const QString name = TSingleInstance::DefaultServerName();
        // This test uses the environment as it finds it, so it checks only the parts of the name
        // that are the same in the runtime folder and in the fallback.
        QVERIFY(name.contains(QStringLiteral("korvander-")));
        QVERIFY(name.endsWith(QString::number(::getuid())));
    }
};

int main(int argc, char** argv)
{
    // Comes before the QApplication because a child makes its own application object, and before
    // the tests because a child must not run them and start children in turn.
    if (qEnvironmentVariableIsSet(ChildVariable))
        return ChildMain(argc, argv);
    QApplication app(argc, argv);
    TSingleInstanceTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "singleinstance_test.moc"
