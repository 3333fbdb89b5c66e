// SPDX-License-Identifier: GPL-3.0-or-later
#include "settingspath.h"

#include "korvandini.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <pwd.h>
#include <sched.h>
#include <unistd.h>

namespace {
// The test program starts itself with this variable set, and main() then runs NoHomeChild()
// instead of the tests.
const char* const ChildVariable = "KORVANDER_SETTINGS_CHILD";

// The home folder the password database gives this user.
QString ListedHome()
{
    // The lookup goes by the effective user and not by HOME, so it stays valid while a test
    // changes HOME. An unknown user gives an empty string.
    const passwd* entry = ::getpwuid(::geteuid());
    return entry && entry->pw_dir ? QFile::decodeName(entry->pw_dir) : QString();
}

bool WriteProcFile(const char* path, const QByteArray& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    // The text goes out in one write, since the kernel takes an ID map in a single write. A short
    // or failed write does not match the size and counts as failure.
    const bool ok = fd >= 0 && ::write(fd, text.constData(), size_t(text.size())) == text.size();
    if (fd >= 0)
        ::close(fd);
    return ok;
}

// A child run of this test as a user the password database does not know, without HOME:
// in a user namespace of its own (which any user may make), else, for the superuser,
// by changing its user. Exit 0: settings kept in memory, nothing written to disk.
int NoHomeChild(int argc, char** argv)
{
    const uid_t stranger = 54321;
    // Both IDs are read before unshare(), because inside a new namespace they show as the overflow
    // ID until the maps are written.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    // The kernel refuses a new user namespace to a process with several threads, so this comes
    // before the application object is made.
    if (::unshare(CLONE_NEWUSER) == 0) {
        // setgroups has to be denied first, or an unprivileged process may not write gid_map. A
        // map line holds the ID inside, the ID outside and a count: "54321 1000 1" makes user 1000
        // appear as 54321.
        if (!WriteProcFile("/proc/self/setgroups", "deny")
            || !WriteProcFile(
                "/proc/self/uid_map", QByteArray::number(stranger) + ' ' + QByteArray::number(uid) + " 1")
            || !WriteProcFile(
                "/proc/self/gid_map", QByteArray::number(stranger) + ' ' + QByteArray::number(gid) + " 1"))
            return 3;
    } else if (uid != 0 || ::setgid(stranger) != 0 || ::setuid(stranger) != 0) {
        std::puts("no user namespace");
        // 77 tells the parent to skip the test, as the needed user could not be made. The other
        // codes that are not zero count as failures there.
        return 77;
    }
    // The run proves nothing if the password database happens to list the chosen number, so this
    // is checked first.
    if (::getpwuid(::geteuid()))
        return 4;
    QCoreApplication app(argc, argv);
    int said = 0;
    // A message handler is a plain function pointer, so its lambda cannot capture. A static
    // pointer can be used without a capture and lets it reach the local counter.
    static int* count = &said;
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (text.contains(QStringLiteral("~/.config/korvander/Korvand.ini")))
            ++*count;
    });
    // Prints what failed and passes the result on. With &= the later checks still run, so one
    // child run reports every failure.
    const auto check = [](bool ok, const char* what) {
        if (!ok)
            std::printf("failed: %s\n", what);
        return ok;
    };
    bool ok = check(UserHomeFolder().isEmpty(), "no home");
    ok &= check(SettingsFolder() == InMemorySettingsFolder(), "settings in memory");
    ok &= check(SettingsFilePath(QStringLiteral("Korvand.ini")) == TKorvandIni().FileName(), "one file");
    ok &= check(
        IsInMemorySettingsPath(SettingsFilePath(QStringLiteral("Other.ini"))), "other files in memory");
    ok &= check(
        TKorvandIni().WriteString(QStringLiteral("Brand"), QStringLiteral("Caption"), QStringLiteral("Mine")),
        "written");
    // The object that wrote the value is already gone and the name is in another case, yet the
    // value must be found: the store outlives its objects and both names lead to the same
    // settings.
    ok &= check(TKorvandIni(SettingsFilePath(QStringLiteral("korvand.ini")))
                    .ReadString(QStringLiteral("Brand"), QStringLiteral("Caption"), QString())
            == QStringLiteral("Mine"),
        "read back");
    ok &= check(QDir::current().isEmpty(), "nothing in the current folder");
    // By now several objects have read and written, and the message must still have come exactly
    // once.
    ok &= check(said == 1, "said once where the settings would go");
    return ok ? 0 : 1;
}
} // namespace

// The tests compare the folder and file names that settingspath.h works out with what TKorvandIni
// opens, under different environments. init() gives each test two empty folders: Config, named as
// the settings folder, and Elsewhere, the current folder, so a path resolved against the wrong one
// shows up. The case of a user without a home cannot be set up in the running process and is left
// to a child process.
class TSettingsPathTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> Config;
    std::unique_ptr<QTemporaryDir> Elsewhere;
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
        // An empty name stays empty and does not turn into the settings folder itself.
        QTest::newRow("none") << QString() << QString();
        QTest::newRow("the program's file") << QStringLiteral("Korvand.ini") << QStringLiteral("@/Korvand.ini");
        // The program's own file name is matched without regard to case and comes back in its one
        // spelling; for other names the rows expect the case to be kept.
        QTest::newRow("lower case") << QStringLiteral("korvand.ini") << QStringLiteral("@/Korvand.ini");
        QTest::newRow("upper case") << QStringLiteral("KORVAND.INI") << QStringLiteral("@/Korvand.ini");
        QTest::newRow("another bare name") << QStringLiteral("Other.ini") << QStringLiteral("@/Other.ini");
        QTest::newRow("relative with a folder") << QStringLiteral("sub/other.ini") << QStringLiteral("@/sub/other.ini");
        // The dots are resolved in the text of the path, so "sub" does not have to exist.
        QTest::newRow("relative, dotted") << QStringLiteral("./sub/../other.ini") << QStringLiteral("@/other.ini");
        QTest::newRow("absolute") << QStringLiteral("/var/tmp/k/a.ini") << QStringLiteral("/var/tmp/k/a.ini");
        QTest::newRow("absolute, doubled slash") << QStringLiteral("/var//tmp/a.ini") << QStringLiteral("/var/tmp/a.ini");
    }
    void path()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // The folder is new for each row, so its path can be filled in only here. Rows with an
        // absolute path have no "@/" and stay as they are.
        expected.replace(QStringLiteral("@/"), Config->path() + QLatin1Char('/'));
        QCOMPARE(SettingsFilePath(name), expected);
    }

    void theProgramsFileIsTheOneTheSettingsClassOpens()
    {
        QCOMPARE(SettingsFilePath(KorvandIniName()), TKorvandIni().FileName());
        QCOMPARE(SettingsFilePath(QStringLiteral("kOrVaNd.InI")), TKorvandIni().FileName());
    }

    void homeFolder_data()
    {
        QTest::addColumn<QByteArray>("home"); // "-": not set
        QTest::addColumn<bool>("given"); // true: HOME is the home, false: the password database's is
        QTest::newRow("set") << QByteArray("/home/someone") << true;
        // The slash at the end is dropped, so this row expects the same "/home/someone" as the one
        // above.
        QTest::newRow("set, with a slash at the end") << QByteArray("/home/someone/") << true;
        QTest::newRow("not set") << QByteArray("-") << false;
        QTest::newRow("empty") << QByteArray("") << false;
        // The root does not count as a home, so the password database is asked, just as for an
        // empty or relative HOME.
        QTest::newRow("the root") << QByteArray("/") << false;
        QTest::newRow("relative") << QByteArray("home/someone") << false;
    }
    void homeFolder()
    {
        QFETCH(QByteArray, home);
        QFETCH(bool, given);
        const QByteArray old = qgetenv("HOME");
        // A failed check or a skip returns from the function early; the guard puts HOME back in
        // those cases too.
        const auto restore = qScopeGuard([&old] { qputenv("HOME", old); });
        if (home == "-")
            qunsetenv("HOME");
        else
            qputenv("HOME", home);
        const QString listed = ListedHome();
        if (!given && (listed.isEmpty() || listed == QStringLiteral("/")))
            QSKIP("this user has no home folder in the password database");
        QCOMPARE(UserHomeFolder(), given ? QStringLiteral("/home/someone") : QDir::cleanPath(listed));
    }

    void withoutHomeTheSettingsGoToThePasswordDatabasesHome()
    {
        const QString listed = ListedHome();
        if (listed.isEmpty() || listed == QStringLiteral("/"))
            QSKIP("this user has no home folder in the password database");
        const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("KORVANDER_CONFIG_DIR"),
                         oldXdg = qgetenv("XDG_CONFIG_HOME");
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            qputenv("KORVANDER_CONFIG_DIR", oldConfig);
            if (oldXdg.isNull())
                qunsetenv("XDG_CONFIG_HOME");
            else
                qputenv("XDG_CONFIG_HOME", oldXdg);
        });
        qunsetenv("KORVANDER_CONFIG_DIR");
        qunsetenv("XDG_CONFIG_HOME");
        // Where Qt puts the program's settings for that home.
        qputenv("HOME", QFile::encodeName(listed));
        // Qt's answer has to be taken while HOME is set to the listed folder, because HOME is
        // removed next and the result must stay the same.
        const QString expected = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        QCOMPARE(SettingsFolder(), expected);
        qunsetenv("HOME");
        QCOMPARE(SettingsFolder(), expected);
        QCOMPARE(TKorvandIni().FileName(), expected + QStringLiteral("/Korvand.ini"));
        // With HOME taken as an empty string, the settings would land in /.config at the root.
        QVERIFY(!TKorvandIni().FileName().startsWith(QStringLiteral("/.config")));
        // A folder of settings named by the user still comes first.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(Config->path()));
        QVERIFY(SettingsFolder().startsWith(Config->path() + QLatin1Char('/')));
    }

    void withoutAnyHomeTheSettingsStayInMemory()
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(ChildVariable), QStringLiteral("1"));
        // All three variables could name a folder for the settings, so all three must go for the
        // child to fall back to memory.
        env.remove(QStringLiteral("HOME"));
        env.remove(QStringLiteral("KORVANDER_CONFIG_DIR"));
        env.remove(QStringLiteral("XDG_CONFIG_HOME"));
        child.setProcessEnvironment(env);
        // An empty folder to run in: a settings file written relative to it would show there.
        child.setWorkingDirectory(Elsewhere->path());
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForFinished(60000));
        const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
        // This comes before the check for success, since 77 would otherwise be reported as a
        // failure.
        if (child.exitCode() == 77)
            QSKIP(
                "making a user the password database does not know needs a user namespace or the superuser");
        // The exit code means something only after a normal exit, so a crash is tested for as
        // well. The child's output names the checks that failed.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        QVERIFY(QDir(Elsewhere->path()).isEmpty());
    }

    void aRelativeNameIsNeverReadFromTheCurrentFolder()
    {
        QVERIFY(QDir().mkpath(QStringLiteral("sub")));
        // The file is planted under an absolute path in the current folder, where a plain open of
        // "sub/other.ini" would find it.
        TKorvandIni planted(Elsewhere->filePath(QStringLiteral("sub/other.ini")));
        QVERIFY(planted.WriteString(QStringLiteral("FileList"), QStringLiteral("AutoLoad"), QStringLiteral("/planted.mus")));
        const TKorvandIni ini(SettingsFilePath(QStringLiteral("sub/other.ini")));
        QVERIFY(!ini.FileName().startsWith(Elsewhere->path()));
        // An empty result shows that the same relative name led to the Config folder, where no
        // such file exists, and not to "/planted.mus".
        QCOMPARE(ini.ReadString(QStringLiteral("FileList"), QStringLiteral("AutoLoad"), QString()), QString());
    }
};

int main(int argc, char** argv)
{
    // The child branches off before an application object exists, because NoHomeChild() has to
    // change its user first and then makes its own.
    if (qEnvironmentVariableIsSet(ChildVariable))
        return NoHomeChild(argc, argv);
    QCoreApplication app(argc, argv);
    TSettingsPathTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "settingspath_test.moc"
