// SPDX-License-Identifier: GPL-3.0-or-later
#include "sidecheck.h"

#include <QTest>

// Whether a side runs past its tape's side, as planned and as the stream counts it.
class TSideCheckTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows sit at the limit on purpose: sums that just fill the side expect no text, and sums
    // one second or one frame larger expect the full sentence. The text must match to the letter,
    // including how times are printed.
    void overrun_data()
    {
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("leadIn");
        QTest::addColumn<int>("pause");
        QTest::addColumn<QList<int>>("songs");
        QTest::addColumn<qint64>("streamFrames");
        QTest::addColumn<QString>("text");
        const QString none;
        QTest::newRow("capacity unknown") << 0 << 0 << 0 << QList<int> { 9000 } << qint64(-1) << none;
        // The songs and the one pause between them make 1500 + 5 + 1195 = 2700 seconds, exactly
        // the capacity. An equal length is no overrun.
        QTest::newRow("filled to the second")
            << 2700 << 0 << 5 << QList<int> { 1500, 1195 } << qint64(-1) << none;
        // One second more than the row before: 1500 + 5 + 1196 = 2701, shown as 45:01, with 0:01
        // over.
        QTest::newRow("a second over") << 2700 << 0 << 5 << QList<int> { 1500, 1196 } << qint64(-1)
                                       << QStringLiteral("Side 1 plays 45:01, but a side of this tape holds "
                                                         "45:00: the last 0:01 would not be on the tape.");
        QTest::newRow("a pause below 0 is none")
            << 2700 << 0 << -9 << QList<int> { 1350, 1350 } << qint64(-1) << none;
        // Lead-in and song together make 2710 seconds against a capacity of 2700, yet no text is
        // expected, as the lead-in does not count against the side.
        QTest::newRow("the lead-in is on the leader")
            << 2700 << 10 << 0 << QList<int> { 2700 } << qint64(-1) << none;
        // 3700 seconds print as 1:01:40, and 3700 - 3600 = 100 as 1:40. The 5 seconds of lead-in
        // are left out, or the side would read 1:01:45. Hours appear only from 3600 seconds on.
        QTest::newRow("past an hour") << 3600 << 5 << 0 << QList<int> { 3700 } << qint64(-1)
                                      << QStringLiteral("Side 1 plays 1:01:40, but a side of this tape holds "
                                                        "1:00:00: the last 1:40 would not be on the tape.");
        // The stream's true length decides once it is known.
        QTest::newRow("a frame over") << 2700 << 5 << 0 << QList<int> { 2700 } << qint64(2705) * 44100 + 1
                                      << QStringLiteral("Side 1 plays 45:01, but a side of this tape holds "
                                                        "45:00: the last 0:01 would not be on the tape.");
        // The plan alone would be 100 seconds over, but the stream's 2699 seconds fit, so the
        // planned length must no longer be looked at.
        QTest::newRow("planned over, truly within")
            << 2700 << 0 << 0 << QList<int> { 2800 } << qint64(2699) * 44100 << none;
    }
    // A frame count of -1 stands for a stream whose length is not known yet, and the planned
    // seconds decide. The songs get no source file, so the answer has to come from the numbers
    // alone.
    void overrun()
    {
        QFETCH(int, capacity);
        QFETCH(int, leadIn);
        QFETCH(int, pause);
        QFETCH(QList<int>, songs);
        QFETCH(qint64, streamFrames);
        QFETCH(QString, text);
        TSidePlan plan;
        plan.SideCapacitySeconds = capacity;
        plan.LeadInSeconds = leadIn;
        plan.PauseSeconds = pause;
        for (int seconds : songs)
            plan.Songs.append({ QStringLiteral("Song"), {}, {}, seconds, {} });
        QCOMPARE(TSideCheck::OverrunText(plan, streamFrames), text);
    }

    // MissingSongs gives positions in the plan's list, counted from 0, and MissingText turns such
    // a list into the message. The second call passes only position 0, so the text names one song
    // though both are missing; an empty list gives an empty text.
    void missingText()
    {
        TSidePlan plan;
        plan.Side = 1;
        plan.Songs = { { QStringLiteral("Gone"), {}, {}, 100, { QStringLiteral("/nonexistent/gone.flac") } },
            { QStringLiteral("Here"), {}, {}, 100, { QStringLiteral("/dev/null") } } };
        // A device is no sound file: it would hold the reader forever.
        QCOMPARE(TSideCheck::MissingSongs(plan), (QList<int> { 0, 1 }));
        QCOMPARE(TSideCheck::MissingText(plan, { 0 }),
            QStringLiteral("A song of side 1 has no sound to record:\n\"Gone\": its file "
                           "/nonexistent/gone.flac was not found."));
        QCOMPARE(TSideCheck::MissingText(plan, {}), QString());
    }
};

QTEST_GUILESS_MAIN(TSideCheckTest)
#include "sidecheck_test.moc"
