// SPDX-License-Identifier: GPL-3.0-or-later
#include "korvanderdb.h"

#include "exceptions.h"
#include "stubcontrol.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

class TKorvanderDBTest : public QObject {
    Q_OBJECT

private:
    // Builds a component on the stub library and leaves the control in Stub. The path has to be
    // set before the component is made, because its constructor already loads the library and
    // looks up exports. The control is reset last, so that a test starts with an empty call log.
    // The caller owns the component, which is gone before cleanup() drops the control.
    std::unique_ptr<TKorvanderDB> MakeStubDB()
    {
        TKorvanderDB::SetLibraryPath(StubLibraryPath("korvlib_stub"));
        auto db = std::make_unique<TKorvanderDB>();
        db->SetName(QStringLiteral("KorvanderDB1"));
        Stub = std::make_unique<TStubControl>(StubLibraryPath("korvlib_stub"));
        Stub->Reset();
        return db;
    }

    // Lives as long as the test object. It serves as the configuration folder and as a place for
    // file names used in the tests.
    QTemporaryDir Config;
    // Empty until MakeStubDB() fills it, and emptied again by cleanup(). Tests that do not call
    // MakeStubDB() must not use it.
    std::unique_ptr<TStubControl> Stub;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(Config.isValid());
        // Set once before any component exists, so that the tests work with a temporary folder as
        // their configuration directory.
        qputenv("KORVANDER_CONFIG_DIR", Config.path().toLocal8Bit());
    }

    // Runs after every test function and every data row, also after a failed one. Without the
    // reset of the path, libraryIsFoundBesideTheProgram() would find the path of an earlier test
    // still set.
    void cleanup()
    {
        Stub.reset();
        TKorvanderDB::SetLibraryPath(QString());
    }

    void missingLibraryIsReported()
    {
        // The folder "nowhere" is not created under the temporary directory, so the load must fail
        // and the constructor must throw.
        TKorvanderDB::SetLibraryPath(Config.filePath(QStringLiteral("nowhere/libkorvlib.so")));
        try {
            TKorvanderDB db;
            QFAIL("a component without its library was created");
        } catch (const EMissingMethod& e) {
            QCOMPARE(e.Message(), QStringLiteral("Could not find Korvlib.dll.  Please check that it is in the "
                                                 "current directory or in the path."));
        }
    }

    // The second column names the export the message has to report, which is the first missing one
    // in the order of the component's table, not simply any missing one.
    void firstMissingExportIsReported_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("missing");
        QTest::newRow("two missing, the earlier in table order named") << QStringLiteral("korvlib_missing")
                                                                        << QStringLiteral("GETSONGCOUNT");
        QTest::newRow("only the last one missing") << QStringLiteral("korvlib_missing_last")
                                                   << QStringLiteral("BAGET");
    }
    void firstMissingExportIsReported()
    {
        QFETCH(QString, library);
        QFETCH(QString, missing);
        // The temporary byte array lives until the end of the full statement, so the pointer from
        // constData() is still valid during the call.
        TKorvanderDB::SetLibraryPath(StubLibraryPath(library.toLatin1().constData()));
        try {
            TKorvanderDB db;
            QFAIL("a component with a missing function was created");
        } catch (const EMissingMethod& e) {
            QCOMPARE(e.Message(), QStringLiteral("Korvlib.dll is missing the ") + missing
                                      + QStringLiteral(" function.  You may need a newer version of the DLL."));
        }
        // The failed component let go of its library.
        QVERIFY(!TStubControl(StubLibraryPath(library.toLatin1().constData())).IsLoaded());
    }

    void libraryIsFoundBesideTheProgram()
    {
        // Without a path the program's own folder is searched first; the build puts the
        // real library there. It may still lack exports while it is being written, but it
        // must be found.
        QVERIFY(TKorvanderDB::LibraryPath().isEmpty());
        // Both outcomes are accepted: the component is created, or it complains about a missing
        // export. The message for a library that was not found begins differently and fails the
        // check.
        try {
            TKorvanderDB db;
        } catch (const EMissingMethod& e) {
            QVERIFY2(e.Message().startsWith(QStringLiteral("Korvlib.dll is missing the ")),
                     qPrintable(e.Message()));
        }
    }

    // Each row says whether a copy lies beside the program, what the loader's search path holds
    // and which copy must win. The path is given as a keyword because the real folders only exist
    // once the test runs.
    void libraryIsSearchedSafely_data()
    {
        QTest::addColumn<bool>("besideProgram");
        // "cwd", "other", "cwd+other", "sub", "./sub", "cwd-absolute", "private" (none, the
        // library in the install's folder) or empty
        QTest::addColumn<QString>("libraryPath");
        QTest::addColumn<QString>("expected"); // "program", "other", "private" or "none"
        QTest::newRow("beside the program") << true << QString() << QStringLiteral("program");
        QTest::newRow("beside the program wins over the path") << true << QStringLiteral("other")
                                                                << QStringLiteral("program");
        QTest::newRow("system search") << false << QStringLiteral("other") << QStringLiteral("other");
        QTest::newRow("never the current directory") << false << QStringLiteral("cwd") << QStringLiteral("none");
        QTest::newRow("the current directory is skipped") << false << QStringLiteral("cwd+other")
                                                          << QStringLiteral("other");
        // A relative entry names a folder under wherever the program was started from.
        QTest::newRow("never a relative entry") << false << QStringLiteral("sub") << QStringLiteral("none");
        QTest::newRow("never a dotted relative entry") << false << QStringLiteral("./sub") << QStringLiteral("none");
        QTest::newRow("the current directory by its absolute name")
            << false << QStringLiteral("cwd-absolute") << QStringLiteral("none");
        QTest::newRow("the install's private folder") << false << QStringLiteral("private")
                                                      << QStringLiteral("private");
    }
    // Builds a small installation in a temporary folder, plants copies of the stub in it and
    // starts the probe there. A separate process is needed because the dynamic loader reads
    // LD_LIBRARY_PATH when a program starts, and because the program's folder and the current
    // directory must differ. The probe's output tells which copy was loaded.
    void libraryIsSearchedSafely()
    {
        QFETCH(bool, besideProgram);
        QFETCH(QString, libraryPath);
        QFETCH(QString, expected);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString programDir = root.filePath(QStringLiteral("program"));
        const QString cwdDir = root.filePath(QStringLiteral("cwd"));
        const QString otherDir = root.filePath(QStringLiteral("other"));
        for (const QString& dir : {programDir, cwdDir, otherDir})
            QVERIFY(QDir().mkpath(dir));
        const QString probe = programDir + QStringLiteral("/korvlib_loadprobe");
        // The probe is copied so that its own folder is programDir. Started from the build folder,
        // it would have that folder's library beside it.
        QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/korvlib_loadprobe"), probe));
        const QString stub = StubLibraryPath("korvlib_stub");
        const QString libName = QStringLiteral("/libkorvlib.so");
        if (besideProgram)
            QVERIFY(QFile::copy(stub, programDir + libName));
        // Planted under the current directory only, so that nothing else refuses it first.
        const bool plantedBelow = libraryPath.endsWith(QStringLiteral("sub"));
        // Rows with "sub" or "./sub" have a copy only in cwd/sub, the other rows have one directly
        // in cwd too. For "cwd" the loader would thus find a copy if the current directory were
        // searched.
        if (!plantedBelow)
            QVERIFY(QFile::copy(stub, cwdDir + libName));
        QVERIFY(QFile::copy(stub, otherDir + libName));
        QVERIFY(QDir().mkpath(cwdDir + QStringLiteral("/sub")));
        QVERIFY(QFile::copy(stub, cwdDir + QStringLiteral("/sub") + libName));
        // A sibling of the program's folder: the program is in root/program and the library in
        // root/lib/korvander. The folder exists only in the row that expects it.
        const QString privateDir = root.filePath(QStringLiteral("lib/korvander"));
        if (libraryPath == QStringLiteral("private")) {
            QVERIFY(QDir().mkpath(privateDir));
            QVERIFY(QFile::copy(stub, privateDir + libName));
        }

        QProcess process;
        process.setWorkingDirectory(cwdDir);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // "." and an empty entry both make the loader look in the current directory.
        QString searched = otherDir;
        if (libraryPath == QStringLiteral("cwd"))
            searched = QStringLiteral(".::");
        else if (libraryPath == QStringLiteral("cwd+other"))
            searched = QStringLiteral(".:") + cwdDir + QStringLiteral("::") + otherDir;
        else if (libraryPath == QStringLiteral("sub") || libraryPath == QStringLiteral("./sub"))
            searched = libraryPath;
        else if (libraryPath == QStringLiteral("cwd-absolute"))
            searched = cwdDir;
        else if (libraryPath == QStringLiteral("private"))
            searched = QString();
        // For "cwd+other" the value is a dot, the absolute current directory, an empty entry and
        // then the other folder. Three entries have to be passed over before the wanted one is
        // reached.
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), searched);
        // The variable is taken out entirely rather than left empty, and a value inherited from
        // the environment of the test run goes with it. This covers the rows "beside the program"
        // and "the install's private folder".
        if (searched.isEmpty() || libraryPath.isEmpty())
            env.remove(QStringLiteral("LD_LIBRARY_PATH"));
        // The stub learns this file name from the environment. The file's existence afterwards
        // shows whether a copy's code ran, which the probe's output alone would not prove.
        const QString marker = root.filePath(QStringLiteral("marker"));
        env.insert(QStringLiteral("KORV_STUB_MARKER"), marker);
        process.setProcessEnvironment(env);
        process.start(probe, {});
        // Returns false when the probe could not be started, as well as when it takes longer than
        // 30 seconds.
        QVERIFY(process.waitForFinished(30000));
        const QString output = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
        if (expected == QStringLiteral("none")) {
            QCOMPARE(output, QStringLiteral("Could not find Korvlib.dll.  Please check that it is in the current "
                                            "directory or in the path."));
            // The planted copy's code never ran.
            QVERIFY(!QFile::exists(marker));
        } else {
            QVERIFY(QFile::exists(marker));
            // The canonical path is compared, with symbolic links resolved, since the temporary
            // folder may itself be reached through a link.
            const QString dir = expected == QStringLiteral("program") ? programDir
                                : expected == QStringLiteral("private") ? privateDir
                                                                         : otherDir;
            QCOMPARE(output, QStringLiteral("loaded ") + QFileInfo(dir + libName).canonicalFilePath());
        }
    }

    // Constructing the component looks up 34 exports. The first song adds 4 (38), the first album
    // 7 (45) and the first artist 2 (47). A second object of the same kind adds none, because the
    // group found by the first is kept by the component.
    void recordClassExportsAreLookedUpAtFirstConstruction()
    {
        auto db = MakeStubDB();
        QCOMPARE(db->ResolveCount(), 34);
        TKorvanderSong first(db.get(), 1);
        QCOMPARE(db->ResolveCount(), 34 + 4);
        TKorvanderSong second(db.get(), 2);
        QCOMPARE(db->ResolveCount(), 34 + 4);
        TKorvanderAlbum album(db.get(), 1);
        TKorvanderAlbum album2(db.get(), 2);
        QCOMPARE(db->ResolveCount(), 34 + 4 + 7);
        TKorvanderArtist artist(db.get(), 1);
        TKorvanderArtist artist2(db.get(), 2);
        QCOMPARE(db->ResolveCount(), 34 + 4 + 7 + 2);
    }

    // This library has what the component's constructor needs but lacks exports of the song and
    // artist groups. The component and the album work all the same, which shows that each group is
    // looked up by itself and only when its class is used.
    void missingRecordExportFailsEveryConstruction()
    {
        const QString path = StubLibraryPath("korvlib_norecords");
        TKorvanderDB::SetLibraryPath(path);
        TKorvanderDB db;
        TKorvanderAlbum album(&db, 1);
        QCOMPARE(album.GetTitle(), QStringLiteral("Album 1"));
        const QString songMessage = QStringLiteral(
            "Korvlib.dll is missing the GETSONGTIME function.  You may need a newer version of the DLL.");
        // A group found only in part is not kept, so the second object fails as the first.
        for (int attempt = 0; attempt < 2; ++attempt) {
            // The message must be the same both times. A group wrongly kept after the first
            // failure would let the second construction go through and reach the QFAIL.
            try {
                TKorvanderSong song(&db, 1);
                QFAIL("a song object was made without its exports");
            } catch (const EMissingMethod& e) {
                QCOMPARE(e.Message(), songMessage);
            }
        }
        try {
            TKorvanderArtist artist(&db, 1);
            QFAIL("an artist object was made without its exports");
        } catch (const EMissingMethod& e) {
            QCOMPARE(e.Message(), QStringLiteral("Korvlib.dll is missing the ADDARTIST function.  You may need a "
                                                 "newer version of the DLL."));
        }
    }

    // The operation numbers match the switch in typeChecks(), and the passed numbers are positions
    // in its array of objects. The message names the method that was called and the class it
    // wanted; passing nothing gives the same text as passing a wrong object.
    void typeChecks_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("passed"); // 0 nothing, 1 album, 2 artist, 3 song
        QTest::addColumn<QString>("message");
        const QString album = QStringLiteral("Object passed to DeleteAlbum is not a TKorvanderAlbum");
        const QString byArtist = QStringLiteral("Object passed to GetAlbumsByArtist is not a TKorvanderArtist");
        const QString songsBy = QStringLiteral("Object passed to GetSongsByArtist is not a TKorvanderArtist");
        const QString albumOf = QStringLiteral("Object passed to GetAlbumOfSong is not a TKorvanderSong");
        const QString artistOf = QStringLiteral("Object passed to GetArtistOfSong is not a TKorvanderSong");
        QTest::newRow("DeleteAlbum(song)") << 0 << 3 << album;
        QTest::newRow("DeleteAlbum(nothing)") << 0 << 0 << album;
        QTest::newRow("GetAlbumsByArtist(album)") << 1 << 1 << byArtist;
        QTest::newRow("GetAlbumsByArtist(nothing)") << 1 << 0 << byArtist;
        QTest::newRow("GetSongsByArtist(song)") << 2 << 3 << songsBy;
        QTest::newRow("GetAlbumOfSong(album)") << 3 << 1 << albumOf;
        QTest::newRow("GetAlbumOfSong(nothing)") << 3 << 0 << albumOf;
        QTest::newRow("GetArtistOfSong(artist)") << 4 << 2 << artistOf;
    }
    void typeChecks()
    {
        QFETCH(int, operation);
        QFETCH(int, passed);
        QFETCH(QString, message);
        auto db = MakeStubDB();
        TEventRecorder events(db.get());
        TKorvanderAlbum album(db.get(), 5);
        TKorvanderArtist artist(db.get(), 6);
        TKorvanderSong song(db.get(), 7);
        // The order has to match the "passed" column: 0 is the null pointer, then album, artist
        // and song. The common base type lets a wrong kind of record be passed without a compile
        // error.
        const TKorvanderRecord* objects[] = {nullptr, &album, &artist, &song};
        const TKorvanderRecord* object = objects[passed];
        db->SetCurrentAlbum(&album);
        // Choosing the current album raises events of its own. They are dropped here so that the
        // list checked at the end holds only what the refused call did.
        events.Events.clear();
        try {
            switch (operation) {
            case 0: db->DeleteAlbum(object); break;
            case 1: db->GetAlbumsByArtist(object); break;
            case 2: db->GetSongsByArtist(object); break;
            case 3: db->GetAlbumOfSong(object); break;
            case 4: db->GetArtistOfSong(object); break;
            }
            // Reached only when the call came back without throwing.
            QFAIL("no EInvalidCast");
        } catch (const EInvalidCast& e) {
            QCOMPARE(e.Message(), message);
        }
        // Nothing was changed on the way.
        QCOMPARE(Stub->Log(), QString());
        // The type is checked before anything else happens: no library call, no array allocated,
        // no event, and the current album stays, even for DeleteAlbum.
        QCOMPARE(Stub->Allocs(), 0);
        QCOMPARE(events.Events, QList<int>());
        QCOMPARE(db->CurrentAlbum(), &album);
    }

    // The calls column fixes the protocol: first the count is asked for, then the array is filled,
    // also when the count is 0. The row with 1500 artists goes past one chunk of the list.
    void listsAreBuiltFromTheLibrary_data()
    {
        QTest::addColumn<int>("kind"); // 0 albums, 1 artists, 2 songs
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("calls");
        QTest::addColumn<QString>("firstTitle");
        QTest::newRow("no albums") << 0 << 0 << QStringLiteral("GETALBUMCOUNT GETALLALBUMS") << QString();
        QTest::newRow("albums") << 0 << 3 << QStringLiteral("GETALBUMCOUNT GETALLALBUMS")
                                << QStringLiteral("Album 1");
        QTest::newRow("artists over one chunk") << 1 << 1500 << QStringLiteral("GETARTISTCOUNT GETALLARTISTS")
                                                << QStringLiteral("Artist 1");
        QTest::newRow("songs") << 2 << 4 << QStringLiteral("GETSONGCOUNT GETALLSONGS") << QStringLiteral("Song 1");
    }
    void listsAreBuiltFromTheLibrary()
    {
        QFETCH(int, kind);
        QFETCH(int, count);
        QFETCH(QString, calls);
        QFETCH(QString, firstTitle);
        auto db = MakeStubDB();
        const auto n = static_cast<qint16>(count);
        // All three counts are set alike, so a list built from the wrong kind shows in the call
        // log and in the titles rather than in its length.
        Stub->SetCounts(n, n, n);
        QStringList titles;
        qsizetype got = 0;
        // Generic, because the three calls return lists of different record types. The list is a
        // temporary that lives until the call ends, so everything needed from the records is
        // copied out here. A failed QCOMPARE inside leaves only the lambda, but the test still
        // counts as failed.
        auto collect = [&](const auto& list) {
            got = list.Count();
            for (const auto* record : list) {
                titles.append(record->GetTitle());
                QCOMPARE(record->DB(), db.get());
            }
        };
        if (kind == 0)
            collect(db->GetAllAlbums());
        else if (kind == 1)
            collect(db->GetAllArtists());
        else
            collect(db->GetAllSongs());
        QCOMPARE(got, qsizetype(count));
        QCOMPARE(Stub->Log(), calls);
        // The array is allocated even for an empty database, and always freed.
        QCOMPARE(Stub->Allocs(), 1);
        QCOMPARE(Stub->Frees(), 1);
        QCOMPARE(Stub->Violations(), 0);
        // With no records there is no first or last title to read.
        if (count > 0) {
            QCOMPARE(titles.first(), firstTitle);
            // The expected last title is the first word of the first one plus the count: "Artist
            // 1" with 1500 records gives "Artist 1500".
            QCOMPARE(titles.last(), titles.first().section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ')
                                        + QString::number(count));
        }
    }

    // The two lists of an artist are sized in different ways. Albums take two calls of the same
    // export, songs use the count of the whole database. In both cases the array may be larger
    // than the result, and the list must hold only the entries that were filled.
    void artistListsUseTheirCounts()
    {
        auto db = MakeStubDB();
        TKorvanderArtist artist(db.get(), 9);
        Stub->SetCounts(0, 1, 40);
        Stub->SetArtist(5, 2);
        const TOwnerList<TKorvanderAlbum> albums = artist.GetAlbums();
        QCOMPARE(albums.Count(), 2);
        QCOMPARE(Stub->Log(), QStringLiteral("GETALBUMSBYARTIST GETALBUMSBYARTIST"));
        // The array has room for 5 entries, the artist's number of songs, although only 2 albums
        // come back.
        QCOMPARE(Stub->LastAlloc(), 5);
        Stub->Reset();
        // The counts are set again after the reset, so the second half does not depend on what the
        // first one left behind.
        Stub->SetCounts(0, 1, 40);
        Stub->SetArtist(5, 2);
        const TOwnerList<TKorvanderSong> songs = artist.GetSongs();
        QCOMPARE(songs.Count(), 5);
        QCOMPARE(Stub->Log(), QStringLiteral("GETSONGCOUNT GETSONGSBYARTIST"));
        // Sized for all 40 songs of the database, of which this artist has 5.
        QCOMPARE(Stub->LastAlloc(), 40);
        QCOMPARE(Stub->Allocs(), Stub->Frees());
        QCOMPARE(Stub->Violations(), 0);
    }

    // The rows lie at and beyond 200 songs, so an array of a fixed 200 entries would be too small
    // for the last two. The second column is the number of songs in the whole database, which is
    // at least that of the album.
    void albumSongsAreListedWhole_data()
    {
        QTest::addColumn<int>("albumSongs");
        QTest::addColumn<int>("allSongs");
        QTest::newRow("empty album, empty database") << 0 << 0;
        QTest::newRow("ordinary album") << 12 << 30;
        QTest::newRow("exactly 200") << 200 << 200;
        QTest::newRow("more than 200") << 650 << 700;
        QTest::newRow("the whole database on one album") << 3000 << 3000;
    }
    void albumSongsAreListedWhole()
    {
        QFETCH(int, albumSongs);
        QFETCH(int, allSongs);
        auto db = MakeStubDB();
        Stub->SetCounts(1, 1, static_cast<qint16>(allSongs));
        Stub->SetAlbumSongs(static_cast<qint16>(albumSongs));
        TKorvanderAlbum album(db.get(), 1);
        const TOwnerList<TKorvanderSong> songs = album.GetSongs();
        QCOMPARE(songs.Count(), qsizetype(albumSongs));
        // The library never stored beyond the array.
        QCOMPARE(Stub->Violations(), 0);
        QCOMPARE(Stub->Allocs(), 1);
        QCOMPARE(Stub->Frees(), 1);
        // The stub numbers the songs from 1, so in the row with 650 songs the last handle must be
        // 650. This shows that the end of the list was read too, and not just that its length is
        // right.
        if (albumSongs > 0)
            QCOMPARE(songs.Last()->Handle(), quint32(albumSongs));
    }

    // The handles 88 and 77 are the stub's answers for the artist and the album of a song. Each
    // query fetches its one record through an array that is allocated and freed, so two queries
    // give two of each.
    void singleRecordQueries()
    {
        auto db = MakeStubDB();
        TKorvanderSong song(db.get(), 3);
        const std::unique_ptr<TKorvanderArtist> artist = song.GetArtist();
        QCOMPARE(artist->Handle(), quint32(88));
        const TOwnerList<TKorvanderAlbum> albums = song.GetAlbums();
        QCOMPARE(albums.Count(), 1);
        QCOMPARE(albums.First()->Handle(), quint32(77));
        QCOMPARE(Stub->Allocs(), 2);
        QCOMPARE(Stub->Frees(), 2);
        QCOMPARE(Stub->LastAlloc(), 1);
    }

    // The rows pair each operation with success and failure. A failed load raises no event, while
    // a failed merge has already let go of the current album by then. Saving passes the file name
    // in a call of its own first; the other operations show only one call.
    void fileOperations_data()
    {
        QTest::addColumn<int>("operation"); // 0 load, 1 save, 2 merge, 3 export
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QString>("calls");
        QTest::addColumn<QList<int>>("events");
        const QList<int> none;
        QTest::newRow("load") << 0 << true << QStringLiteral("LOADDB")
                              << QList<int>{deLoaded, deAlbumChanging, deAlbumChanged, deEditingChanged};
        QTest::newRow("load fails") << 0 << false << QStringLiteral("LOADDB") << none;
        QTest::newRow("save") << 1 << true << QStringLiteral("SETFILENAME SAVEDB") << QList<int>{deSaved};
        QTest::newRow("save fails") << 1 << false << QStringLiteral("SETFILENAME SAVEDB") << none;
        // Every record is replaced by a merge: the album on display is let go first.
        QTest::newRow("merge") << 2 << true << QStringLiteral("MERGEDB")
                               << QList<int>{deAlbumChanging, deAlbumChanged, deEditingChanged, deRecordsAdded};
        QTest::newRow("merge fails") << 2 << false << QStringLiteral("MERGEDB")
                                     << QList<int>{deAlbumChanging, deAlbumChanged, deEditingChanged};
        QTest::newRow("export") << 3 << true << QStringLiteral("EXPORTTODBASE") << none;
        QTest::newRow("export fails") << 3 << false << QStringLiteral("EXPORTTODBASE") << none;
    }
    // Starts each operation with an album on display and editing switched on, so that the test can
    // see whether both are kept or dropped. The recorder is created after this setup, or the
    // setup's own events would be in its list.
    void fileOperations()
    {
        QFETCH(int, operation);
        QFETCH(bool, succeeds);
        QFETCH(QString, calls);
        QFETCH(QList<int>, events);
        auto db = MakeStubDB();
        TKorvanderAlbum album(db.get(), 4);
        db->SetCurrentAlbum(&album);
        db->SetEditing(true);
        TEventRecorder recorder(db.get());
        Stub->Reset();
        // Sets both the result of the next file operation and the text the library gives as its
        // reason.
        Stub->SetFileResult(succeeds ? 1 : 0, "Unable to open the file");
        // Paths go to the library as the file system spells them.
        const QString path = Config.filePath(QStringLiteral("Sammlung für Bänder.mus"));
        // Setting the name only stores it in the component. It adds nothing to the call log and
        // raises no event, as the expected lists show.
        db->SetFileName(path);
        bool result = false;
        switch (operation) {
        case 0: result = db->LoadDB(); break;
        case 1: result = db->SaveDB(); break;
        case 2: result = db->MergeDB(path); break;
        case 3: result = db->ExportToDBase(path); break;
        }
        QCOMPARE(result, succeeds);
        QCOMPARE(Stub->Log(), calls);
        // The umlauts take two bytes each in UTF-8 and one in Windows-1252, so a path sent in the
        // wrong encoding would not match.
        QCOMPARE(Stub->LastText(), path.toUtf8());
        QCOMPARE(recorder.Events, events);
        if (!succeeds)
            QCOMPARE(db->GetErrorText(), QStringLiteral("Unable to open the file"));
        // Loading drops the current album and ends editing only when it succeeds, merging does so
        // in either case. Saving and exporting leave both as they are.
        const bool cleared = (operation == 0 && succeeds) || operation == 2;
        QCOMPARE(db->CurrentAlbum(), cleared ? nullptr : &album);
        QCOMPARE(db->Editing(), !cleared);
        QCOMPARE(db->FileName(), path);
    }

    void errorTexts_data()
    {
        QTest::addColumn<QByteArray>("library");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << QByteArray("Not a music file") << QStringLiteral("Not a music file");
        // These bytes are not valid UTF-8, so the text is read as Windows-1252: E9 is é, 96 the en
        // dash and 80 the euro sign.
        QTest::newRow("Windows-1252") << QByteArray("Caf\xe9 \x96 \x80") << QStringLiteral("Café – €");
        // A message quoting a file name carries the name as the file system spells it.
        QTest::newRow("file name") << QByteArray("Unable to open /tmp/B\xc3\xa4nder.mus")
                                   << QStringLiteral("Unable to open /tmp/Bänder.mus");
        QTest::newRow("cut to 255") << QByteArray(300, 'e') << QString(255, QLatin1Char('e'));
        // Cut by characters: a cut inside a character of the file name must not turn the
        // whole message into Windows-1252.
        QTest::newRow("file name cut to 255 characters")
            << QByteArray(254, 'e') + QByteArray("\xc3\xa4\xc3\xa4.mus")
            << QString(254, QLatin1Char('e')) + QStringLiteral("ä");
    }
    // The stub hands the bytes over as its error text, and the component has to work out their
    // encoding and length. In the last row 254 letters and one ä make 255 characters but 256
    // bytes, so a cut after 255 bytes would split the ä.
    void errorTexts()
    {
        QFETCH(QByteArray, library);
        QFETCH(QString, shown);
        auto db = MakeStubDB();
        Stub->SetFileResult(0, library.constData());
        QCOMPARE(db->GetErrorText(), shown);
    }

    // The library's messages reach the user in the program's language, the file name in them
    // as the file system spells it; a text of no known form stays as the library wrote it.
    void errorTextsInTheProgramsLanguage_data()
    {
        QTest::addColumn<QByteArray>("library");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a form with a file name")
            << QByteArray("The music file /tmp/B\xc3\xa4nder.mus is read-only and cannot be replaced.")
            << QStringLiteral("Schreibgeschützt: /tmp/Bänder.mus");
        QTest::newRow("a text of no form") << QByteArray("Caf\xe9 closed") << QStringLiteral("Café closed");
    }
    void errorTextsInTheProgramsLanguage()
    {
        QFETCH(QByteArray, library);
        QFETCH(QString, shown);
        // A translation of one of the library's forms.
        class TReadOnlyForm : public QTranslator {
        public:
            // Answers for one source text in the library's own context. For everything else it
            // returns a null string, which makes Qt go on with the original text. The placeholder
            // %1 is kept in the translation, so the file name can still be put in.
            QString translate(const char* context, const char* source, const char*, int) const override
            {
                return qstrcmp(context, "TLibraryMessages") == 0
                        && QLatin1String(source) == QLatin1String("The music file %1 is read-only and cannot be replaced.")
                    ? QStringLiteral("Schreibgeschützt: %1")
                    : QString();
            }
            // No translation file is loaded, so the base class would report the translator as
            // empty, and installTranslator() returns false for an empty one.
            bool isEmpty() const override { return false; }
        } translation;
        auto db = MakeStubDB();
        Stub->SetFileResult(0, library.constData());
        QVERIFY(QCoreApplication::installTranslator(&translation));
        // The text is fetched while the translation is installed and compared after it has been
        // removed; by then it is a finished string that no longer depends on the translator.
        const QString text = db->GetErrorText();
        QCoreApplication::removeTranslator(&translation);
        QCOMPARE(text, shown);
    }

    // The path has 5 + 300 + 4 = 309 characters. Both operations have to refuse it before the
    // first library call, so even the file name is not passed on when saving. The message then
    // comes from the component and contains the whole path.
    void overlongPathIsRefused()
    {
        auto db = MakeStubDB();
        const QString path = QStringLiteral("/tmp/") + QString(300, QLatin1Char('x')) + QStringLiteral(".mus");
        db->SetFileName(path);
        QVERIFY(!db->SaveDB());
        QVERIFY(!db->LoadDB());
        // The library would have cut the name and written another file.
        QCOMPARE(Stub->Log(), QString());
        QVERIFY(db->GetErrorText().contains(path));
        // The next library failure reports its own text again.
        Stub->SetFileResult(0, "Could not merge");
        // This path is short enough to reach the library, so the failure is the library's own and
        // its text must replace the earlier message about the long path.
        QVERIFY(!db->MergeDB(QStringLiteral("/tmp/a.mus")));
        QCOMPARE(db->GetErrorText(), QStringLiteral("Could not merge"));
    }

    // The event for the cleared database comes first, before those for the album that is let go.
    // With no current album the album events are left out altogether.
    void newDatabase_data()
    {
        QTest::addColumn<bool>("withAlbum");
        QTest::addColumn<QList<int>>("events");
        QTest::newRow("no current album") << false << QList<int>{deCleared};
        QTest::newRow("current album") << true
                                       << QList<int>{deCleared, deAlbumChanging, deAlbumChanged, deEditingChanged};
    }
    // Besides the single library call, the component's own state must go back to the start: no
    // file name, no current album, no editing.
    void newDatabase()
    {
        QFETCH(bool, withAlbum);
        QFETCH(QList<int>, events);
        auto db = MakeStubDB();
        TKorvanderAlbum album(db.get(), 4);
        if (withAlbum)
            db->SetCurrentAlbum(&album);
        db->SetFileName(QStringLiteral("/tmp/x.mus"));
        TEventRecorder recorder(db.get());
        Stub->Reset();
        db->NewDatabase();
        QCOMPARE(Stub->Log(), QStringLiteral("CLEANUPDB"));
        QCOMPARE(recorder.Events, events);
        QCOMPARE(db->FileName(), QString());
        QCOMPARE(db->CurrentAlbum(), nullptr);
        QVERIFY(!db->Editing());
    }

    // The second row uses two separate objects with the same handle 4. The component must
    // recognise the current album by its handle, since comparing pointers would miss it.
    void deleteAlbum_data()
    {
        QTest::addColumn<quint32>("currentHandle");
        QTest::addColumn<QList<int>>("events");
        QTest::newRow("another album is current") << quint32(8) << QList<int>{deAlbumDeleted};
        QTest::newRow("the current album, other object")
            << quint32(4) << QList<int>{deAlbumChanging, deAlbumChanged, deEditingChanged, deAlbumDeleted};
    }
    void deleteAlbum()
    {
        QFETCH(quint32, currentHandle);
        QFETCH(QList<int>, events);
        auto db = MakeStubDB();
        TKorvanderAlbum current(db.get(), currentHandle);
        TKorvanderAlbum doomed(db.get(), 4);
        // Done before the recorder is made, so that the events of choosing the album do not mix
        // with those of the deletion.
        db->SetCurrentAlbum(&current);
        db->SetEditing(true);
        TEventRecorder recorder(db.get());
        Stub->Reset();
        db->DeleteAlbum(&doomed);
        QCOMPARE(Stub->Log(), QStringLiteral("DELETEALBUM"));
        QCOMPARE(recorder.Events, events);
        const bool wasCurrent = currentHandle == doomed.Handle();
        // When the current album had another handle, here 8, both the album and the editing state
        // must survive the deletion.
        QCOMPARE(db->CurrentAlbum(), wasCurrent ? nullptr : &current);
        QCOMPARE(db->Editing(), !wasCurrent);
        // The object stays the caller's and keeps its handle.
        QCOMPARE(doomed.Handle(), quint32(4));
    }

    // The component refers to the current album without owning it. When the owner destroys the
    // object, the reference has to go too, or CurrentAlbum() would return a dangling pointer.
    void currentAlbumIsForgottenWithItsObject()
    {
        auto db = MakeStubDB();
        auto album = std::make_unique<TKorvanderAlbum>(db.get(), 4);
        db->SetCurrentAlbum(album.get());
        album.reset();
        QCOMPARE(db->CurrentAlbum(), nullptr);
    }

    // Labels hold 20 characters and choice items 14, counted in the library's single-byte
    // encoding. "Chrome – Type " is exactly 14, so the blank at its end is kept. Characters
    // without a place in Windows-1252 are written in Latin letters.
    void userFieldsPassTextsCut_data()
    {
        QTest::addColumn<int>("operation"); // 0 text field, 1 choice field, 2 choice item
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("text label cut to 20") << 0 << QStringLiteral("abcdefghijklmnopqrstuvwxyz")
                                              << QByteArray("abcdefghijklmnopqrst");
        QTest::newRow("choice label cut to 20") << 1 << QStringLiteral("Aufnahmequalität der Bänder")
                                                << QByteArray("Aufnahmequalit\xe4t der");
        QTest::newRow("item cut to 14") << 2 << QStringLiteral("Chrome – Type II tape")
                                        << QByteArray("Chrome \x96 Type ");
        QTest::newRow("outside 1252, in Latin letters") << 2 << QStringLiteral("テープ") << QByteArray("tepu");
    }
    void userFieldsPassTextsCut()
    {
        QFETCH(int, operation);
        QFETCH(QString, text);
        QFETCH(QByteArray, stored);
        auto db = MakeStubDB();
        TEventRecorder recorder(db.get());
        if (operation == 0)
            db->SetUserTextFieldInfo(1, text, true);
        else if (operation == 1)
            db->SetUserChoiceFieldInfo(2, text, 3);
        else
            db->SetUserChoiceFieldItem(1, 9, text);
        QCOMPARE(Stub->LastText(), stored);
        // One change of a field raises one event, whether a label or an item was set.
        QCOMPARE(recorder.Events, QList<int>{deFieldsChanged});
    }

    // Text field 3 and -1, choice field 0 and items 10 and -1 are out of range, while choice
    // fields 1 and 2 and item 9 are accepted. Reading out of range gives an empty text, and
    // writing has no effect.
    void userFieldNumbersOutsideTheLibrarysRangeDoNothing()
    {
        auto db = MakeStubDB();
        TEventRecorder recorder(db.get());
        // Both start with values the call must overwrite, so that false and 0 below are really
        // results and not leftovers.
        bool inUse = true;
        qint16 items = 5;
        QCOMPARE(db->GetUserTextFieldInfo(3, &inUse), QString());
        QVERIFY(!inUse);
        QCOMPARE(db->GetUserChoiceFieldInfo(0, &items), QString());
        QCOMPARE(items, qint16(0));
        QCOMPARE(db->GetUserChoiceFieldItem(1, 10), QString());
        db->SetUserTextFieldInfo(-1, QStringLiteral("x"), true);
        db->SetUserChoiceFieldItem(2, -1, QStringLiteral("x"));
        // Checked before the valid reads that follow, so it covers the refused calls alone.
        QCOMPARE(Stub->Log(), QString());
        QCOMPARE(recorder.Events, QList<int>());
        QCOMPARE(db->GetUserChoiceFieldInfo(1, &items), QStringLiteral("Choice 1"));
        QCOMPARE(items, qint16(3));
        QCOMPARE(db->GetUserChoiceFieldItem(2, 9), QStringLiteral("Item 9"));
    }

    // The library counts items from 1 and uses 0 for none, while the component counts from 0 and
    // uses -1. The index is the stored value minus one: 10 becomes 9 and 0 becomes -1.
    void fieldItemIndexIsZeroBased_data()
    {
        QTest::addColumn<qint16>("stored");
        QTest::addColumn<qint16>("index");
        QTest::newRow("none chosen") << qint16(0) << qint16(-1);
        QTest::newRow("first item") << qint16(1) << qint16(0);
        QTest::newRow("tenth item") << qint16(10) << qint16(9);
    }
    void fieldItemIndexIsZeroBased()
    {
        QFETCH(qint16, stored);
        QFETCH(qint16, index);
        auto db = MakeStubDB();
        Stub->SetFieldItemIndex(stored);
        QCOMPARE(TKorvanderAlbum(db.get(), 3).GetFieldItemIndex(3), index);
    }

    // Records made one by one raise an event each, whereas songs added between BeginAddSong() and
    // FinishAddSong() share a single one. The handles 600, 500 and 700 are what the stub gives out
    // for new albums, artists and songs.
    void creatingRecords()
    {
        auto db = MakeStubDB();
        TEventRecorder recorder(db.get());
        const auto album = TKorvanderAlbum::CreateNew(db.get(), QStringLiteral("Blue"), QString(), QString(), 1, 0, 0);
        QCOMPARE(album->Handle(), quint32(600));
        const auto artist = TKorvanderArtist::CreateNew(db.get(), QStringLiteral("Joni Mitchell"));
        QCOMPARE(artist->Handle(), quint32(500));
        QCOMPARE(recorder.Events, (QList<int>{deRecordsAdded, deRecordsAdded}));

        // A run of songs raises one event at its end.
        recorder.Events.clear();
        Stub->Reset();
        album->BeginAddSong();
        const auto song1 = album->AddSong(QStringLiteral("All I Want"), 214, artist.get(), 1);
        const auto song2 = album->AddSong(QStringLiteral("My Old Man"), 215, artist.get(), 2);
        // Still empty after two songs: the event is held back until the run is finished.
        QCOMPARE(recorder.Events, QList<int>());
        album->FinishAddSong();
        QCOMPARE(recorder.Events, QList<int>{deRecordsAdded});
        QCOMPARE(Stub->Log(), QStringLiteral("BEGINADDSONG ADDSONG ADDSONG FINISHADDSONG"));
        QCOMPARE(song1->Handle(), quint32(700));
        QCOMPARE(song2->DB(), db.get());
    }

    // The message names the kind of record that could not be added. Both rows pass an empty name,
    // which makes the stub refuse.
    void refusedRecordsRaiseAndNotify_data()
    {
        QTest::addColumn<bool>("isAlbum");
        QTest::addColumn<QString>("message");
        QTest::newRow("album") << true << QStringLiteral("Unable to add album");
        QTest::newRow("artist") << false << QStringLiteral("Unable to add artist");
    }
    void refusedRecordsRaiseAndNotify()
    {
        QFETCH(bool, isAlbum);
        QFETCH(QString, message);
        auto db = MakeStubDB();
        TEventRecorder recorder(db.get());
        try {
            // The stand-in refuses empty names.
            if (isAlbum)
                TKorvanderAlbum::CreateNew(db.get(), QString(), QString(), QString(), 0, 0, 0);
            else
                TKorvanderArtist::CreateNew(db.get(), QString());
            QFAIL("no exception");
        } catch (const EInvalidCast&) {
            // Caught apart from the general exception, so that a type error cannot be taken for
            // the expected refusal.
            QFAIL("wrong exception");
        } catch (const Exception& e) {
            QCOMPARE(e.Message(), message);
        }
        // A refused record raises no event, since nothing was added to the database.
        QCOMPARE(recorder.Events, QList<int>());
    }

    // Setting a value that is already in place still calls the library and raises an event. The
    // song starts unmarked and is set to false first, and the sort order is set to true twice, so
    // each setter gives two entries. Reading the mark leaves no trace in the call log.
    void songMarkAndSortAlwaysNotify()
    {
        auto db = MakeStubDB();
        TEventRecorder recorder(db.get());
        TKorvanderSong song(db.get(), 2);
        QVERIFY(!song.GetUsedOnTape());
        song.SetUsedOnTape(false);
        song.SetUsedOnTape(true);
        QVERIFY(song.GetUsedOnTape());
        db->SetSortByTime(true);
        db->SetSortByTime(true);
        QCOMPARE(recorder.Events, (QList<int>{deSongMarkChanged, deSongMarkChanged, deSortChanged, deSortChanged}));
        QCOMPARE(Stub->Log(),
                 QStringLiteral("SETSONGUSEDONTAPE SETSONGUSEDONTAPE SETSORTBYTIME(1) SETSORTBYTIME(1)"));
        QCOMPARE(song.GetTime(), qint16(20));
    }

    // An album asked for its albums, or a song for its songs, answers with a list of one.
    void recordListsOfOneRecord()
    {
        auto db = MakeStubDB();
        TKorvanderAlbum album(db.get(), 12);
        {
            const TOwnerList<TKorvanderAlbum> albums = album.GetAlbums();
            QCOMPARE(albums.Count(), 1);
            // The entry is a new object with the same handle, because the list owns its records
            // and destroys them at the end of this block. The title read afterwards shows that the
            // original album is unaffected.
            QVERIFY(albums.First() != &album);
            QCOMPARE(albums.First()->Handle(), album.Handle());
        }
        QCOMPARE(album.GetTitle(), QStringLiteral("Album 12"));
        TKorvanderSong song(db.get(), 13);
        const TOwnerList<TKorvanderSong> songs = song.GetSongs();
        QCOMPARE(songs.Count(), 1);
        QCOMPARE(songs.First()->Handle(), quint32(13));
        // These lists are built from the handle already at hand, without an array filled by the
        // library.
        QCOMPARE(Stub->Allocs(), 0);
    }

    void recordWithoutHandleNeverReachesTheLibrary()
    {
        // What a refused CreateNew leaves behind; the library would end the program on 0.
        auto db = MakeStubDB();
        TKorvanderAlbum album(db.get(), 0);
        TKorvanderSong song(db.get(), 0);
        TKorvanderArtist artist(db.get(), 0);
        // Each getter has its own answer for a record without a handle: an empty text, -1 for no
        // item chosen, 0 for the time, and empty lists for an album's songs and an artist's
        // records.
        QCOMPARE(album.GetTitle(), QString());
        QCOMPARE(album.GetFieldItemIndex(3), qint16(-1));
        QCOMPARE(album.GetSongs().Count(), 0);
        QCOMPARE(artist.GetAlbums().Count(), 0);
        QCOMPARE(artist.GetSongs().Count(), 0);
        QCOMPARE(song.GetTime(), qint16(0));
        // Not an empty list here: it holds one album, which has handle 0 itself.
        QCOMPARE(song.GetAlbums().First()->Handle(), quint32(0));
        // Setters are covered as well, so this call must end without reaching the library or
        // throwing.
        song.SetUsedOnTape(true);
        QCOMPARE(Stub->Log(), QString());
    }
};

// Creates the application object before the tests run. The program's folder and the installing of
// translators, both used above, depend on it.
QTEST_MAIN(TKorvanderDBTest)
#include "korvanderdb_test.moc"
