// SPDX-License-Identifier: GPL-3.0-or-later
// The track list every source fills: texts held to what the database stores, and the
// trimming that leaves each track its own artist.
#include "tracklist.h"

#include <QTest>

// The tests work on plain values and need no grid or database, so there is nothing to set up or
// share between them.
class TTrackListTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textsAreCutAndHeldToWindows1252_data()
    {
        // The changed column is about letters replaced by others. Trimming and cutting do not
        // count, so 60 letters cut to 49 still expect false.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fitted");
        QTest::addColumn<bool>("changed");
        QTest::newRow("short") << QStringLiteral("Abc") << QStringLiteral("Abc") << false;
        QTest::newRow("empty") << QString() << QString() << false;
        QTest::newRow("blanks only") << QStringLiteral(" \t ") << QString() << false;
        QTest::newRow("blanks around") << QStringLiteral("  Abc \t") << QStringLiteral("Abc") << false;
        QTest::newRow("blanks inside stay") << QStringLiteral("A  b\tc") << QStringLiteral("A  b\tc") << false;
        QTest::newRow("49 stays whole") << QString(49, u'x') << QString(49, u'x') << false;
        QTest::newRow("cut to 49") << QString(60, u'x') << QString(49, u'x') << false;
        // Trimming comes before cutting: 3 blanks and 49 letters make 52 characters, and all 49
        // letters survive. Cutting first would leave 46.
        QTest::newRow("cut counted after the blanks around")
            << QStringLiteral("   ") + QString(49, u'x') << QString(49, u'x') << false;
        // The cut keeps 48 letters and the blank as the 49th character; that blank is then
        // dropped, leaving 48.
        QTest::newRow("a blank at the cut is dropped")
            << QString(48, u'a') + QStringLiteral(" bcd") << QString(48, u'a') << false;
        QTest::newRow("Windows-1252 letters stay") << QStringLiteral("Caf\u00e9 \u20ac \u2019")
                                                   << QStringLiteral("Caf\u00e9 \u20ac \u2019") << false;
        // Only letters outside Windows-1252 are replaced: the o with an accent stays, while the
        // letters around it that the code page lacks become L and z.
        QTest::newRow("others are transliterated") << QStringLiteral("\u65e5\u672c \u0141\u00f3d\u017a")
                                                   << QStringLiteral("ri ben L\u00f3dz") << true;
        QTest::newRow("cut counts characters, not bytes")
            << QString(48, u'a') + QStringLiteral("\u00e9\u00e9") << QString(48, u'a') + QStringLiteral("\u00e9") << false;
        // The 45 characters grow to 53 as " dong jing" takes the place of two. The cut at 49 ends
        // on the blank after "dong", and dropping it leaves 48. Cutting before the transliteration
        // would let the text grow past the limit.
        QTest::newRow("cut after the transliteration, blanks at the cut dropped")
            << QString(43, u'a') + QStringLiteral("\u6771\u4eac") << QString(43, u'a') + QStringLiteral(" dong") << true;
    }
    void textsAreCutAndHeldToWindows1252()
    {
        QFETCH(QString, text);
        QFETCH(QString, fitted);
        QFETCH(bool, changed);
        // Starts as the opposite of what is expected, so the test fails if FitText leaves the flag
        // unwritten in either case.
        bool wasChanged = !changed;
        QCOMPARE(TTrackList::FitText(text, &wasChanged), fitted);
        QCOMPARE(wasChanged, changed);
        // Whether told of the change or not, the text is the same; and fitting is done once.
        QCOMPARE(TTrackList::FitText(text), fitted);
        // A fitted text must pass through unchanged, and the flag must come back false even if the
        // first call had set it.
        QCOMPARE(TTrackList::FitText(fitted, &wasChanged), fitted);
        QVERIFY(!wasChanged);
    }

    void normalizeTrimsAndKeepsEveryArtist()
    {
        TTrackList list;
        list.AlbumTitle = QStringLiteral(" Album\t");
        list.AlbumArtist = QStringLiteral(" Band ");
        list.Tracks = {{QStringLiteral(" A "), QStringLiteral("Band "), 1}, {QStringLiteral("B"), QStringLiteral("Guest"), 2}};
        list.Normalize();
        QCOMPARE(list.AlbumTitle, QStringLiteral("Album"));
        QCOMPARE(list.AlbumArtist, QStringLiteral("Band"));
        QCOMPARE(list.Tracks[0].Title, QStringLiteral("A"));
        // Once trimmed, this artist equals the album's but stays in the list. Leaving it out of a
        // song row is decided when the grid is filled.
        QCOMPARE(list.Tracks[0].Artist, QStringLiteral("Band"));
        QCOMPARE(list.Tracks[1].Artist, QStringLiteral("Guest"));
    }

    // Normalizing only trims: the texts keep their length and letters until they go into the
    // grid, and the order and times of the tracks stay.
    void normalizeLeavesTheRestAlone()
    {
        TTrackList list;
        // 62 characters, the last of them outside Windows-1252, so a cut or a transliteration in
        // Normalize would show.
        const QString longTitle = QString(60, u'x') + QStringLiteral(" \u65e5");
        list.AlbumTitle = longTitle + QStringLiteral(" ");
        list.Tracks = {{QStringLiteral("  "), QString(), 61}, {longTitle, QStringLiteral("\u0141\u00f3d\u017a"), 0},
                       {QStringLiteral("Z"), QString(), 32767}};
        list.Normalize();
        QCOMPARE(list.AlbumTitle, longTitle);
        QCOMPARE(list.AlbumArtist, QString());
        QCOMPARE(list.Tracks.size(), 3);
        // A title of blanks becomes empty here and is not replaced by the track number.
        QCOMPARE(list.Tracks[0].Title, QString());
        QCOMPARE(list.Tracks[0].Seconds, 61);
        QCOMPARE(list.Tracks[1].Title, longTitle);
        QCOMPARE(list.Tracks[1].Artist, QStringLiteral("\u0141\u00f3d\u017a"));
        QCOMPARE(list.Tracks[2].Title, QStringLiteral("Z"));
        QCOMPARE(list.Tracks[2].Seconds, 32767);
        // A list without tracks or texts is valid input and stays empty.
        TTrackList empty;
        empty.Normalize();
        QVERIFY(empty.Tracks.isEmpty());
        QCOMPARE(empty.AlbumTitle, QString());
    }
};

QTEST_MAIN(TTrackListTest)
#include "tracklist_test.moc"
