// SPDX-License-Identifier: GPL-3.0-or-later
// The binding and the record objects over the real music database library.
#include "korvanderdb.h"

#include "exceptions.h"
#include "stubcontrol.h"
#include "testdatabase.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Keeps the list's own order, so comparing the result with a literal list checks the order as well
// as the contents. It takes any list that iterates over record pointers with a GetTitle(), which
// lets one helper serve albums, artists and songs.
QStringList Titles(const auto& list)
{
    QStringList titles;
    for (const auto* record : list)
        titles.append(record->GetTitle());
    return titles;
}

} // namespace

// Qt Test calls initTestCase once, then init, one test and cleanup in turn, repeating that round
// for each data row. So a test sees no records from another one and has to build its own, mostly
// through AddSample. The records are made on DB.get(), and as locals of the test they are gone
// before cleanup drops the database.
class TRecordsTest : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object and is declared before DB, so it is destroyed after it. The
    // directory serves both as the configuration directory and as the place for the saved file.
    QTemporaryDir Config;
    std::unique_ptr<TKorvanderDB> DB;

    // Owns the record objects, not the stored records: savedFileLoadsAgain throws the sample away
    // and still counts six songs.
    struct TSample {
        std::unique_ptr<TKorvanderArtist> Joni, Neil;
        std::unique_ptr<TKorvanderAlbum> Blue, Harvest;
    };

    // Blue: 3 songs by Joni Mitchell; Harvest: 2 by Neil Young and 1 by Joni Mitchell.
    TSample AddSample()
    {
        TSample s;
        s.Joni = TKorvanderArtist::CreateNew(DB.get(), QStringLiteral("Joni Mitchell"));
        s.Neil = TKorvanderArtist::CreateNew(DB.get(), QStringLiteral("Neil Young"));
        s.Blue = TKorvanderAlbum::CreateNew(DB.get(), QStringLiteral("Blue"), QString(), QString(), 3, 0, 0);
        s.Blue->BeginAddSong();
        // Added as tracks 2, 1, 3 on purpose, so that a list in track order can't come from the
        // order of adding.
        s.Blue->AddSong(QStringLiteral("California"), 231, s.Joni.get(), 2);
        s.Blue->AddSong(QStringLiteral("All I Want"), 214, s.Joni.get(), 1);
        s.Blue->AddSong(QStringLiteral("River"), 244, s.Joni.get(), 3);
        s.Blue->FinishAddSong();
        s.Harvest = TKorvanderAlbum::CreateNew(DB.get(), QStringLiteral("Harvest"), QString(), QString(), 0, 0, 0);
        s.Harvest->BeginAddSong();
        s.Harvest->AddSong(QStringLiteral("Heart of Gold"), 187, s.Neil.get(), 1);
        s.Harvest->AddSong(QStringLiteral("Old Man"), 203, s.Neil.get(), 2);
        // A song by Joni on the album otherwise by Neil gives one artist two albums and one album
        // two artists, which the album and song lists of the artists are checked against.
        s.Harvest->AddSong(QStringLiteral("Both Sides Now"), 198, s.Joni.get(), 3);
        s.Harvest->FinishAddSong();
        DB->ResequenceAlbums();
        DB->ResequenceArtists();
        DB->ResequenceSongs();
        return s;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Checked first, because a directory that could not be created has an empty path, which
        // would then go into the environment.
        QVERIFY(Config.isValid());
        // Set before init makes the first database.
        qputenv("KORVANDER_CONFIG_DIR", Config.path().toLocal8Bit());
        TKorvanderDB::SetLibraryPath(QString());
    }
    void init()
    {
        DB = NewTestDatabase();
    }
    void cleanup()
    {
        // Runs after a failed test too; the null check covers an init that gave no database.
        if (DB)
            DB->NewDatabase();
        DB.reset();
    }

    void emptyDatabaseGivesEmptyLists()
    {
        QCOMPARE(DB->GetAllAlbums().Count(), 0);
        QCOMPARE(DB->GetAllArtists().Count(), 0);
        QCOMPARE(DB->GetAllSongs().Count(), 0);
        QVERIFY(!DB->GetChanged());
    }

    void listsFollowTheLibrarysOrder()
    {
        TSample s = AddSample();
        // Adding records marks the database as changed, where a fresh one is not.
        QVERIFY(DB->GetChanged());
        QCOMPARE(Titles(DB->GetAllAlbums()), (QStringList{QStringLiteral("Blue"), QStringLiteral("Harvest")}));
        QCOMPARE(Titles(DB->GetAllArtists()),
                 (QStringList{QStringLiteral("Joni Mitchell"), QStringLiteral("Neil Young")}));
        QCOMPARE(Titles(DB->GetAllSongs()),
                 (QStringList{QStringLiteral("All I Want"), QStringLiteral("Both Sides Now"),
                              QStringLiteral("California"), QStringLiteral("Heart of Gold"),
                              QStringLiteral("Old Man"), QStringLiteral("River")}));
        // Track order, whatever order the songs were added in.
        QCOMPARE(Titles(s.Blue->GetSongs()), (QStringList{QStringLiteral("All I Want"), QStringLiteral("California"),
                                                          QStringLiteral("River")}));
        // An artist's albums are found through the songs: Harvest is listed here for its third
        // track alone.
        QCOMPARE(Titles(s.Joni->GetAlbums()), (QStringList{QStringLiteral("Blue"), QStringLiteral("Harvest")}));
        QCOMPARE(Titles(s.Neil->GetAlbums()), QStringList{QStringLiteral("Harvest")});
        QCOMPARE(Titles(s.Joni->GetSongs()),
                 (QStringList{QStringLiteral("All I Want"), QStringLiteral("Both Sides Now"),
                              QStringLiteral("California"), QStringLiteral("River")}));

        // Times run from 187 (Heart of Gold) to 244 (River). River is last by title as well, so it
        // is the first song that tells the two orders apart.
        DB->SetSortByTime(true);
        QCOMPARE(Titles(DB->GetAllSongs()).first(), QStringLiteral("Heart of Gold"));
        QCOMPARE(Titles(DB->GetAllSongs()).last(), QStringLiteral("River"));
        DB->SetSortByTime(false);
        QCOMPARE(Titles(DB->GetAllSongs()).first(), QStringLiteral("All I Want"));
    }

    void songsKnowTheirAlbumAndArtist()
    {
        TSample s = AddSample();
        const TOwnerList<TKorvanderSong> songs = s.Harvest->GetSongs();
        QCOMPARE(songs.Count(), 3);
        // Index 2 is track 3, as an album's songs come in track order.
        const TKorvanderSong* both = songs[2];
        QCOMPARE(both->GetTitle(), QStringLiteral("Both Sides Now"));
        QCOMPARE(both->GetTime(), qint16(198));
        // Handles are compared, not pointers, since two objects can stand for the same record.
        QCOMPARE(both->GetArtist()->Handle(), s.Joni->Handle());
        const TOwnerList<TKorvanderAlbum> albums = both->GetAlbums();
        QCOMPARE(albums.Count(), 1);
        QCOMPARE(albums.First()->Handle(), s.Harvest->Handle());
        // A song's own song list starts with the song itself.
        QCOMPARE(both->GetSongs().First()->Handle(), both->Handle());
    }

    void albumsOfMoreThan200SongsAreListedWhole_data()
    {
        QTest::addColumn<int>("count");
        // 200 and 201 lie on either side of the limit in the test's name.
        QTest::newRow("200") << 200;
        QTest::newRow("201") << 201;
        QTest::newRow("1500, over a chunk") << 1500;
    }
    void albumsOfMoreThan200SongsAreListedWhole()
    {
        QFETCH(int, count);
        auto artist = TKorvanderArtist::CreateNew(DB.get(), QStringLiteral("Various"));
        // Another album first, so the big one is not the whole database.
        auto other = TKorvanderAlbum::CreateNew(DB.get(), QStringLiteral("A Single"), QString(), QString(), 0, 0, 0);
        other->BeginAddSong();
        other->AddSong(QStringLiteral("B-side"), 100, artist.get(), 1);
        other->FinishAddSong();
        auto box = TKorvanderAlbum::CreateNew(DB.get(), QStringLiteral("Box Set"), QString(), QString(), 0, 0, 0);
        box->BeginAddSong();
        // Counts down, so the tracks go in backwards and the first and last titles checked below
        // depend on sorting. Four-digit padding makes title order and track order agree: "Track
        // 0002" comes before "Track 0010".
        for (int track = count; track >= 1; --track)
            box->AddSong(QStringLiteral("Track %1").arg(track, 4, 10, QLatin1Char('0')), 60, artist.get(),
                         static_cast<qint16>(track));
        box->FinishAddSong();
        DB->ResequenceSongs();
        const TOwnerList<TKorvanderSong> songs = box->GetSongs();
        QCOMPARE(songs.Count(), qsizetype(count));
        QCOMPARE(songs.First()->GetTitle(), QStringLiteral("Track 0001"));
        QCOMPARE(songs.Last()->GetTitle(), QStringLiteral("Track %1").arg(count, 4, 10, QLatin1Char('0')));
        // One more than the box holds, for the B-side on the other album: 201, 202 and 1501 in the
        // three rows.
        QCOMPARE(artist->GetSongs().Count(), qsizetype(count + 1));
    }

    void addingAnArtistAgainFindsIt()
    {
        TSample s = AddSample();
        // Created after the sample, so that only the events of the second CreateNew are recorded.
        TEventRecorder recorder(DB.get());
        auto again = TKorvanderArtist::CreateNew(DB.get(), QStringLiteral("JONI mitchell"));
        QCOMPARE(again->Handle(), s.Joni->Handle());
        // The event comes even though no artist is added and the count stays at 2.
        QCOMPARE(recorder.Events, QList<int>{deRecordsAdded});
        QCOMPARE(DB->GetAllArtists().Count(), 2);
        // The older object shows the new spelling, though the call was made through another one.
        QCOMPARE(s.Joni->GetTitle(), QStringLiteral("JONI mitchell"));
    }

    void choiceValuesComeBackAsItemIndexes_data()
    {
        QTest::addColumn<qint16>("media");
        QTest::addColumn<qint16>("choice");
        // Stored values count from 1, with 0 for no choice, while item indexes count from 0. So 0
        // comes back as -1, 1 as 0, and 6 as 5.
        QTest::newRow("nothing chosen") << qint16(0) << qint16(0);
        QTest::newRow("first items") << qint16(1) << qint16(1);
        QTest::newRow("later items") << qint16(6) << qint16(3);
    }
    void choiceValuesComeBackAsItemIndexes()
    {
        QFETCH(qint16, media);
        QFETCH(qint16, choice);
        // A choice field is in use only with a first item.
        DB->SetUserChoiceFieldItem(1, 0, QStringLiteral("Normal"));
        DB->SetUserChoiceFieldInfo(1, QStringLiteral("Quality"), 3);
        auto album = TKorvanderAlbum::CreateNew(DB.get(), QStringLiteral("Hejira"), QString(), QString(), media,
                                                choice, 0);
        // The cast is needed because media - 1 is an int, and QCOMPARE wants both sides of one
        // type.
        QCOMPARE(album->GetFieldItemIndex(2), qint16(media - 1));
        QCOMPARE(album->GetFieldItemIndex(3), qint16(choice - 1));
    }

    void userFieldsRoundTrip()
    {
        TEventRecorder recorder(DB.get());
        DB->SetUserTextFieldInfo(2, QStringLiteral("Aufnahme für Kassette"), true);
        DB->SetUserChoiceFieldItem(1, 0, QStringLiteral("Chrome – Type II"));
        DB->SetUserChoiceFieldInfo(1, QStringLiteral("Quality"), 2);
        bool inUse = false;
        // The name has 21 characters and comes back with 20, the ü counting as one.
        QCOMPARE(DB->GetUserTextFieldInfo(2, &inUse), QStringLiteral("Aufnahme für Kassett"));
        QVERIFY(inUse);
        qint16 items = 0;
        QCOMPARE(DB->GetUserChoiceFieldInfo(1, &items), QStringLiteral("Quality"));
        QCOMPARE(items, qint16(2));
        // Cut from 16 characters to 14, which leaves the space after "Type" at the end.
        QCOMPARE(DB->GetUserChoiceFieldItem(1, 0), QStringLiteral("Chrome – Type "));
        // One event for each of the three setters, none for the getters.
        QCOMPARE(recorder.Events, (QList<int>{deFieldsChanged, deFieldsChanged, deFieldsChanged}));
        auto album = TKorvanderAlbum::CreateNew(DB.get(), QStringLiteral("Court and Spark"), QString(),
                                                QStringLiteral("C90, Dolby B"), 0, 0, 0);
        // Choice field 1, then text field 2.
        QCOMPARE(album->GetFieldText(4), QStringLiteral("C90, Dolby B"));
    }

    void textsCrossAsWindows1252()
    {
        // The dash and the euro sign are in Windows-1252 but not in Latin-1, so a Latin-1
        // conversion would lose them.
        auto album = TKorvanderAlbum::CreateNew(DB.get(), QStringLiteral("Motörhead – Ace of Spades €"), QString(),
                                                QString(), 0, 0, 0);
        QCOMPARE(album->GetTitle(), QStringLiteral("Motörhead – Ace of Spades €"));
        // Other scripts are stored in Latin letters, at every way in: records, user fields.
        auto artist = TKorvanderArtist::CreateNew(DB.get(), QStringLiteral("坂本龍一"));
        QCOMPARE(artist->GetTitle(), QStringLiteral("ban ben long yi"));
        album->BeginAddSong();
        const auto song = album->AddSong(QStringLiteral("Катюша"), 180, artist.get(), 1);
        album->FinishAddSong();
        QCOMPARE(song->GetTitle(), QStringLiteral("Katju\u0161a"));
        // These 14 characters would fit as they are, but each Щ becomes three letters, making 20.
        // Cutting before the transliteration would therefore give a different result.
        DB->SetUserChoiceFieldItem(1, 0, QStringLiteral("Щука Щука Щука"));
        DB->SetUserChoiceFieldInfo(1, QStringLiteral("Ελληνικά"), 1);
        QCOMPARE(DB->GetUserChoiceFieldInfo(1), QStringLiteral("Ellenik\u00e1"));
        // Cut to the item's 14 characters after the transliteration.
        QCOMPARE(DB->GetUserChoiceFieldItem(1, 0), QStringLiteral("\u0160chuka \u0160chuka "));
    }

    void usedOnTapeMarks()
    {
        TSample s = AddSample();
        const TOwnerList<TKorvanderSong> songs = s.Blue->GetSongs();
        TKorvanderSong* river = songs.Last();
        TEventRecorder recorder(DB.get());
        QVERIFY(!river->GetUsedOnTape());
        river->SetUsedOnTape(true);
        // Setting the mark to the value it already has still sends an event, hence three events
        // for three calls.
        river->SetUsedOnTape(true);
        QVERIFY(river->GetUsedOnTape());
        QVERIFY(!songs.First()->GetUsedOnTape());
        river->SetUsedOnTape(false);
        QVERIFY(!river->GetUsedOnTape());
        QCOMPARE(recorder.Events, (QList<int>{deSongMarkChanged, deSongMarkChanged, deSongMarkChanged}));
    }

    void deletingTheCurrentAlbum()
    {
        TSample s = AddSample();
        const TOwnerList<TKorvanderAlbum> albums = DB->GetAllAlbums();
        // Blue is made current through the list's object but deleted through the sample's, so the
        // database has to recognise the album by its record.
        DB->SetCurrentAlbum(albums.First());
        DB->SetEditing(true);
        DB->DeleteAlbum(s.Blue.get());
        QCOMPARE(DB->CurrentAlbum(), nullptr);
        QVERIFY(!DB->Editing());
        QCOMPARE(Titles(DB->GetAllAlbums()), QStringList{QStringLiteral("Harvest")});
        // The three songs on Blue go with it; of the six, those on Harvest stay, including the one
        // by Joni.
        QCOMPARE(DB->GetAllSongs().Count(), 3);
    }

    void savedFileLoadsAgain()
    {
        AddSample();
        // The umlaut also takes a non-ASCII file name through saving and loading.
        const QString path = Config.filePath(QStringLiteral("Bänder.mus"));
        DB->SetFileName(path);
        TEventRecorder recorder(DB.get());
        QVERIFY2(DB->SaveDB(), qPrintable(DB->GetErrorText()));
        QVERIFY(!DB->GetChanged());
        DB->NewDatabase();
        QCOMPARE(DB->GetAllAlbums().Count(), 0);
        DB->SetFileName(path);
        QVERIFY2(DB->LoadDB(), qPrintable(DB->GetErrorText()));
        // Saving, clearing and loading send one event each, in this order; naming the file again
        // in between sends none.
        QCOMPARE(recorder.Events, (QList<int>{deSaved, deCleared, deLoaded}));
        QCOMPARE(Titles(DB->GetAllAlbums()), (QStringList{QStringLiteral("Blue"), QStringLiteral("Harvest")}));
        QCOMPARE(DB->GetAllSongs().Count(), 6);
    }

    void failedLoadReportsTheLibrarysText()
    {
        // No test creates this file, so loading has to fail.
        DB->SetFileName(Config.filePath(QStringLiteral("missing.mus")));
        TEventRecorder recorder(DB.get());
        QVERIFY(!DB->LoadDB());
        QVERIFY(!DB->GetErrorText().isEmpty());
        // A failed load sends neither deCleared nor deLoaded; the caller learns of it from the
        // return value and the error text.
        QCOMPARE(recorder.Events, QList<int>());
    }
};

// Supplies main(). The .moc include after it is needed because a class with Q_OBJECT is defined in
// this .cpp file and not in a header.
QTEST_MAIN(TRecordsTest)
#include "korvanderrecord_test.moc"
