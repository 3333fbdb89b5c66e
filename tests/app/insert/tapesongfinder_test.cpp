// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a tape's songs again in the real music database library: the strict rules, the
// looser ones for a renamed album and a corrected time, and the true reason for a song that
// is not there.
#include "tapesongfinder.h"

#include "korvanderalbum.h"
#include "korvanderartist.h"
#include "korvanderdb.h"
#include "korvandersong.h"
#include "testdatabase.h"
#include "timetext.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// Runs TTapeSongFinder::Find against a small music database that is filled afresh before every
// test and every table row. The albums are chosen so that they differ in artist, share titles or
// hold the same songs twice, which gives each rule of the search a case that meets it and one that
// just misses it. Each match is turned into a line of text and compared with the expected line, so
// a row checks the kind of match, the album of the song found and the reason at once.
Q_DECLARE_METATYPE(TTapeSong)

namespace {
// One album to put into the database. The place of a song in the list gives its track, counted
// from 1.
struct TAlbumPlan {
    QString Title;
    QList<std::pair<QString, qint16>> Songs;
    QString Artist; // of every song; empty: each song by an artist of its own
};

// Builds a song as a tape names it, with no source. The arguments stand in the order of the fields
// of TTapeSong.
TTapeSong Song(const QString& album, const QString& artist, const QString& title, int track, qint16 time)
{
    return { album, artist, title, track, time, {} };
}

const QString J = QStringLiteral("Joni Mitchell");
} // namespace

class TTapeSongFinderTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TKorvanderDB> FDB;

    // Stores an album with its songs. The songs must be added between BeginAddSong and
    // FinishAddSong, and the artist of each is made first because AddSong takes it.
    void Add(const TAlbumPlan& plan)
    {
        const auto album = TKorvanderAlbum::CreateNew(FDB.get(), plan.Title, QString(), QString(), 0, 0, 0);
        album->BeginAddSong();
        qint16 track = 1;
        for (const auto& [title, time] : plan.Songs) {
            // Without an artist in the plan each song gets one named after its title, so the songs
            // of "Mix" are by two different artists.
            const auto artist = TKorvanderArtist::CreateNew(
                FDB.get(), plan.Artist.isEmpty() ? QStringLiteral("Artist of ") + title : plan.Artist);
            album->AddSong(title, time, artist.get(), track++);
        }
        album->FinishAddSong();
    }

    // A match as the table states it: "= Album" exact, "~ Album: why" loose, "! why" missing.
    QString Described(const TTapeSongMatch& m) const
    {
        QString album;
        // A handle of 0 means no song. The album's title is looked up through the handle, not
        // taken from the reason, so a match that names the right album but holds a wrong song
        // shows up.
        if (m.Handle) {
            const TKorvanderSong song(FDB.get(), m.Handle);
            const TOwnerList<TKorvanderAlbum> albums = song.GetAlbums();
            album = albums.First() ? albums.First()->GetTitle() : QString();
        }
        switch (m.Match) {
        case TTapeMatch::Exact:
            // An exact match should have no reason. One that has is appended, which makes the row
            // fail instead of hiding it.
            return QStringLiteral("= ") + album
                + (m.Why.isEmpty() ? QString() : QStringLiteral(": ") + m.Why);
        case TTapeMatch::Loose:
            return QStringLiteral("~ ") + album + QStringLiteral(": ") + m.Why;
        case TTapeMatch::Missing:
            // A missing song must not carry a handle; if it does, the added words make the
            // comparison fail.
            return QStringLiteral("! ") + m.Why + (m.Handle ? QStringLiteral(" (a handle)") : QString());
        }
        return QString();
    }

private Q_SLOTS:
    void initTestCase() { TKorvanderDB::SetLibraryPath(QString()); }
    // Qt Test calls this before each test and each row of a table, so the tracks and times below
    // can be relied on in all of them.
    void init()
    {
        FDB = NewTestDatabase();
        Add({ QStringLiteral("Blue"),
            { { QStringLiteral("All I Want"), 214 }, { QStringLiteral("California"), 231 },
                { QStringLiteral("River"), 244 } },
            J });
        Add({ QStringLiteral("Hejira"),
            { { QStringLiteral("Coyote"), 301 }, { QStringLiteral("Amelia"), 361 } }, J });
        // Same artist, songs, tracks and times as "Hejira". A tape album of a third title fits
        // both equally well, which is the case where no choice may be made.
        Add({ QStringLiteral("Hejira (Live)"),
            { { QStringLiteral("Coyote"), 301 }, { QStringLiteral("Amelia"), 361 } }, J });
        Add({ QStringLiteral("Stage Fright"),
            { { QStringLiteral("Strawberry Wine"), 150 }, { QStringLiteral("Sleeping"), 200 } },
            QStringLiteral("The Band") });
        // Songs of two artists: the album has no album artist.
        Add({ QStringLiteral("Mix"), { { QStringLiteral("A"), 100 }, { QStringLiteral("B"), 300 } },
            QString() });
    }
    // Also runs after a failed test. The pointer is checked because init may have ended before it
    // was set.
    void cleanup()
    {
        if (FDB)
            FDB->NewDatabase();
        FDB.reset();
    }

    void songsAreFound_data()
    {
        QTest::addColumn<QList<TTapeSong>>("tape");
        QTest::addColumn<QStringList>("found");
        // Takes the time in the database first and the tape's second. The texts come from
        // TimeToText, so the rows do not depend on how a time is spelled.
        const auto time = [](int now, int tape) {
            return QStringLiteral("its time is now %1, the tape had %2")
                .arg(TimeToText(now), TimeToText(tape));
        };
        const QString noAlbum = QStringLiteral("! there is no album of that title");

        QTest::newRow("as saved") << QList<TTapeSong> { Song(u"Blue"_s, J, u"River"_s, 3, 244) }
                                  << QStringList { u"= Blue"_s };
        // River is track 3, the tape says 1. Album, title and time agree, and that is enough for
        // an exact match.
        QTest::newRow("at another track")
            << QList<TTapeSong> { Song(u"Blue"_s, J, u"River"_s, 1, 244) } << QStringList { u"= Blue"_s };
        // The artist differs as well, but the album of that title does hold the song with its
        // time, so it is still exact.
        QTest::newRow("on another artist's album of the title")
            << QList<TTapeSong> { Song(u"Blue"_s, u"Someone"_s, u"River"_s, 3, 244) }
            << QStringList { u"= Blue"_s };
        QTest::newRow("an album without album artist")
            << QList<TTapeSong> { Song(u"Mix"_s, u""_s, u"B"_s, 2, 300) } << QStringList { u"= Mix"_s };

        // 244 seconds now against 240 on the tape: the same title at the same track makes up for
        // the time, but only as a loose match.
        QTest::newRow("time corrected") << QList<TTapeSong> { Song(u"Blue"_s, J, u"River"_s, 3, 240) }
                                        << QStringList { u"~ Blue: "_s + time(244, 240) };
        QTest::newRow("time corrected, the tape naming no artist")
            << QList<TTapeSong> { Song(u"Blue"_s, u""_s, u"River"_s, 3, 240) }
            << QStringList { u"~ Blue: "_s + time(244, 240) };

        QTest::newRow("album renamed") << QList<TTapeSong> { Song(u"Blew"_s, J, u"All I Want"_s, 1, 214),
            Song(u"Blew"_s, J, u"River"_s, 3, 244) }
                                       << QStringList { u"~ Blue: found on the album \"Blue\""_s,
                                              u"~ Blue: found on the album \"Blue\""_s };
        // River agrees in full and so speaks for the renamed album; All I Want, 214 seconds
        // against 210, is then accepted at its track with a corrected time.
        QTest::newRow("album renamed and a time corrected")
            << QList<TTapeSong> { Song(u"Blew"_s, J, u"All I Want"_s, 1, 210),
                   Song(u"Blew"_s, J, u"River"_s, 3, 244) }
            << QStringList { u"~ Blue: found on the album \"Blue\"; "_s + time(214, 210),
                   u"~ Blue: found on the album \"Blue\""_s };
        QTest::newRow("album renamed, one song with its time")
            << QList<TTapeSong> { Song(u"Blew"_s, J, u"River"_s, 3, 244) }
            << QStringList { u"~ Blue: found on the album \"Blue\""_s };
        // Only title and track agree, 244 against 250 seconds. On an album of another title a
        // single song like that proves nothing.
        QTest::newRow("one song at the same track of another album, its time corrected, is too little")
            << QList<TTapeSong> { Song(u"Blew"_s, J, u"River"_s, 3, 250) } << QStringList { noAlbum };
        // Listing a song twice must not count as two songs in favour of a rename.
        QTest::newRow("the same song twice is one song") << QList<TTapeSong> {
            Song(u"Blew"_s, J, u"River"_s, 3, 250), Song(u"Blew"_s, J, u"River"_s, 3, 250)
        } << QStringList { noAlbum, noAlbum };
        // River alone would be found, as the row with one song shows. A second song that "Blue"
        // lacks rules the album out for both.
        QTest::newRow("album renamed, but one of its songs is not on it") << QList<TTapeSong> {
            Song(u"Blew"_s, J, u"River"_s, 3, 244), Song(u"Blew"_s, J, u"Urge for Going"_s, 4, 300)
        } << QStringList { noAlbum, noAlbum };
        // Titles, tracks and times are those of "Stage Fright"; the artist alone is different, and
        // that is enough to refuse.
        QTest::newRow("another artist's album is not a rename")
            << QList<TTapeSong> { Song(u"Fright"_s, u"The Other Band"_s, u"Strawberry Wine"_s, 1, 150),
                   Song(u"Fright"_s, u"The Other Band"_s, u"Sleeping"_s, 2, 200) }
            << QStringList { noAlbum, noAlbum };
        QTest::newRow("two albums could be the renamed one")
            << QList<TTapeSong> { Song(u"Hejira Sessions"_s, J, u"Coyote"_s, 1, 301),
                   Song(u"Hejira Sessions"_s, J, u"Amelia"_s, 2, 361) }
            << QStringList(2,
                   u"! \"Hejira\", \"Hejira (Live)\" by the same artist could each be its album renamed"_s);
        // The results keep the order of the tape, though the songs are found by different rules.
        QTest::newRow("renames found beside songs found as saved")
            << QList<TTapeSong> { Song(u"Blue"_s, J, u"California"_s, 2, 231),
                   Song(u"Blew"_s, J, u"River"_s, 3, 244), Song(u"Hejira"_s, J, u"Amelia"_s, 2, 361) }
            << QStringList { u"= Blue"_s, u"~ Blue: found on the album \"Blue\""_s, u"= Hejira"_s };

        QTest::newRow("no album of that title")
            << QList<TTapeSong> { Song(u"Court and Spark"_s, J, u"Help Me"_s, 3, 222) }
            << QStringList { noAlbum };
        QTest::newRow("no such track") << QList<TTapeSong> { Song(u"Blue"_s, J, u"The Last Time"_s, 9, 100) }
                                       << QStringList { u"! the album has no track 9"_s };
        QTest::newRow("another title at the track")
            << QList<TTapeSong> { Song(u"Blue"_s, J, u"Tin Angel"_s, 2, 250) }
            << QStringList { u"! track 2 of the album is \"California\""_s };
        // The title is on the album, but neither its track nor its time agrees, so it is reported
        // and not taken.
        QTest::newRow("the title at another track and of another time")
            << QList<TTapeSong> { Song(u"Blue"_s, J, u"River"_s, 2, 250) }
            << QStringList { QStringLiteral(
                   "! track 2 of the album is \"California\"; it has the title at track 3, "
                   "taking %1, where the tape had %2")
                                 .arg(TimeToText(244), TimeToText(250)) };
        // The album has only two tracks, yet the reason names the other artist and not the missing
        // track 5.
        QTest::newRow("the album is another artist's")
            << QList<TTapeSong> { Song(u"Stage Fright"_s, J, u"The Shape I'm In"_s, 5, 240) }
            << QStringList { u"! the album of that title is by another artist and does not hold the song"_s };
    }
    void songsAreFound()
    {
        QFETCH(QList<TTapeSong>, tape);
        QFETCH(QStringList, found);
        const QList<TTapeSongMatch> matches = TTapeSongFinder::Find(FDB.get(), tape);
        QStringList described;
        for (const TTapeSongMatch& m : matches)
            described.append(Described(m));
        // Comparing whole lists also checks that there is one match for each song, in the same
        // order.
        QCOMPARE(described, found);
    }

    // The handle found is the very song named, not just one of its title.
    void foundHandleIsTheSong()
    {
        // "Hejira" holds the same Amelia at the same track and time, so only the album's title can
        // lead to the right one. The second song names an album that does not exist.
        const QList<TTapeSongMatch> m = TTapeSongFinder::Find(FDB.get(),
            { Song(u"Hejira (Live)"_s, J, u"Amelia"_s, 2, 361),
                Song(u"Hejira Live"_s, J, u"Coyote"_s, 1, 301) });
        // Checked before the list is indexed, since an index beyond its end would stop the program
        // instead of failing the test.
        QCOMPARE(m.size(), 2);
        const TKorvanderSong amelia(FDB.get(), m[0].Handle);
        QCOMPARE(amelia.GetTitle(), QStringLiteral("Amelia"));
        QCOMPARE(amelia.GetAlbums().First()->GetTitle(), QStringLiteral("Hejira (Live)"));
        // One song on two albums of the artist, at its track with its time: either could be it.
        QCOMPARE(m[1].Match, TTapeMatch::Missing);
    }

    // A null database is allowed: each song still gets its match, marked missing, with no handle
    // and the usual reason.
    void withoutADatabaseNothingIsFound()
    {
        const QList<TTapeSongMatch> m
            = TTapeSongFinder::Find(nullptr, { Song(u"Blue"_s, J, u"River"_s, 3, 244) });
        QCOMPARE(m.size(), 1);
        QCOMPARE(m[0].Match, TTapeMatch::Missing);
        QCOMPARE(m[0].Handle, 0u);
        QCOMPARE(m[0].Why, QStringLiteral("there is no album of that title"));
    }
};

QTEST_MAIN(TTapeSongFinderTest)
#include "tapesongfinder_test.moc"
