#include "commandline.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

class TCommandLineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("exitCode");
        const int start = TCommandLine::Start;
        QTest::newRow("nothing") << QStringList{} << start << QString() << 0;
        QTest::newRow("one file") << QStringList{QStringLiteral("demo.mus")} << start << QStringLiteral("demo.mus") << 0;
        // A desktop or a shell without quotes splits a name with blanks; it is put back together.
        QTest::newRow("blanks") << QStringList{QStringLiteral("/home/me/My"), QStringLiteral("Tapes"),
                                               QStringLiteral("1994.mus")}
                                << start << QStringLiteral("/home/me/My Tapes 1994.mus") << 0;
        QTest::newRow("a dash inside the name")
            << QStringList{QStringLiteral("Best"), QStringLiteral("-"), QStringLiteral("Of.mus")} << start
            << QStringLiteral("Best - Of.mus") << 0;
        QTest::newRow("an option word after the name belongs to it")
            << QStringList{QStringLiteral("notes"), QStringLiteral("--help.mus")} << start
            << QStringLiteral("notes --help.mus") << 0;
        QTest::newRow("-- ends the options")
            << QStringList{QStringLiteral("--"), QStringLiteral("-odd"), QStringLiteral("name.mus")} << start
            << QStringLiteral("-odd name.mus") << 0;
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << int(TCommandLine::ShowHelp) << QString() << 0;
        QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << int(TCommandLine::ShowHelp) << QString() << 0;
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << int(TCommandLine::ShowVersion)
                                   << QString() << 0;
        QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << int(TCommandLine::ShowVersion) << QString() << 0;
        QTest::newRow("unknown long") << QStringList{QStringLiteral("--bogus")} << int(TCommandLine::Refuse)
                                      << QString() << 2;
        QTest::newRow("unknown short") << QStringList{QStringLiteral("-x"), QStringLiteral("demo.mus")}
                                       << int(TCommandLine::Refuse) << QString() << 2;
        QTest::newRow("a Qt option the application did not take")
            << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")} << int(TCommandLine::Refuse)
            << QString() << 2;
    }
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QString, fileName);
        QFETCH(int, exitCode);
        const TCommandLine line = TCommandLine::Parse(QStringList{QStringLiteral("/usr/bin/korvandr")} + arguments);
        QCOMPARE(int(line.Action), action);
        QCOMPARE(line.FileName, fileName);
        QCOMPARE(line.ExitCode(), exitCode);
        switch (line.Action) {
        case TCommandLine::Start: QVERIFY(line.Output.isEmpty()); break;
        case TCommandLine::ShowHelp:
            QVERIFY(line.Output.startsWith(QStringLiteral("Usage: korvandr [options] [file]\n")));
            QVERIFY(line.Output.contains(QStringLiteral("--version")));
            break;
        case TCommandLine::ShowVersion:
            QCOMPARE(line.Output.section(QLatin1Char('\n'), 0, 0), QStringLiteral("korvandr 4.0c"));
            // The licence follows, as GNU programs give it.
            QVERIFY(line.Output.contains(QStringLiteral("\nLicense GPLv3+: GNU GPL version 3 or later")));
            QVERIFY(line.Output.contains(QStringLiteral("\nThere is NO WARRANTY")));
            QVERIFY(line.Output.endsWith(QLatin1Char('\n')));
            break;
        case TCommandLine::Refuse:
            // The message names the option and the way to help.
            QVERIFY2(line.Output.contains(arguments.first().mid(arguments.first().lastIndexOf(QLatin1Char('-')) + 1)),
                     qPrintable(line.Output));
            QVERIFY(line.Output.contains(QStringLiteral("korvandr --help")));
            break;
        }
    }

    void qtOptionsWaitForTheApplication()
    {
        // Before the application object takes them off, Qt's own options are not refused...
        const QStringList raw{QStringLiteral("korvandr"), QStringLiteral("-platform"), QStringLiteral("offscreen"),
                              QStringLiteral("demo.mus")};
        QCOMPARE(int(TCommandLine::Parse(raw, true).Action), int(TCommandLine::Start));
        // ...but one unknown option among them still is.
        const QStringList mixed{QStringLiteral("korvandr"), QStringLiteral("--bogus"), QStringLiteral("-style"),
                                QStringLiteral("fusion")};
        QCOMPARE(int(TCommandLine::Parse(mixed, true).Action), int(TCommandLine::Refuse));
    }

    void programAnswersWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("version") << QStringList{QStringLiteral("--version")} << 0 << QStringLiteral("korvandr 4.0c\n")
                                 << QString();
        QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("Usage: korvandr")
                              << QString();
        QTest::newRow("unknown") << QStringList{QStringLiteral("--frobnicate")} << 2 << QString()
                                 << QStringLiteral("korvandr: Unknown option 'frobnicate'.");
    }
    void programAnswersWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("korvandr"));
        if (!QFileInfo(program).isExecutable())
            QSKIP("korvandr is not built beside the tests");
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // No display and no platform: a window or even the application object would fail.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process.setProcessEnvironment(env);
        process.start(program, arguments);
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), exitCode);
        const QString stdOut = QString::fromLocal8Bit(process.readAllStandardOutput());
        const QString stdErr = QString::fromLocal8Bit(process.readAllStandardError());
        if (out.isEmpty())
            QVERIFY(stdOut.isEmpty());
        else
            QVERIFY2(stdOut.startsWith(out), qPrintable(stdOut));
        if (!err.isEmpty())
            QVERIFY2(stdErr.startsWith(err), qPrintable(stdErr));
    }
};

QTEST_GUILESS_MAIN(TCommandLineTest)
#include "commandline_test.moc"
