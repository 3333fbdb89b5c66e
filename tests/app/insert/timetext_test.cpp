// SPDX-License-Identifier: GPL-3.0-or-later
#include "timetext.h"

#include <QLocale>
#include <QProcess>
#include <QTest>

// Checks the conversion between a count of seconds and text of minutes and seconds, in both
// directions, and the separator taken from a locale. The table-driven tests pass the separator
// explicitly, so they do not depend on the machine, and a loop then sends every 16-bit song time
// through both directions. The overloads without a separator use that of the system locale. To
// test them the program starts itself again with another environment and judges the child by its
// exit code.
class TTimeTextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Minutes are neither padded nor capped, and seconds take two digits. The input is 64 bits
    // wide because totals may exceed a song time: 40000 is 666 * 60 + 40 and gives 666:40.
    void timeToText_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("text");
        const QString colon = QStringLiteral(":");
        QTest::newRow("a tape") << qint64(5400) << colon << QStringLiteral("90:00");
        QTest::newRow("a song") << qint64(95) << colon << QStringLiteral("1:35");
        QTest::newRow("nothing") << qint64(0) << colon << QStringLiteral("0:00");
        QTest::newRow("ten minutes") << qint64(600) << colon << QStringLiteral("10:00");
        QTest::newRow("under a minute") << qint64(59) << colon << QStringLiteral("0:59");
        QTest::newRow("largest song time") << qint64(32767) << colon << QStringLiteral("546:07");
        QTest::newRow("side beyond 16 bits") << qint64(40000) << colon << QStringLiteral("666:40");
        QTest::newRow("beyond 32 bits") << qint64(6000000000LL) << colon << QStringLiteral("100000000:00");
        // The sign needs care of its own: -5 / 60 is 0 in integer division, so a sign taken from
        // the minutes would be lost and -5 would read 0:05.
        QTest::newRow("negative side total") << qint64(-5) << colon << QStringLiteral("-0:05");
        QTest::newRow("negative over a minute") << qint64(-65) << colon << QStringLiteral("-1:05");
        QTest::newRow("period separator") << qint64(95) << QStringLiteral(".") << QStringLiteral("1.35");
        QTest::newRow("separator of several characters") << qint64(95) << QStringLiteral(" h ")
                                                         << QStringLiteral("1 h 35");
    }
    void timeToText()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, separator);
        QFETCH(QString, text);
        QCOMPARE(TimeToText(seconds, separator), text);
    }

    // Seconds need exactly two digits up to 59; minutes may be missing, with or without the
    // separator. Blanks around the text are dropped, but not those inside it. Rows that are not
    // valid expect 0 and 0 for the results.
    void textToTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("seconds");
        const QString colon = QStringLiteral(":");
        QTest::newRow("minutes and seconds") << QStringLiteral("1:35") << colon << true << 1 << 35;
        QTest::newRow("blanks around") << QStringLiteral("   1:35  ") << colon << true << 1 << 35;
        QTest::newRow("seconds after a separator") << QStringLiteral(":35") << colon << true << 0 << 35;
        QTest::newRow("seconds alone") << QStringLiteral("35") << colon << true << 0 << 35;
        QTest::newRow("leading zero seconds") << QStringLiteral("0:05") << colon << true << 0 << 5;
        // The value counts and not the number of digits, so a long run of leading zeros is still
        // one minute.
        QTest::newRow("many minute digits") << QStringLiteral("0000000000000000000001:00") << colon << true << 1 << 0;
        QTest::newRow("largest song time") << QStringLiteral("546:07") << colon << true << 546 << 7;
        QTest::newRow("one seconds digit") << QStringLiteral("1:5") << colon << false << 0 << 0;
        QTest::newRow("three digits alone") << QStringLiteral("135") << colon << false << 0 << 0;
        QTest::newRow("one digit alone") << QStringLiteral("5") << colon << false << 0 << 0;
        QTest::newRow("seconds over 59") << QStringLiteral("1:75") << colon << false << 0 << 0;
        QTest::newRow("two separators") << QStringLiteral("1::35") << colon << false << 0 << 0;
        QTest::newRow("blank inside") << QStringLiteral("1 :35") << colon << false << 0 << 0;
        QTest::newRow("nothing after the separator") << QStringLiteral("1:") << colon << false << 0 << 0;
        QTest::newRow("empty") << QString() << colon << false << 0 << 0;
        QTest::newRow("blanks only") << QStringLiteral("    ") << colon << false << 0 << 0;
        QTest::newRow("tab is not a blank") << QStringLiteral("\t1:35") << colon << false << 0 << 0;
        QTest::newRow("other separator") << QStringLiteral("1.35") << colon << false << 0 << 0;
        QTest::newRow("minus") << QStringLiteral("-1:35") << colon << false << 0 << 0;
        QTest::newRow("letter") << QStringLiteral("1:3a") << colon << false << 0 << 0;
        // The last character is an Arabic-Indic five. A test such as QChar::isDigit would accept
        // it, so the parser has to look for 0 to 9.
        QTest::newRow("non-ASCII digit") << QStringLiteral("1:3\u0665") << colon << false << 0 << 0;
        QTest::newRow("beyond 16 bits") << QStringLiteral("546:08") << colon << false << 0 << 0;
        // 99999 * 60 is 5999940, which fits 32 bits but not 16. The next row has more digits than
        // a 64-bit integer can hold, so the range must be checked while digits are read and not
        // after an overflow.
        QTest::newRow("five minute digits") << QStringLiteral("99999:00") << colon << false << 0 << 0;
        QTest::newRow("far beyond 64 bits") << QStringLiteral("99999999999999999999999999:00") << colon << false << 0
                                            << 0;
        QTest::newRow("period separator") << QStringLiteral("1.35") << QStringLiteral(".") << true << 1 << 35;
        QTest::newRow("colon under a period separator") << QStringLiteral("1:35") << QStringLiteral(".") << false << 0
                                                        << 0;
        // The blanks belong to the separator " h " and must be matched with it, which is why
        // "12h05" fails in the row below.
        QTest::newRow("separator of several characters")
            << QStringLiteral("12 h 05") << QStringLiteral(" h ") << true << 12 << 5;
        QTest::newRow("part of a long separator") << QStringLiteral("12h05") << QStringLiteral(" h ") << false << 0
                                                  << 0;
    }
    void textToTime()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(bool, valid);
        QFETCH(int, minutes);
        QFETCH(int, seconds);
        // Both start at -1, a value no row expects, so a failed call that left them untouched
        // would be noticed: it has to set them to 0.
        int m = -1;
        int s = -1;
        QCOMPARE(TextToTime(text, separator, m, s), valid);
        QCOMPARE(m, minutes);
        QCOMPARE(s, seconds);
        // The one-value form must agree with the other: 1:35 gives 1 * 60 + 35 = 95, and text that
        // is not valid gives -1.
        QCOMPARE(TextToSeconds(text, separator), qint16(valid ? minutes * 60 + seconds : -1));
    }

    // Whatever is written reads back, for every song time and every kind of separator.
    void everySongTimeReadsBack()
    {
        for (const QString& separator : {QStringLiteral(":"), QStringLiteral("."), QStringLiteral(" h ")}) {
            // The upper bound is included, since 32767 is the largest song time. A plain
            // comparison keeps the 98304 round trips cheap, and QFAIL ends the test at the first
            // mismatch, naming its time and separator.
            for (int t = 0; t <= 32767; ++t) {
                if (TextToSeconds(TimeToText(t, separator), separator) != t)
                    QFAIL(qPrintable(QStringLiteral("%1 with '%2'").arg(t).arg(separator)));
            }
        }
    }

    // The separator has to be found among other parts of a time format: an AM/PM mark after the
    // time or before it, or quoted literal text, where the quotes go but the blanks round the h
    // stay.
    void separatorOfLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("separator");
        QTest::newRow("C") << QStringLiteral("C") << QStringLiteral(":");
        QTest::newRow("US, with AM/PM") << QStringLiteral("en_US") << QStringLiteral(":");
        QTest::newRow("Korean, AM/PM first") << QStringLiteral("ko_KR") << QStringLiteral(":");
        QTest::newRow("Finnish") << QStringLiteral("fi_FI") << QStringLiteral(".");
        QTest::newRow("Danish") << QStringLiteral("da_DK") << QStringLiteral(".");
        QTest::newRow("Canadian French, quoted") << QStringLiteral("fr_CA") << QStringLiteral(" h ");
    }
    void separatorOfLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, separator);
        QCOMPARE(TimeSeparatorOf(QLocale(locale)), separator);
    }

    // The system locale is fixed once a process has asked for it, so the Finnish case
    // runs in a child process of this test started with a Finnish environment.
    void systemSeparatorFollowsLocale()
    {
        // The variable tells the child from the parent. Without this branch and its return the
        // child would start a child of its own, and so on without end.
        if (qEnvironmentVariableIsSet("KORV_TIMETEXT_CHILD")) {
            QCOMPARE(TimeSeparator(), QStringLiteral("."));
            QCOMPARE(TimeToText(95), QStringLiteral("1.35"));
            int m = 0;
            int s = 0;
            QVERIFY(TextToTime(QStringLiteral("1.35"), m, s));
            QCOMPARE(m * 60 + s, 95);
            QVERIFY(!TextToTime(QStringLiteral("1:35"), m, s));
            return;
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KORV_TIMETEXT_CHILD"), QStringLiteral("1"));
        // LC_ALL overrides the other locale variables, so whatever the machine sets for times does
        // not matter.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("fi_FI.UTF-8"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("fi_FI.UTF-8"));
        child.setProcessEnvironment(env);
        // Qt Test takes the names of test functions as arguments, so the child runs this function
        // alone.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("systemSeparatorFollowsLocale")});
        QVERIFY(child.waitForFinished(60000));
        // A Qt Test program returns the number of failed tests, so 0 means that the child's checks
        // passed. The exit status is checked as well because a crash is not a normal exit, and the
        // child's output becomes the failure message.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 child.readAllStandardOutput().constData());

        // The counter-check: the child variable is still set, so the same checks run under C,
        // where the separator is a colon, and must fail. This proves that the first child passed
        // because of its locale.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("systemSeparatorFollowsLocale")});
        QVERIFY(child.waitForFinished(60000));
        QVERIFY2(child.exitCode() != 0, "a child under C must not see a period separator");
    }
};

QTEST_MAIN(TTimeTextTest)
#include "timetext_test.moc"
