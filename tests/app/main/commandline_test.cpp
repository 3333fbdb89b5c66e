// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include "../record/recordfixtures.h"
#include "tapefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Checks how TCommandLine::Parse turns an argument list into an action, and then how the built
// korvandr program behaves as a child process. Each slot ending in _data fills a table, and the
// slot named without that ending runs once for each row, fetching the columns by name and type.
// The parse tests stay in this process and look at the returned object. The later slots start the
// executable found beside the test, take display variables out of its environment, and compare
// exit code, both output streams and the absence of an output file.
class TCommandLineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Columns are the arguments without the program name, then the expected action, file name and
    // exit code. The action travels as a plain int, so the enumerators are cast here and compared
    // as int in parse().
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("exitCode");
        // The column is declared as int, and a row value has to have exactly the column's type, so
        // the enumerator is converted once here.
        const int start = TCommandLine::Start;
        QTest::newRow("nothing") << QStringList{} << start << QString() << 0;
        QTest::newRow("one file") << QStringList{QStringLiteral("demo.mus")} << start << QStringLiteral("demo.mus") << 0;
        // A desktop or a shell without quotes splits a name with blanks; it is put back together.
        QTest::newRow("blanks") << QStringList{QStringLiteral("/home/me/My"), QStringLiteral("Tapes"),
                                               QStringLiteral("1994.mus")}
                                << start << QStringLiteral("/home/me/My Tapes 1994.mus") << 0;
        // Three arguments come back joined by single blanks. The lone dash stands after the name
        // has begun, so it is expected as a part of the name and not as an option.
        QTest::newRow("a dash inside the name")
            << QStringList{QStringLiteral("Best"), QStringLiteral("-"), QStringLiteral("Of.mus")} << start
            << QStringLiteral("Best - Of.mus") << 0;
        // Position decides: once "notes" has started the file name, "--help.mus" is added to it,
        // and the action stays Start.
        QTest::newRow("an option word after the name belongs to it")
            << QStringList{QStringLiteral("notes"), QStringLiteral("--help.mus")} << start
            << QStringLiteral("notes --help.mus") << 0;
        // The "--" itself does not reach the file name. It lets a name begin with a dash: "-odd"
        // and "name.mus" become "-odd name.mus".
        QTest::newRow("-- ends the options")
            << QStringList{QStringLiteral("--"), QStringLiteral("-odd"), QStringLiteral("name.mus")} << start
            << QStringLiteral("-odd name.mus") << 0;
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << int(TCommandLine::ShowHelp) << QString() << 0;
        QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << int(TCommandLine::ShowHelp) << QString() << 0;
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << int(TCommandLine::ShowVersion)
                                   << QString() << 0;
        QTest::newRow("-v") << QStringList{QStringLiteral("-v")} << int(TCommandLine::ShowVersion) << QString() << 0;
        // A refused line gives exit code 2 and leaves the file name empty.
        QTest::newRow("unknown long") << QStringList{QStringLiteral("--bogus")} << int(TCommandLine::Refuse)
                                      << QString() << 2;
        // The valid file name behind the bad option is not kept: a refusal expects an empty
        // FileName although demo.mus was given.
        QTest::newRow("unknown short") << QStringList{QStringLiteral("-x"), QStringLiteral("demo.mus")}
                                       << int(TCommandLine::Refuse) << QString() << 2;
        // Parse() is called with one argument for this table, and then Qt's own options count as
        // unknown. qtOptionsWaitForTheApplication() covers the other mode, where they pass.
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
        // Parse() expects the whole list with the program in first place, as
        // QCoreApplication::arguments() gives it. The full path goes in here, yet the texts
        // checked below say plain "korvandr".
        const TCommandLine line = TCommandLine::Parse(QStringList{QStringLiteral("/usr/bin/korvandr")} + arguments);
        QCOMPARE(int(line.Action), action);
        QCOMPARE(line.FileName, fileName);
        QCOMPARE(line.ExitCode(), exitCode);
        // What Output must hold depends on the action: nothing when the program is to go on, and
        // the text to print when it is to stop.
        switch (line.Action) {
        case TCommandLine::Start: QVERIFY(line.Output.isEmpty()); break;
        case TCommandLine::ShowHelp:
            QVERIFY(line.Output.startsWith(QStringLiteral("Usage: korvandr [options] [file]\n")));
            QVERIFY(line.Output.contains(QStringLiteral("--version")));
            break;
        case TCommandLine::ShowVersion:
            // section() with 0 and 0 cuts out the first line, so the version is compared exactly
            // while the licence lines after it are only searched for.
            QCOMPARE(line.Output.section(QLatin1Char('\n'), 0, 0), QStringLiteral("korvandr 4.0c"));
            // The licence follows, as GNU programs give it.
            QVERIFY(line.Output.contains(QStringLiteral("\nLicense GPLv3+: GNU GPL version 3 or later")));
            QVERIFY(line.Output.contains(QStringLiteral("\nThere is NO WARRANTY")));
            QVERIFY(line.Output.endsWith(QLatin1Char('\n')));
            break;
        // No row of parse_data() expects this action; recordSide() checks it in detail.
        case TCommandLine::RecordSide: QVERIFY(line.Output.isEmpty()); break;
        // The option's bare name is what follows the last dash of the first argument: "--bogus"
        // gives "bogus" and "-x" gives "x". A new refused row therefore needs the offending option
        // in first place.
        case TCommandLine::Refuse:
            // The message names the option and the way to help.
            QVERIFY2(line.Output.contains(arguments.first().mid(arguments.first().lastIndexOf(QLatin1Char('-')) + 1)),
                     qPrintable(line.Output));
            QVERIFY(line.Output.contains(QStringLiteral("korvandr --help")));
            break;
        }
    }

    // --record-side and its options: what is taken, and what is refused with the reason.
    void recordSide_data()
    {
        // A row with an empty refusal is an accepted line, and the columns before it are compared.
        // With a refusal given, recordSide() stops after the message, so the zeros in those rows
        // are only fillers.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("leadIn");
        QTest::addColumn<double>("lufs"); // 0: none given
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("refusal");
        // The accepted rows share this tape and the output below, because recordSide() compares
        // both against fixed names and has no columns for them.
        const QString tape = QStringLiteral("--tape=summer.tape");
        // The blank is inside one argument, so it must come through in the output name without any
        // joining.
        const QString out = QStringLiteral("--output=side 1.flac");
        // Side, tape and output are enough. Without the other options the lead-in is 0 seconds, no
        // loudness is set and the music file name is empty.
        QTest::newRow("the least") << QStringList{QStringLiteral("--record-side=1"), tape, out} << 1 << 0 << 0.0
                                   << QString() << QString();
        // The side is given as a separate argument here and with "=" in the other rows, so both
        // spellings are covered. The loudness shows that a negative value is accepted, and the two
        // loose words at the end join into the music file name.
        QTest::newRow("everything") << QStringList{QStringLiteral("--record-side"), QStringLiteral("2"), tape, out,
                                                   QStringLiteral("--lead-in=5"), QStringLiteral("--loudness=-16.5"),
                                                   QStringLiteral("My"), QStringLiteral("Music.mus")}
                                    << 2 << 5 << -16.5 << QStringLiteral("My Music.mus") << QString();
        QTest::newRow("side 3") << QStringList{QStringLiteral("--record-side=3"), tape, out} << 0 << 0 << 0.0
                                << QString() << QStringLiteral("--record-side takes side 1 or 2, not \"3\".");
        // Text that is no number gets the same message as a number out of range, with the value
        // quoted as it was typed.
        QTest::newRow("no side") << QStringList{QStringLiteral("--record-side=A"), tape, out} << 0 << 0 << 0.0
                                 << QString() << QStringLiteral("--record-side takes side 1 or 2, not \"A\".");
        QTest::newRow("no tape") << QStringList{QStringLiteral("--record-side=1"), out} << 0 << 0 << 0.0 << QString()
                                 << QStringLiteral("--record-side needs the tape: --tape=FILE.");
        QTest::newRow("no output") << QStringList{QStringLiteral("--record-side=1"), tape} << 0 << 0 << 0.0
                                   << QString() << QStringLiteral("--record-side needs the file to write: --output=FILE.");
        // 61 is the first whole number above the limit of 60.
        QTest::newRow("a lead-in too long")
            << QStringList{QStringLiteral("--record-side=1"), tape, out, QStringLiteral("--lead-in=61")} << 0 << 0
            << 0.0 << QString() << QStringLiteral("--lead-in takes whole seconds from 0 to 60, not \"61\".");
        // 2.5 lies within the range but is not whole, so it is refused and not rounded.
        QTest::newRow("a lead-in in parts")
            << QStringList{QStringLiteral("--record-side=1"), tape, out, QStringLiteral("--lead-in=2.5")} << 0 << 0
            << 0.0 << QString() << QStringLiteral("--lead-in takes whole seconds from 0 to 60, not \"2.5\".");
        QTest::newRow("loudness no number")
            << QStringList{QStringLiteral("--record-side=1"), tape, out, QStringLiteral("--loudness=loud")} << 0 << 0
            << 0.0 << QString() << QStringLiteral("--loudness takes LUFS from -40 to -6, not \"loud\".");
        // 0 lies outside the accepted -40 to -6. That is why the lufs column can use 0 for "none
        // given" without hiding a valid value.
        QTest::newRow("loudness too loud")
            << QStringList{QStringLiteral("--record-side=1"), tape, out, QStringLiteral("--loudness=0")} << 0 << 0
            << 0.0 << QString() << QStringLiteral("--loudness takes LUFS from -40 to -6, not \"0\".");
        // Without --record-side the tape option is refused, even though the file name alone would
        // have been a good start.
        QTest::newRow("a tape without a side") << QStringList{tape, QStringLiteral("demo.mus")} << 0 << 0 << 0.0
                                               << QString() << QStringLiteral("--tape is only for --record-side.");
        // --output stands last, so there is nothing after it to take as its value.
        QTest::newRow("a value missing") << QStringList{QStringLiteral("--record-side=1"), tape, QStringLiteral("--output")}
                                         << 0 << 0 << 0.0 << QString() << QStringLiteral("Missing value after '--output'.");
    }
    void recordSide()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, side);
        QFETCH(int, leadIn);
        QFETCH(double, lufs);
        QFETCH(QString, fileName);
        QFETCH(QString, refusal);
        const TCommandLine line = TCommandLine::Parse(QStringList{QStringLiteral("korvandr")} + arguments);
        // Refused rows end inside this block. The whole output is compared, which fixes the
        // program name in front, the reason, the hint on the second line and the closing line
        // break.
        if (!refusal.isEmpty()) {
            QCOMPARE(int(line.Action), int(TCommandLine::Refuse));
            QCOMPARE(line.ExitCode(), 2);
            QCOMPARE(line.Output, QStringLiteral("korvandr: %1\nTry 'korvandr --help' for more information.\n").arg(refusal));
            return;
        }
        QCOMPARE(int(line.Action), int(TCommandLine::RecordSide));
        QCOMPARE(line.RecordSideNumber, side);
        QCOMPARE(line.TapeFile, QStringLiteral("summer.tape"));
        QCOMPARE(line.OutputFile, QStringLiteral("side 1.flac"));
        QCOMPARE(line.LeadInSeconds, leadIn);
        // Loudness is an optional: it must be empty exactly when the row says 0. Only then is the
        // value read, since reading an empty optional is undefined.
        QCOMPARE(line.Loudness.has_value(), lufs != 0);
        if (line.Loudness)
            QCOMPARE(*line.Loudness, lufs);
        QCOMPARE(line.FileName, fileName);
    }

    void qtOptionsWaitForTheApplication()
    {
        // Before the application object takes them off, Qt's own options are not refused...
        const QStringList raw{QStringLiteral("korvandr"), QStringLiteral("-platform"), QStringLiteral("offscreen"),
                              QStringLiteral("demo.mus")};
        // The second argument lets Qt's options through. "-platform offscreen" is refused without
        // it, as a row of parse_data() shows.
        QCOMPARE(int(TCommandLine::Parse(raw, true).Action), int(TCommandLine::Start));
        // ...but one unknown option among them still is.
        const QStringList mixed{QStringLiteral("korvandr"), QStringLiteral("--bogus"), QStringLiteral("-style"),
                                QStringLiteral("fusion")};
        QCOMPARE(int(TCommandLine::Parse(mixed, true).Action), int(TCommandLine::Refuse));
    }

    void programAnswersWithoutADisplay_data()
    {
        // The two texts are beginnings, not whole outputs, so the help row needs no copy of the
        // help. An empty out demands an empty standard output, whereas an empty err leaves
        // standard error unchecked.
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
        // No window and no running copy to hand over to: the reason, and nothing written.
        QTest::newRow("a side of a tape that is not there")
            << QStringList{QStringLiteral("--record-side=1"), QStringLiteral("--tape=/nonexistent/a.tape"),
                           QStringLiteral("--output=") + QDir::temp().filePath(QStringLiteral("korv-side-%1.flac"))
                                                              .arg(QCoreApplication::applicationPid()),
                           QStringLiteral("/nonexistent/music.mus")}
            << 1 << QString() << QStringLiteral("The music file /nonexistent/music.mus was not found.\n");
    }
    void programAnswersWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        // The program is looked for in the test's own folder. If it is not there the test is
        // skipped and not failed, so the parse tests can run without it.
        const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("korvandr"));
        if (!QFileInfo(program).isExecutable())
            QSKIP("korvandr is not built beside the tests");
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // No display and no platform: a window or even the application object would fail.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        // As a session has it: a folder of the user's own, so Qt has nothing to say about it.
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        process.setProcessEnvironment(env);
        process.start(program, arguments);
        // False after 30 seconds, and also when the program could not be started, so the checks
        // below see a finished process.
        QVERIFY(process.waitForFinished(30000));
        // Comes before the exit code, which means something only if the program did not crash.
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
        // "--output=" is nine characters long, so mid(9) leaves the path. The file must not exist
        // after a recording that failed.
        for (const QString& a : arguments)
            if (a.startsWith(QStringLiteral("--output=")))
                QVERIFY(!QFileInfo::exists(a.mid(9)));
    }

    // The program itself, on a real music file and tape: until it knows where the songs' sounds
    // are, it names the first side's songs as having none, ends with 1 and writes nothing.
    void programNamesTheSongsWithoutSound()
    {
        const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("korvandr"));
        if (!QFileInfo(program).isExecutable())
            QSKIP("korvandr is not built beside the tests");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Set before systemEnvironment() is read further down, so the child process gets it too
        // and both work with the temporary folder.
        qputenv("KORVANDER_CONFIG_DIR", dir.path().toLocal8Bit());
        const QString music = dir.filePath(QStringLiteral("music.mus"));
        const QString tape = dir.filePath(QStringLiteral("dynamics.tape"));
        {
            // The fixture lives only in this block: the music file and the tape are written from
            // it, and it is gone before the program opens them.
            TestRecord::TTestTape t(dir.path());
            QVERIFY(t.WriteSongs());
            t.DB->SetFileName(music);
            QVERIFY(t.DB->SaveDB());
            QVERIFY(TapeFile::Save(tape, TapeFile::FromDocument(t.Document), nullptr));
        }
        const QString output = dir.filePath(QStringLiteral("side.flac"));
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        process.setProcessEnvironment(env);
        process.start(program, {QStringLiteral("--record-side=1"), QStringLiteral("--tape=") + tape,
                                QStringLiteral("--output=") + output, music});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 1);
        // Compared whole, unlike the table test above, so any further line on standard error makes
        // this fail. The order of the songs counts as well.
        QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()),
                 QStringLiteral("2 songs of side 1 have no sound to record:\n"
                                "\"Whisper\" by The Dynamics: no sound file is known for it.\n"
                                "\"Shout\" by The Dynamics: no sound file is known for it.\n"));
        QVERIFY(process.readAllStandardOutput().isEmpty());
        QVERIFY(!QFileInfo::exists(output));
    }
};

// Creates a QCoreApplication without a GUI, so the test itself needs no display either.
QTEST_GUILESS_MAIN(TCommandLineTest)
#include "commandline_test.moc"
