// SPDX-License-Identifier: GPL-3.0-or-later
#include "audiosource.h"

#include <QTest>

// Checks that an audio source, a path with a start and an end in milliseconds, turns into text and
// back without loss. Each row of the first table is written with ToText() and read again with
// FromText(), so both directions must agree on one spelling. The second table holds texts that
// FromText() must refuse, and the last test covers the length and range helpers.
class TAudioSourceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsWhatItWrites_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        QTest::addColumn<QString>("text");
        // An end of -1 means an open end. With a start of 0 as well, the text is the bare path.
        QTest::newRow("whole file") << "/music/a.flac" << qint64(0) << qint64(-1) << "/music/a.flac";
        QTest::newRow("a track inside") << "/music/album.flac" << qint64(61000) << qint64(242500)
                                        << "/music/album.flac#61000-242500";
        QTest::newRow("to the end") << "/music/album.flac" << qint64(61000) << qint64(-1)
                                    << "/music/album.flac#61000-";
        QTest::newRow("from the start") << "/img/disc.cue" << qint64(0) << qint64(1500) << "/img/disc.cue#0-1500";
        QTest::newRow("a hash in the name") << "/music/#1 hits.flac" << qint64(0) << qint64(-1)
                                            << "/music/#1 hits.flac";
        // Would read as a stretch of "/music/take"; written as the whole file from its start.
        QTest::newRow("a name ending like a stretch") << "/music/take#1-2" << qint64(0) << qint64(-1)
                                                      << "/music/take#1-2#0-";
    }
    void readsWhatItWrites()
    {
        QFETCH(QString, path);
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        QFETCH(QString, text);
        const TAudioSource source{path, start, end};
        QCOMPARE(source.ToText(), text);
        const std::optional<TAudioSource> back = TAudioSource::FromText(text);
        // A failed QVERIFY returns here, so an empty optional is not dereferenced below.
        QVERIFY(back.has_value());
        QCOMPARE(back->Path, path);
        QCOMPARE(back->StartMs, start);
        QCOMPARE(back->EndMs, end);
    }

    void refusesWhatIsNoSource_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("relative") << "music/a.flac";
        QTest::newRow("only a stretch") << "#0-100";
        // The end must lie after the start: 5000-4000 and 5000-5000 are both refused.
        QTest::newRow("ends before it starts") << "/a.flac#5000-4000";
        QTest::newRow("ends where it starts") << "/a.flac#5000-5000";
        QTest::newRow("relative with a stretch") << "a.flac#0-100";
    }
    void refusesWhatIsNoSource()
    {
        QFETCH(QString, text);
        QVERIFY(!TAudioSource::FromText(text).has_value());
    }

    void lengthOfAStretch()
    {
        // 4500 - 1000 = 3500; an open end has no length and gives -1. The outer parentheses keep
        // the commas inside the braces from splitting the macro's arguments.
        QCOMPARE((TAudioSource{QStringLiteral("/a.flac"), 1000, 4500}).LengthMs(), qint64(3500));
        QCOMPARE((TAudioSource{QStringLiteral("/a.flac"), 1000, -1}).LengthMs(), qint64(-1));
        QVERIFY(!(TAudioSource{QStringLiteral("/a.flac")}).IsRange());
        // A start past 0 is enough to make a range, even with no end given.
        QVERIFY((TAudioSource{QStringLiteral("/a.flac"), 1000}).IsRange());
    }
};

QTEST_MAIN(TAudioSourceTest)
#include "audiosource_test.moc"
