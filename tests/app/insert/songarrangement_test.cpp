// SPDX-License-Identifier: GPL-3.0-or-later
// The arrangement over the real music database library, through the binding's records.
#include "songarrangement.h"

#include "cassettelist.h"
#include "insertsettings.h"
#include "korvanderdb.h"
#include "korvandini.h"
#include "missingsong.h"
#include "scriptedresponder.h"
#include "testdatabase.h"
#include "timetext.h"

#include <QApplication>
#include <QLabel>
#include <QRandomGenerator>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Songs are titled A, B, C... in the order given, so that a list reads as a word.
QString Letter(int i) { return i < 26 ? QString(QChar(u'A' + i)) : QStringLiteral("S%1").arg(i); }

// Spells a list's songs in row order, so "AB" means A above B. A row whose text differs from its
// song's title returns a marker naming that row, which matches none of the expected words and
// makes the comparison show where the list and its entries parted.
QString Word(const TCassetteList& list)
{
    QString word;
    for (int i = 0; i < list.Count(); ++i) {
        // The item shows the title of the entry it stands for.
        if (list.item(i)->text() != list.SongAt(i)->GetTitle())
            return QStringLiteral("<item %1 mismatched>").arg(i);
        word += list.item(i)->text();
    }
    return word;
}

// The same spelling taken from the arrangement's own entries rather than from a list on screen, so
// the two can be compared with each other.
QString Word(const QList<TKorvanderSong*>& songs)
{
    QString word;
    for (const TKorvanderSong* song : songs)
        word += song->GetTitle();
    return word;
}

} // namespace

// Each test method, and each data row of it, runs between init() and cleanup() on a fresh
// database. The tests build albums with AddAlbum(), feed them to a TInsert and compare the
// resulting "side 1|side 2|excess" word.
class TSongArrangementTest : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, so settings and the .mus files written by one test stay on
    // disk for the next. Tests therefore use different file names.
    QTemporaryDir Config;
    // Declared before Artist, so that members going in reverse order release the artist before its
    // database; cleanup() keeps the same order by hand.
    std::unique_ptr<TKorvanderDB> DB;
    // Credited with every song AddAlbum() makes. A test that calls NewDatabase() and then adds
    // albums has to create it again first.
    std::unique_ptr<TKorvanderArtist> Artist;
    // Number in the title of the last album made. Setting it back to 0 after NewDatabase() makes
    // the next album "Album 1" again, which gives the merge tests two files with an album of the
    // same title.
    int AlbumNumber = 0;

    // The window's parts the arrangement fills.
    struct TInsert {
        // The lists and labels stand before the arrangement, so they are destroyed after it and
        // the pointers it was given stay valid for its whole life.
        TCassetteList Side1, Side2, Excess;
        QLabel Length1, Length2;
        TSongArrangement Arrangement;
        // Connects the lists, labels and database before setting the tape. The default of 5400 s
        // is 2700 s a side. SetTapeLength() emits Redistributed even on an empty arrangement, so a
        // test that counts signals creates its spy after this constructor.
        explicit TInsert(TKorvanderDB* db, qint16 tape = 5400, int delta = 0)
        {
            Arrangement.SetSide1Ctrl(&Side1);
            Arrangement.SetSide2Ctrl(&Side2);
            Arrangement.SetExcessSongs(&Excess);
            Arrangement.SetSide1LengthPanel(&Length1);
            Arrangement.SetSide2LengthPanel(&Length2);
            Arrangement.SetDataSource(db);
            Arrangement.SetTapeLength(tape);
            Arrangement.SetPerSongDelta(delta);
        }
        // Two bars are present whatever the lists hold: an empty tape reads "||", and "A|BC|" has
        // nothing in excess.
        QString Tape() const { return Word(Side1) + QLatin1Char('|') + Word(Side2) + QLatin1Char('|') + Word(Excess); }
        // Finds the arrangement's own entry, which is what MoveSong() needs; the album's song
        // objects are strangers to it. With copies of a title the first in tape order is returned,
        // and null when there is none.
        TKorvanderSong* Entry(const QString& title) const
        {
            for (TKorvanderSong* song : Arrangement.Songs()) {
                if (song->GetTitle() == title)
                    return song;
            }
            return nullptr;
        }
    };

    // An album whose songs have the given times, titled from first onwards.
    std::unique_ptr<TKorvanderAlbum> AddAlbum(const QList<int>& times, int first = 0)
    {
        // The number is raised before use, so the first album after init() is "Album 1".
        auto album = TKorvanderAlbum::CreateNew(DB.get(), QStringLiteral("Album %1").arg(++AlbumNumber), QString(),
                                                QString(), 0, 0, 0);
        // The songs are added between BeginAddSong() and FinishAddSong(). Titles count from first
        // and track numbers from 1: times {60, 60} with first 3 give D as track 1 and E as track
        // 2.
        album->BeginAddSong();
        for (int i = 0; i < times.size(); ++i)
            album->AddSong(Letter(first + i), qint16(times.at(i)), Artist.get(), qint16(i + 1));
        album->FinishAddSong();
        return album;
    }

private Q_SLOTS:
    // Points the configuration at the temporary directory before any test opens settings, so that
    // the user's own are neither read nor changed.
    void initTestCase()
    {
        QVERIFY(Config.isValid());
        qputenv("KORVANDER_CONFIG_DIR", Config.path().toLocal8Bit());
        TKorvanderDB::SetLibraryPath(QString());
    }
    // Restarting the album number here lets tests rely on fixed titles such as "Album 2" whichever
    // tests ran before.
    void init()
    {
        DB = NewTestDatabase();
        Artist = TKorvanderArtist::CreateNew(DB.get(), QStringLiteral("The Band"));
        AlbumNumber = 0;
    }
    void cleanup()
    {
        Artist.reset();
        DB.reset();
    }

    // The rule behind these rows: a side holds half the tape, rounded down. Songs go on side 1 in
    // order until one does not fit; that one opens side 2 whatever its length, and the first that
    // does not fit there sends itself and all after it to the excess. The adjustment counts for
    // each song on a side but its first.
    void split_data()
    {
        QTest::addColumn<QList<int>>("times");
        QTest::addColumn<int>("tape");
        QTest::addColumn<int>("delta");
        QTest::addColumn<QString>("tapeWord");
        QTest::addColumn<QString>("length1");
        QTest::addColumn<QString>("length2");
        QTest::newRow("empty") << QList<int>{} << 5400 << 0 << QStringLiteral("||") << QStringLiteral("0:00")
                               << QStringLiteral("0:00");
        // 1500 + 1300 = 2800 is over the 2700 s of a side, so B opens side 2, where 1300 + 100 =
        // 1400 s reads 23:20.
        QTest::newRow("the first misfit starts side 2")
            << QList<int>{1500, 1300, 100} << 5400 << 0 << QStringLiteral("A|BC|") << QStringLiteral("25:00")
            << QStringLiteral("23:20");
        // Side 1 has one song and gets no adjustment; side 2 has two and gets it once: 1300 + 100
        // + 9 = 1409 s.
        QTest::newRow("adjustment after the first song of a side")
            << QList<int>{1500, 1300, 100} << 5400 << 9 << QStringLiteral("A|BC|") << QStringLiteral("25:00")
            << QStringLiteral("23:29");
        // C would fit beside A, as 2000 + 600 = 2600, but B has already closed side 1. The order
        // of the songs counts for more than a fuller side.
        QTest::newRow("a later short song does not go back")
            << QList<int>{2000, 800, 600} << 5400 << 0 << QStringLiteral("A|BC|") << QStringLiteral("33:20")
            << QStringLiteral("23:20");
        // A song that ends exactly at the limit still fits; the one second of C is then too much
        // for side 2 and goes to the excess.
        QTest::newRow("exactly half fits") << QList<int>{2700, 2700, 1} << 5400 << 0 << QStringLiteral("A|B|C")
                                           << QStringLiteral("45:00") << QStringLiteral("45:00");
        // 5401 / 2 gives 2700, so the odd second is lost and the split is the same as for 5400.
        QTest::newRow("odd tape length halves down") << QList<int>{2700, 2700, 1} << 5401 << 0
                                                     << QStringLiteral("A|B|C") << QStringLiteral("45:00")
                                                     << QStringLiteral("45:00");
        // 1350 + 1345 = 2695 would fit, but the adjustment of 6 makes it 2701. Side 2 then holds
        // 1345 + 100 + 6 = 1451 s.
        QTest::newRow("adjustment tips a song over") << QList<int>{1350, 1345, 100} << 5400 << 6
                                                     << QStringLiteral("A|BC|") << QStringLiteral("22:30")
                                                     << QStringLiteral("24:11");
        // With no room at all side 2 still takes its first song, so its length may exceed what the
        // side holds.
        QTest::newRow("tape 0: first song on side 2, the rest excess")
            << QList<int>{100, 50, 20} << 0 << 0 << QStringLiteral("|A|BC") << QStringLiteral("0:00")
            << QStringLiteral("1:40");
        QTest::newRow("a song longer than a side goes to side 2")
            << QList<int>{3000, 100} << 5400 << 0 << QStringLiteral("|A|B") << QStringLiteral("0:00")
            << QStringLiteral("50:00");
        // B does not fit after A and opens side 2 although it is longer than the side. C, only 50
        // s, would have fitted on side 1 but is behind B and ends up in the excess.
        QTest::newRow("a long song reached on side 1")
            << QList<int>{100, 3000, 50} << 5400 << 0 << QStringLiteral("A|B|C") << QStringLiteral("1:40")
            << QStringLiteral("50:00");
        // Side 2 stops at 2000 + 600 = 2600 s because D would make it 2800. E with 50 s would
        // still fit, yet follows D into the excess, and the length shown must not include either.
        QTest::newRow("side 2 keeps its length before the excess")
            << QList<int>{2000, 2000, 600, 200, 50} << 5400 << 0 << QStringLiteral("A|BC|DE")
            << QStringLiteral("33:20") << QStringLiteral("43:20");
        QTest::newRow("side 2 filled to the second") << QList<int>{2000, 2000, 600, 100, 3000} << 5400 << 0
                                                     << QStringLiteral("A|BCD|E") << QStringLiteral("33:20")
                                                     << QStringLiteral("45:00");
        // A negative adjustment shortens the side: 300 - 2 * 9 = 282 s.
        QTest::newRow("negative adjustment") << QList<int>{100, 100, 100} << 600 << -9 << QStringLiteral("ABC||")
                                             << QStringLiteral("4:42") << QStringLiteral("0:00");
        // A single song is longer than the 16383 s of a side, so it lands on side 2. Testing the
        // second there needs 32000 + 32000 = 64000, which a qint16 cannot hold; a wrapped sum
        // would be negative and seem to fit.
        QTest::newRow("sums beyond 16 bits") << QList<int>{32000, 32000, 32000} << 32767 << 0
                                             << QStringLiteral("|A|BC") << QStringLiteral("0:00")
                                             << QStringLiteral("533:20");
        // Half of 32767 is 16383, filled exactly by A. B alone gives side 2 one second, and C
        // would need 1 + 9 + 16383 = 16393.
        QTest::newRow("the longest tape") << QList<int>{16383, 1, 16383, 1} << 32767 << 9 << QStringLiteral("A|B|CD")
                                          << QStringLiteral("273:03") << QStringLiteral("0:01");
    }
    void split()
    {
        QFETCH(QList<int>, times);
        QFETCH(int, tape);
        QFETCH(int, delta);
        QFETCH(QString, tapeWord);
        QFETCH(QString, length1);
        QFETCH(QString, length2);
        TInsert insert(DB.get(), qint16(tape), delta);
        // Created after the constructor's setters, so that the count is that of AddMusic() alone.
        QSignalSpy redistributed(&insert.Arrangement, &TSongArrangement::Redistributed);
        const auto album = AddAlbum(times);
        insert.Arrangement.AddMusic(album.get());
        // An album goes in as a whole with one redistribution, not one per song.
        QCOMPARE(redistributed.count(), 1);
        QCOMPARE(insert.Tape(), tapeWord);
        QCOMPARE(insert.Length1.text(), length1);
        QCOMPARE(insert.Length2.text(), length2);
        // The model's own view of the split agrees with the lists.
        QCOMPARE(Word(insert.Arrangement.SongsOnSide(TSongArrangement::Side1)) + QLatin1Char('|')
                     + Word(insert.Arrangement.SongsOnSide(TSongArrangement::Side2)) + QLatin1Char('|')
                     + Word(insert.Arrangement.SongsOnSide(TSongArrangement::Excess)),
                 tapeWord);
    }

    // Many songs: wide sums, and every song lands somewhere.
    void manySongs()
    {
        // Half of this tape is 16383 s. The songs add up to 400 * 300 = 120000 s, far beyond 16
        // bits.
        TInsert insert(DB.get(), 32767);
        QList<int> times;
        for (int i = 0; i < 400; ++i)
            times.append(300);
        const auto album = AddAlbum(times);
        insert.Arrangement.AddMusic(album.get());
        QCOMPARE(insert.Arrangement.SongCount(), qsizetype(400));
        // 54 songs of 300 s fill 16200 of the 16383 seconds a side holds.
        QCOMPARE(insert.Side1.Count(), 54);
        // Side 2 fills by the same sum as side 1: a 55th song would need 16500 s.
        QCOMPARE(insert.Side2.Count(), 54);
        QCOMPARE(insert.Excess.Count(), 400 - 108);
        QCOMPARE(insert.Arrangement.Side1Time(), qint64(16200));
        QCOMPARE(insert.Length2.text(), QStringLiteral("270:00"));
    }

    // Songs with time 0 are left out and the rest of the album still goes in. There is one message
    // per call: it names the song when a single one was refused and speaks of "some songs" from
    // two on.
    void untimedSongsAreRefused_data()
    {
        QTest::addColumn<QList<int>>("times");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("all timed") << QList<int>{100, 200} << QStringLiteral("AB") << QStringList{};
        QTest::newRow("one untimed")
            << QList<int>{200, 0, 100} << QStringLiteral("AC")
            << QStringList{QStringLiteral("B has no playing time entered, so it has not been added to the cassette.")};
        QTest::newRow("two untimed")
            << QList<int>{0, 0, 50} << QStringLiteral("C")
            << QStringList{
                   QStringLiteral("Some songs have no playing time entered, so they have not been added to the cassette.")};
        QTest::newRow("nothing timed")
            << QList<int>{0, 0} << QString()
            << QStringList{
                   QStringLiteral("Some songs have no playing time entered, so they have not been added to the cassette.")};
    }
    void untimedSongsAreRefused()
    {
        QFETCH(QList<int>, times);
        QFETCH(QString, added);
        QFETCH(QStringList, messages);
        // Stands ready before AddMusic() is called, so that the message is collected here for the
        // comparison below.
        TScriptedResponder responder;
        TInsert insert(DB.get());
        const auto album = AddAlbum(times);
        insert.Arrangement.AddMusic(album.get());
        QCOMPARE(Word(insert.Arrangement.SongsOnSide(TSongArrangement::Side1)), added);
        QCOMPARE(responder.Texts(), messages);
        for (const TMessageRequest& m : responder.Messages) {
            QCOMPARE(m.Kind, TMsgKind::Error);
            QCOMPARE(m.Buttons, TMsgButtons::Ok);
        }
    }

    // Songs, artists and albums all go through AddMusic(), and what is already on the tape is
    // added once more instead of being skipped.
    void addsAlbumsArtistsAndSongs()
    {
        TScriptedResponder responder;
        TInsert insert(DB.get());
        const auto first = AddAlbum({100, 200}, 0);
        auto other = TKorvanderArtist::CreateNew(DB.get(), QStringLiteral("Other"));
        auto second = TKorvanderAlbum::CreateNew(DB.get(), QStringLiteral("Mixed"), QString(), QString(), 0, 0, 0);
        // This album mixes two artists, so that adding an artist can be told from adding an album:
        // each artist owns only one of its songs.
        second->BeginAddSong();
        const auto lone = second->AddSong(QStringLiteral("X"), 60, other.get(), 1);
        second->AddSong(QStringLiteral("Y"), 70, Artist.get(), 2);
        second->FinishAddSong();

        insert.Arrangement.AddMusic(lone.get());
        QCOMPARE(insert.Tape(), QStringLiteral("X||"));
        // X is this artist's only song and is on the tape already, hence the second X.
        insert.Arrangement.AddMusic(other.get());
        QCOMPARE(insert.Tape(), QStringLiteral("XX||"));
        // Brings A and B of the first album and Y of the mixed one, three entries on top of the
        // two X.
        insert.Arrangement.AddMusic(Artist.get());
        QCOMPARE(insert.Arrangement.SongCount(), qsizetype(5));
        QVERIFY(insert.Arrangement.HasMusic(first.get()));
        QVERIFY(insert.Arrangement.HasMusic(second.get()));
        // The arrangement's entries are its own objects, not the ones it was given.
        for (const TKorvanderSong* entry : insert.Arrangement.Songs())
            QVERIFY(entry != lone.get());
        // A null pointer is accepted and adds nothing.
        insert.Arrangement.AddMusic(nullptr);
        QCOMPARE(insert.Arrangement.SongCount(), qsizetype(5));
        QVERIFY(responder.Messages.isEmpty());
    }

    // Adding keeps copies, while removing goes by the database record an entry stands for, so that
    // one copy takes the others with it.
    void duplicatesAreKeptAndRemovedTogether()
    {
        TInsert insert(DB.get());
        const auto album = AddAlbum({100, 200}, 0);
        const auto other = AddAlbum({300}, 2);
        insert.Arrangement.AddMusic(album.get());
        insert.Arrangement.AddMusic(other.get());
        insert.Arrangement.AddMusic(album.get());
        QCOMPARE(insert.Tape(), QStringLiteral("ABCAB||"));
        QVERIFY(insert.Arrangement.HasMusic(album.get()));

        // Removing the song of one highlighted copy removes both copies.
        TKorvanderSong* secondB = insert.Side1.SongAt(4);
        // Called with one of the arrangement's own entries, which this very call takes off the
        // tape; secondB is not used again after it.
        insert.Arrangement.RemoveMusic(secondB);
        QCOMPARE(insert.Tape(), QStringLiteral("ACA||"));

        // The other album's C stays, since only entries standing for songs of the given album go.
        insert.Arrangement.RemoveMusic(album.get());
        QCOMPARE(insert.Tape(), QStringLiteral("C||"));
        QVERIFY(!insert.Arrangement.HasMusic(album.get()));
        QVERIFY(insert.Arrangement.HasMusic(other.get()));
        // Null is on no tape, and removing it in the next line changes nothing.
        QVERIFY(!insert.Arrangement.HasMusic(nullptr));
        insert.Arrangement.RemoveMusic(nullptr);
        QCOMPARE(insert.Tape(), QStringLiteral("C||"));
    }

    // A move names a list and a row, and the song is put before the entry shown there; the tape is
    // then split afresh, so songs may change sides without being moved themselves. With toEnd the
    // index is not used and the song goes behind the last one of that list.
    void moves_data()
    {
        QTest::addColumn<QList<int>>("times");
        QTest::addColumn<int>("tape");
        QTest::addColumn<bool>("toEnd");
        QTest::addColumn<int>("target"); // 1, 2 or 0 for the excess list
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("song");
        QTest::addColumn<QString>("after");
        const QList<int> five{1000, 1000, 1000, 1000, 1000};
        // Five songs of 1000 s on a 4000 s tape: AB|CD|E.
        QTest::newRow("side 2 song onto the first of side 1 starts the tape")
            << five << 4000 << false << 1 << 0 << QStringLiteral("D") << QStringLiteral("DA|BC|E");
        // Row 1 of side 2 is D. Taking A out first shifts the rest forward, but the target is
        // still the entry D and not its old position: B C A D E.
        QTest::newRow("onto an item of side 2, from before it")
            << five << 4000 << false << 2 << 1 << QStringLiteral("A") << QStringLiteral("BC|AD|E");
        // The only excess song is E, so B goes before it, giving A C D B E. B ends on side 2, as
        // the split decides the side and not the list it was dropped on.
        QTest::newRow("onto an item of the excess list")
            << five << 4000 << false << 0 << 0 << QStringLiteral("B") << QStringLiteral("AC|DB|E");
        // Dropping C on its own row must leave the order alone, although C is both the song moved
        // and the target.
        QTest::newRow("onto itself") << five << 4000 << false << 2 << 0 << QStringLiteral("C")
                                     << QStringLiteral("AB|CD|E");
        // A row past the end, even of side 1, means the end of the whole tape and not the end of
        // that side: B C D E A.
        QTest::newRow("index beyond the list") << five << 4000 << false << 1 << 99 << QStringLiteral("A")
                                               << QStringLiteral("BC|DE|A");
        QTest::newRow("below the excess list") << five << 4000 << true << 0 << -1 << QStringLiteral("A")
                                               << QStringLiteral("BC|DE|A");
        // A goes behind D, the last song of side 2, and so before E, not to the very end of the
        // tape.
        QTest::newRow("below side 2") << five << 4000 << true << 2 << -1 << QStringLiteral("A")
                                      << QStringLiteral("BC|DA|E");
        // E goes behind B, where side 1 is already full with 2000 s, and so becomes the first song
        // of side 2 and pushes D out into the excess.
        QTest::newRow("below side 1, no room there")
            << five << 4000 << true << 1 << -1 << QStringLiteral("E") << QStringLiteral("AB|EC|D");
        // A 1000, B 1000, C 2500, D 500 on a 6000 s tape: AB|CD|.
        QTest::newRow("below side 1 with room: last of side 1")
            << QList<int>{1000, 1000, 2500, 500} << 6000 << true << 1 << -1 << QStringLiteral("D")
            << QStringLiteral("ABD|C|");
        // A is already on side 1 and goes behind its last song B. The order B A C D still splits
        // after 2000 s, because C would make 4500 of the 3000 s allowed.
        QTest::newRow("below side 1, from side 1")
            << QList<int>{1000, 1000, 2500, 500} << 6000 << true << 1 << -1 << QStringLiteral("A")
            << QStringLiteral("BA|CD|");
    }
    void moves()
    {
        QFETCH(QList<int>, times);
        QFETCH(int, tape);
        QFETCH(bool, toEnd);
        QFETCH(int, target);
        QFETCH(int, index);
        QFETCH(QString, song);
        QFETCH(QString, after);
        TInsert insert(DB.get(), qint16(tape));
        const auto album = AddAlbum(times);
        insert.Arrangement.AddMusic(album.get());
        TCassetteList* list = target == 1 ? &insert.Side1 : target == 2 ? &insert.Side2 : &insert.Excess;
        // Looked up before the move so that the last check can tell that the same object is still
        // there, and not a copy of it with the same title.
        TKorvanderSong* entry = insert.Entry(song);
        QVERIFY(entry);
        if (toEnd)
            insert.Arrangement.MoveSongToEnd(list, entry);
        else
            insert.Arrangement.MoveSong(list, index, entry);
        QCOMPARE(insert.Tape(), after);
        // Moving never creates or destroys entries.
        QCOMPARE(insert.Entry(song), entry);
    }

    void movingAStrangerChangesNothing()
    {
        TInsert insert(DB.get(), 4000);
        const auto album = AddAlbum({1000, 1000, 1000});
        insert.Arrangement.AddMusic(album.get());
        // These stand for the same records as the entries do but are different objects, and a move
        // goes by the object.
        const TOwnerList<TKorvanderSong> strangers = album->GetSongs();
        // Created once the tape is filled; a refused move must not even redistribute.
        QSignalSpy redistributed(&insert.Arrangement, &TSongArrangement::Redistributed);
        insert.Arrangement.MoveSong(&insert.Side1, 0, strangers[2]);
        insert.Arrangement.MoveSongToEnd(&insert.Side2, nullptr);
        QCOMPARE(insert.Tape(), QStringLiteral("AB|C|"));
        QCOMPARE(redistributed.count(), 0);
    }

    // Without an excess list the songs that do not fit are shown nowhere, yet kept.
    void withoutExcessList()
    {
        // Each side holds 1000 s, exactly one of the songs below.
        TInsert insert(DB.get(), 2000);
        insert.Arrangement.SetExcessSongs(nullptr);
        const auto album = AddAlbum({1000, 1000, 1000});
        insert.Arrangement.AddMusic(album.get());
        QCOMPARE(Word(insert.Side1) + QLatin1Char('|') + Word(insert.Side2), QStringLiteral("A|B"));
        QCOMPARE(Word(insert.Arrangement.SongsOnSide(TSongArrangement::Excess)), QStringLiteral("C"));
        // Once taken away with a null pointer, the list is no longer written to.
        QCOMPARE(insert.Excess.Count(), 0);
        // C is in no list on screen, yet can be found and moved like the others. It comes first, A
        // moves on to side 2, and B becomes the song not shown.
        insert.Arrangement.MoveSong(&insert.Side1, 0, insert.Entry(QStringLiteral("C")));
        QCOMPARE(Word(insert.Side1) + QLatin1Char('|') + Word(insert.Side2), QStringLiteral("C|A"));
    }

    // The adjustment is accepted from -9 to 9; a value outside is ignored and the one before
    // stays, rather than being cut to the limit.
    void settingsOfTheTape_data()
    {
        QTest::addColumn<int>("tape");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("newDelta");
        QTest::addColumn<QString>("tapeWord");
        QTest::addColumn<int>("deltaAfter");
        // Three songs of 1000 s, then the adjustment is set to newDelta.
        QTest::newRow("longer tape") << 6000 << 0 << 0 << QStringLiteral("ABC||") << 0;
        QTest::newRow("shorter tape") << 2000 << 0 << 0 << QStringLiteral("A|B|C") << 0;
        // A side holds 2001 s. With the old adjustment of 1 two songs fill it exactly; with 9 they
        // need 2009, so each song gets a side or the excess.
        QTest::newRow("adjustment 9 accepted") << 4002 << 1 << 9 << QStringLiteral("A|B|C") << 9;
        // The word shows that 1 is still in force: 1000 + 1000 + 1 = 2001 fits, while 10 would
        // not.
        QTest::newRow("adjustment 10 ignored") << 4002 << 1 << 10 << QStringLiteral("AB|C|") << 1;
        // Here two songs fit with -1 as well as with -10, so it is the value read back that shows
        // the refusal.
        QTest::newRow("adjustment -10 ignored") << 4002 << -1 << -10 << QStringLiteral("AB|C|") << -1;
        // The old adjustment of 1 needs 2001 of 2000 s and splits the pair; -9 brings it to 1991
        // and joins it again.
        QTest::newRow("adjustment -9 accepted") << 4000 << 1 << -9 << QStringLiteral("AB|C|") << -9;
    }
    void settingsOfTheTape()
    {
        QFETCH(int, tape);
        QFETCH(int, delta);
        QFETCH(int, newDelta);
        QFETCH(QString, tapeWord);
        QFETCH(int, deltaAfter);
        TInsert insert(DB.get(), 5400, delta);
        const auto album = AddAlbum({1000, 1000, 1000});
        insert.Arrangement.AddMusic(album.get());
        // The songs are already on the tape when both settings change, so this also checks that
        // each setter splits them anew.
        insert.Arrangement.SetTapeLength(qint16(tape));
        insert.Arrangement.SetPerSongDelta(newDelta);
        QCOMPARE(insert.Tape(), tapeWord);
        QCOMPARE(int(insert.Arrangement.PerSongDelta()), deltaAfter);
        QCOMPARE(int(insert.Arrangement.TapeLength()), tape);
    }

    void setterRedistributes()
    {
        TInsert insert(DB.get(), 5400);
        QSignalSpy redistributed(&insert.Arrangement, &TSongArrangement::Redistributed);
        insert.Arrangement.SetTapeLength(5400); // even when the length does not change
        QCOMPARE(redistributed.count(), 1);
        insert.Arrangement.SetPerSongDelta(0); // not when the adjustment does not change
        QCOMPARE(redistributed.count(), 1);
        // A different value within the range, so this one does redistribute.
        insert.Arrangement.SetPerSongDelta(3);
        QCOMPARE(redistributed.count(), 2);
    }

    // Entries stand for database records. They must go when those records are replaced by a load
    // or a new database, and must survive every other notice sent here.
    void clearsOnNewOrLoadedDatabaseOnly()
    {
        TInsert insert(DB.get());
        const auto album = AddAlbum({100, 200});
        insert.Arrangement.AddMusic(album.get());
        // The events are only announced, with no record changed, so a lost song can come from
        // nothing but the arrangement's reaction to the event.
        for (const TKorvanderDBEvent event : {deSaved, deFieldsChanged, deAlbumChanging, deAlbumChanged,
                                              deEditingChanged, deAlbumDeleted, deRecordsAdded, deSortChanged,
                                              deSongMarkChanged}) {
            DB->Notify(event);
            QCOMPARE(insert.Arrangement.SongCount(), qsizetype(2));
        }

        // A database saved and loaded back: the entries of the old one go.
        DB->SetFileName(Config.filePath(QStringLiteral("tape.mus")));
        // Saving first gives LoadDB() a file to read under the name just set.
        QVERIFY2(DB->SaveDB(), qPrintable(DB->GetErrorText()));
        QVERIFY2(DB->LoadDB(), qPrintable(DB->GetErrorText()));
        QCOMPARE(insert.Arrangement.SongCount(), qsizetype(0));
        QCOMPARE(insert.Tape(), QStringLiteral("||"));

        // The album made before the load belongs to the replaced records, so it is fetched anew
        // from the database.
        TOwnerList<TKorvanderAlbum> albums = DB->GetAllAlbums();
        QCOMPARE(albums.Count(), qsizetype(1));
        insert.Arrangement.AddMusic(albums[0]);
        QCOMPARE(insert.Tape(), QStringLiteral("AB||"));
        DB->NewDatabase();
        QCOMPARE(insert.Tape(), QStringLiteral("||"));
        // The labels have to follow the emptied lists and not keep the old time.
        QCOMPARE(insert.Length1.text(), QStringLiteral("0:00"));
    }

    // A merge frees the records of the database that was open and adds its albums again;
    // the tape keeps its songs, now standing for the new records.
    void keepsItsSongsThroughAMerge()
    {
        // The other file holds an album of the same title with other songs.
        {
            // Makes X and Y, as 23 letters after A is X, in an album titled "Album 1". The block
            // lets go of the album before NewDatabase() replaces its records.
            auto same = AddAlbum({30, 40}, 23);
            DB->SetFileName(Config.filePath(QStringLiteral("other.mus")));
            QVERIFY2(DB->SaveDB(), qPrintable(DB->GetErrorText()));
        }
        // Starts the database that the other file is merged into. The TInsert is made only
        // afterwards, so this does not clear its tape.
        DB->NewDatabase();
        Artist = TKorvanderArtist::CreateNew(DB.get(), QStringLiteral("The Band"));
        AlbumNumber = 0;
        TInsert insert(DB.get(), 600);
        const auto first = AddAlbum({100, 200, 50});
        const auto second = AddAlbum({60, 60}, 3);
        insert.Arrangement.AddMusic(first.get());
        insert.Arrangement.AddMusic(second.get());
        // Both albums are by this artist, so its five songs come a second time and the tape holds
        // two copies of each.
        insert.Arrangement.AddMusic(Artist.get());
        const QString before = insert.Tape();
        QCOMPARE(insert.Arrangement.SongCount(), qsizetype(10));
        QVERIFY2(DB->MergeDB(Config.filePath(QStringLiteral("other.mus"))), qPrintable(DB->GetErrorText()));
        QCOMPARE(insert.Tape(), before);
        // Side 1 is A and B, 100 + 200 s. That the times are still right shows they are read from
        // live records.
        QCOMPARE(insert.Length1.text(), TimeToText(300));

        QSet<quint32> handles;
        for (const TKorvanderSong* song : DB->GetAllSongs())
            handles.insert(song->Handle());
        // Five songs from the open database and two from the file: albums of the same title have
        // not swallowed each other's songs.
        QCOMPARE(handles.size(), 7);
        for (const TKorvanderSong* entry : insert.Arrangement.Songs())
            QVERIFY(handles.contains(entry->Handle()));
        // Copies of one song still stand for the same record, and go together.
        TOwnerList<TKorvanderAlbum> albums = DB->GetAllAlbums();
        // The album objects from before the merge stood for records now freed, so "Album 2" with D
        // and E is looked up by title among the new ones.
        TKorvanderAlbum* copied = nullptr;
        for (TKorvanderAlbum* album : albums) {
            if (album->GetTitle() == QStringLiteral("Album 2"))
                copied = album;
        }
        QVERIFY(copied);
        QVERIFY(insert.Arrangement.HasMusic(copied));
        insert.Arrangement.RemoveMusic(copied);
        // Both copies of D and E are gone and A B C A B C is split again: A and B fill 300 s, C
        // and A take 150, and B would make that 350.
        QCOMPARE(insert.Tape(), QStringLiteral("AB|CA|BC"));
        // Further changes work on the new records.
        insert.Arrangement.SetTapeLength(5400);
        // All six songs need 700 s and fit on one side of 2700 s.
        QCOMPARE(insert.Tape(), QStringLiteral("ABCABC||"));
    }

    // A tape's songs go in as the tape has them: a song the database does not hold stays in
    // its place as a placeholder that counts with the tape's time, and every song keeps the
    // source the tape gave it, also through a merge that replaces every record.
    void tapeSongsKeepTheirPlaceTimeAndSource()
    {
        {
            // The file to be merged also has a song titled X, of 30 s, so the merge would show if
            // the placeholder X were taken for it.
            auto other = AddAlbum({30}, 23);
            DB->SetFileName(Config.filePath(QStringLiteral("other-for-tape.mus")));
            QVERIFY2(DB->SaveDB(), qPrintable(DB->GetErrorText()));
        }
        DB->NewDatabase();
        Artist = TKorvanderArtist::CreateNew(DB.get(), QStringLiteral("The Band"));
        AlbumNumber = 0;
        TInsert insert(DB.get(), 600);
        const auto album = AddAlbum({100, 200, 50});
        // Gives the handles by which the tape names the songs it shares with the database.
        const TOwnerList<TKorvanderSong> songs = album->GetSongs();
        const TAudioSource a{QStringLiteral("/music/a.flac"), 0, -1};
        const TAudioSource x{QStringLiteral("/music/x.flac"), 1000, 151000};
        const TTapeSong gone{QStringLiteral("Gone"), QString(), QStringLiteral("X"), 4, 150, x};
        // The first song has a handle and a source of its own. The second has handle 0 and a
        // reason, and becomes the placeholder. The third has a handle but empty tape data, so its
        // title C and its 50 s can only come from the database record. B is left out on purpose.
        insert.Arrangement.SetTapeSongs(DB.get(), {{songs[0]->Handle(), {QStringLiteral("Album 1"), QString(), QStringLiteral("A"), 1, 100, a}, {}},
                                                   {0, gone, QStringLiteral("there is no album of that title")},
                                                   {songs[2]->Handle(), {}, {}}});
        // 100 + 150 + 50 fill side 1 to its 300 seconds: the placeholder counts.
        QCOMPARE(insert.Tape(), QStringLiteral("AXC||"));
        QCOMPARE(insert.Length1.text(), TimeToText(300));
        TKorvanderSong* placeholder = insert.Entry(QStringLiteral("X"));
        // Of() tells a placeholder from an entry that stands for a record: it gives the missing
        // song, from which the reason can be read.
        QVERIFY(TMissingSong::Of(placeholder));
        QCOMPARE(TMissingSong::Of(placeholder)->Reason(), QStringLiteral("there is no album of that title"));
        QCOMPARE(TSongArrangement::TimeOf(placeholder), qint16(150));
        QCOMPARE(insert.Arrangement.TapeSource(insert.Entry(QStringLiteral("A"))), a);
        QCOMPARE(insert.Arrangement.TapeSource(placeholder), x);
        // The tape gave no source for C, and the arrangement does not make one up.
        QVERIFY(insert.Arrangement.TapeSource(insert.Entry(QStringLiteral("C"))).IsEmpty());
        // Nothing of the database's stands for it, and it stands for nothing of the database's.
        QVERIFY(insert.Arrangement.HasMusic(album.get()));
        // A placeholder is found by its own entry, without a database record behind it.
        QVERIFY(insert.Arrangement.HasMusic(placeholder));

        QVERIFY2(DB->MergeDB(Config.filePath(QStringLiteral("other-for-tape.mus"))), qPrintable(DB->GetErrorText()));
        QCOMPARE(insert.Tape(), QStringLiteral("AXC||"));
        // A stands for a new record after the merge, so this source must have been carried over
        // from the old entry.
        QCOMPARE(insert.Arrangement.TapeSource(insert.Entry(QStringLiteral("A"))), a);
        // The placeholder has no record to be replaced, so the very same object stays, and the
        // pointer can be used further on.
        QCOMPARE(insert.Entry(QStringLiteral("X")), placeholder);

        // Dropped again, it is added as another placeholder (side 1 is full, so on side 2).
        insert.Arrangement.AddMusic(placeholder);
        QCOMPARE(insert.Tape(), QStringLiteral("AXC|X|"));
        QCOMPARE(insert.Length2.text(), TimeToText(150));
        // The order afterwards is not checked, only that both placeholders survive the search with
        // the two real songs.
        insert.Arrangement.Optimize();
        QCOMPARE(insert.Arrangement.SongCount(), qsizetype(4));
        // Removing it takes its copy along, and nothing else.
        insert.Arrangement.RemoveMusic(insert.Entry(QStringLiteral("X")));
        // The two X are gone out of four; A and C stay.
        QCOMPARE(insert.Arrangement.SongCount(), qsizetype(2));
        QVERIFY(!insert.Entry(QStringLiteral("X")));
        QVERIFY(insert.Entry(QStringLiteral("A")) && insert.Entry(QStringLiteral("C")));
    }

    // The main window takes an album's songs off the tape before deleting it; should they
    // still be there, they go with their records instead of being asked for them later.
    void songsOfADeletedAlbumGo()
    {
        // The tape becomes A B C A B, with C between the copies of the other album, so that the
        // deletion has to close a gap in the middle.
        TInsert insert(DB.get());
        const auto kept = AddAlbum({100, 200});
        const auto gone = AddAlbum({50}, 2);
        insert.Arrangement.AddMusic(kept.get());
        insert.Arrangement.AddMusic(gone.get());
        insert.Arrangement.AddMusic(kept.get());
        DB->DeleteAlbum(gone.get());
        QCOMPARE(insert.Tape(), QStringLiteral("ABAB||"));
    }

    void otherDatabaseIsNotHeard()
    {
        TInsert insert(DB.get());
        const auto album = AddAlbum({100});
        insert.Arrangement.AddMusic(album.get());
        // No SetDataSource() and no lists: songs can still be added, but the database's notices do
        // not reach it.
        TSongArrangement unbound;
        unbound.AddMusic(album.get());
        DB->NewDatabase();
        QCOMPARE(insert.Arrangement.SongCount(), qsizetype(0));
        // Only the count is asked for, because the record behind this entry went with the old
        // database contents.
        QCOMPARE(unbound.SongCount(), qsizetype(1));
    }

    // A side holds 300 s. The search tries songs in order and takes the first set that fills side
    // 1 exactly: A leaves 100, B is too long, C fits. B and D remain for side 2 with 200 s.
    void optimizeReordersAndRedistributes()
    {
        TInsert insert(DB.get(), 600);
        const auto album = AddAlbum({200, 150, 100, 50});
        insert.Arrangement.AddMusic(album.get());
        QCOMPARE(insert.Tape(), QStringLiteral("A|BCD|"));
        QSignalSpy redistributed(&insert.Arrangement, &TSongArrangement::Redistributed);
        insert.Arrangement.Optimize();
        // The search may try many orders, but the lists are filled once, with the result.
        QCOMPARE(redistributed.count(), 1);
        QCOMPARE(insert.Tape(), QStringLiteral("AC|BD|"));
        QCOMPARE(insert.Length1.text(), QStringLiteral("5:00"));
        QCOMPARE(insert.Length2.text(), QStringLiteral("3:20"));
        // No waiting cursor may be left behind when the search ends.
        QVERIFY(!QApplication::overrideCursor());

        insert.Arrangement.SetPerSongDelta(5);
        insert.Arrangement.Optimize(); // no exact fill now: the order stays
        // With 5 s between songs an exact 300 is impossible, as the times are multiples of 50 and
        // 295, 290 or 285 would be needed. The order A C B D from the first run is kept and only
        // split anew: A and C need 305, C and B take 255, and D would make 310.
        QCOMPARE(insert.Tape(), QStringLiteral("A|CB|D"));
    }

    void optimizeRetriesWithShuffles()
    {
        // The first exact fill of side 1 in this order (50+150+100) leaves 200 and 250,
        // which cannot fill side 2; a shuffle finds another fill that leaves one that can.
        TInsert insert(DB.get(), 600);
        // A fixed seed makes the shuffles, and so the result, the same in every run.
        QRandomGenerator generator(99);
        insert.Arrangement.SetRandomGenerator(&generator);
        const auto album = AddAlbum({50, 200, 150, 250, 100});
        insert.Arrangement.AddMusic(album.get());
        insert.Arrangement.Optimize();
        // Only the totals are checked, because two splits are right: 50 + 250 against 200 + 100,
        // either way round.
        QCOMPARE(insert.Arrangement.Side1Time(), qint64(300));
        QCOMPARE(insert.Arrangement.Side2Time(), qint64(300));
        QCOMPARE(insert.Arrangement.SongCount(), qsizetype(5));
        QCOMPARE(insert.Excess.Count(), 1); // one 150 left over
    }

    // 200 songs of even length cannot fill an odd side: the search gives up (at once,
    // not after trying every choice) and leaves the order alone.
    void optimizeWithoutExactFillKeepsTheOrder()
    {
        // Half the tape is 3601 s, an odd number. The times below run over the even values from
        // 180 to 298, so no sum of them can reach it.
        TInsert insert(DB.get(), 7202);
        QList<int> times;
        for (int i = 0; i < 200; ++i)
            times.append(180 + 2 * (i * 37 % 60));
        const auto album = AddAlbum(times);
        insert.Arrangement.AddMusic(album.get());
        // Copies the pointers, so that the later comparison is about the same objects in the same
        // order and not only the same titles.
        const QList<TKorvanderSong*> before(insert.Arrangement.Songs().begin(), insert.Arrangement.Songs().end());
        const QString shown = insert.Tape();
        insert.Arrangement.Optimize();
        const QList<TKorvanderSong*> after(insert.Arrangement.Songs().begin(), insert.Arrangement.Songs().end());
        QCOMPARE(after, before);
        QCOMPARE(insert.Tape(), shown);
    }

    // Whatever the tape and the songs, optimize and randomize keep every entry and show the
    // true side totals, also beyond 16 bits.
    void optimizeOnExtremeTapes_data()
    {
        // Song times are count values around time, see the loop below. A tape of 0 or 1 s leaves
        // sides of 0 s, while 1000 songs of about 97 s add up to far more than 16 bits hold.
        QTest::addColumn<int>("tape");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("time");
        QTest::newRow("1000 songs, longest tape") << 32767 << 0 << 1000 << 97;
        QTest::newRow("1000 songs, most adjustment") << 32767 << 9 << 1000 << 61;
        QTest::newRow("1000 songs, least adjustment") << 32767 << -9 << 1000 << 13;
        QTest::newRow("no tape") << 0 << 0 << 250 << 100;
        QTest::newRow("one second of tape") << 1 << -9 << 250 << 1;
        QTest::newRow("longest songs") << 32767 << 0 << 150 << 32767;
    }
    void optimizeOnExtremeTapes()
    {
        QFETCH(int, tape);
        QFETCH(int, delta);
        QFETCH(int, count);
        QFETCH(int, time);
        TInsert insert(DB.get(), qint16(tape), delta);
        QList<int> times;
        // Makes times that differ slightly: 97 gives 97, 96, 95 and again 97. Where that would
        // fall below 1 the full time is used, since a song without a time would be refused and the
        // count would be wrong.
        for (int i = 0; i < count; ++i)
            times.append(time - i % 3 >= 1 ? time - i % 3 : time);
        const auto album = AddAlbum(times);
        insert.Arrangement.AddMusic(album.get());
        // The second round shuffles what the first one left, without filling the tape again.
        for (int round = 0; round < 2; ++round) {
            if (round == 0)
                insert.Arrangement.Optimize();
            else
                insert.Arrangement.Randomize();
            QCOMPARE(insert.Arrangement.SongCount(), qsizetype(count));
            // Together with the line above this shows that no song is dropped or listed twice,
            // even when the sides have no room.
            QCOMPARE(insert.Side1.Count() + insert.Side2.Count() + insert.Excess.Count(), count);
            // Worked out here from the lists in 64 bits, apart from the arrangement's own sums.
            // The first song of a side gets no adjustment: 60, 61 and 59 s with 9 make 198, not
            // 207.
            qint64 side1 = 0, side2 = 0;
            for (int i = 0; i < insert.Side1.Count(); ++i)
                side1 += insert.Side1.SongAt(i)->GetTime() + (i > 0 ? delta : 0);
            for (int i = 0; i < insert.Side2.Count(); ++i)
                side2 += insert.Side2.SongAt(i)->GetTime() + (i > 0 ? delta : 0);
            QCOMPARE(insert.Arrangement.Side1Time(), side1);
            QCOMPARE(insert.Arrangement.Side2Time(), side2);
            QCOMPARE(insert.Length1.text(), TimeToText(side1));
            QCOMPARE(insert.Length2.text(), TimeToText(side2));
            QVERIFY(!QApplication::overrideCursor());
        }
    }

    void randomizeShufflesTheSameEntries()
    {
        // All the songs need 550 s and fit on side 1, so that this list alone shows the whole
        // order.
        TInsert insert(DB.get(), 32767);
        // Fixed, so that the check for a changed order cannot fail by a shuffle that happens to
        // give back the old one in some runs.
        QRandomGenerator generator(5);
        insert.Arrangement.SetRandomGenerator(&generator);
        insert.Arrangement.Randomize(); // empty: nothing to do
        QCOMPARE(insert.Arrangement.SongCount(), qsizetype(0));

        const auto album = AddAlbum({10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
        insert.Arrangement.AddMusic(album.get());
        const QList<TKorvanderSong*> before(insert.Arrangement.Songs().begin(), insert.Arrangement.Songs().end());
        QSignalSpy redistributed(&insert.Arrangement, &TSongArrangement::Redistributed);
        insert.Arrangement.Randomize();
        QCOMPARE(redistributed.count(), 1);
        QList<TKorvanderSong*> after(insert.Arrangement.Songs().begin(), insert.Arrangement.Songs().end());
        QVERIFY(after != before);
        QCOMPARE(Word(insert.Side1), Word(after));
        // Sorting both lists by address removes the order and leaves the question whether the same
        // entries are there, none lost, copied or replaced.
        std::sort(after.begin(), after.end());
        QList<TKorvanderSong*> sorted = before;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(after, sorted);

        // One song has only one order; shuffling has to cope with it and leave it shown.
        TInsert single(DB.get());
        const auto one = AddAlbum({100});
        single.Arrangement.AddMusic(one.get());
        single.Arrangement.Randomize();
        QCOMPARE(single.Tape(), QStringLiteral("A||"));
    }

    // Stored text may be anything. A tape length that is negative, not a number or beyond 16 bits
    // gives 5400, while 0 is a valid length. An adjustment that is a 16-bit number is cut to -9 or
    // 9, unlike in SetPerSongDelta(), and other text gives 0: "25" becomes 9 but "70000" becomes
    // 0.
    void storedSettings_data()
    {
        QTest::addColumn<QString>("storedTape");
        QTest::addColumn<QString>("storedDelta");
        QTest::addColumn<int>("tape");
        QTest::addColumn<int>("delta");
        QTest::newRow("none stored") << QString() << QString() << 5400 << 0;
        QTest::newRow("plain values") << QStringLiteral("3600") << QStringLiteral("4") << 3600 << 4;
        QTest::newRow("negative tape, large adjustment") << QStringLiteral("-5") << QStringLiteral("25") << 5400 << 9;
        QTest::newRow("adjustment below range") << QStringLiteral("0") << QStringLiteral("-30") << 0 << -9;
        QTest::newRow("beyond 16 bits") << QStringLiteral("40000") << QStringLiteral("70000") << 5400 << 0;
        QTest::newRow("not numbers") << QStringLiteral("90:00") << QStringLiteral("x") << 5400 << 0;
    }
    void storedSettings()
    {
        QFETCH(QString, storedTape);
        QFETCH(QString, storedDelta);
        QFETCH(int, tape);
        QFETCH(int, delta);
        TKorvandIni ini;
        // The rows share one configuration, so what the row before wrote has to go first.
        ini.EraseSection(InsertSettings::CassetteSection());
        // A null string means the key is not written at all, which is how the first row tests the
        // defaults.
        if (!storedTape.isNull())
            QVERIFY(ini.WriteString(InsertSettings::CassetteSection(), InsertSettings::TapeLengthKey(), storedTape));
        if (!storedDelta.isNull())
            QVERIFY(ini.WriteString(InsertSettings::CassetteSection(), InsertSettings::PerSongDeltaKey(), storedDelta));
        QCOMPARE(int(TSongArrangement::ReadTapeLength(ini)), tape);
        QCOMPARE(int(TSongArrangement::ReadPerSongDelta(ini)), delta);

        // Reading and writing settings needs neither lists nor a database.
        TSongArrangement arrangement;
        arrangement.ReadSettings(ini);
        QCOMPARE(int(arrangement.TapeLength()), tape);
        QCOMPARE(int(arrangement.PerSongDelta()), delta);
        // Differs from the values in the rows, so the text found below can only come from
        // WriteSettings().
        arrangement.SetTapeLength(4321);
        arrangement.SetPerSongDelta(-3);
        arrangement.WriteSettings(ini);
        QCOMPARE(ini.ReadString(InsertSettings::CassetteSection(), InsertSettings::TapeLengthKey(), QString()),
                 QStringLiteral("4321"));
        QCOMPARE(ini.ReadString(InsertSettings::CassetteSection(), InsertSettings::PerSongDeltaKey(), QString()),
                 QStringLiteral("-3"));
    }
};

// The lists and labels are widgets and need an application object, which this macro creates before
// it runs the tests. The moc file is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(TSongArrangementTest)
#include "songarrangement_test.moc"
