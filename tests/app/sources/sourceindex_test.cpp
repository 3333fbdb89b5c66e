// SPDX-License-Identifier: GPL-3.0-or-later
#include "sourcefixture.h"
#include "sourceindex.h"
#include "testdatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>
#include <limits>

// Checks the index that ties songs to their audio sources and loudness measurements, stored beside
// the music file under the same name with ".sources" added. The index is attached to the database
// and follows NewDatabase, LoadDB and DeleteAlbum by itself. Saving and merging need explicit
// calls: SaveDB is followed by the index's own Save, and MergeDB stands between BeforeMerge and
// AfterMerge. The tests find songs by title, then compare the sources in memory or the exact bytes
// of the file.
class TSourceIndexTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TKorvanderDB> FDB;
    std::unique_ptr<TSourceIndex> FIndex;

    QString Path(const QString& name) const { return FDir->filePath(name); }
    // An audio file of some bytes (the index never opens it).
    QString Audio(const QString& name, const QByteArray& bytes = QByteArrayLiteral("RIFF"))
    {
        const QString path = Path(name);
        WriteBytes(path, bytes);
        return path;
    }
    // Two albums; "Blue" songs carry sources.
    void Fill()
    {
        AddAlbum(FDB.get(), QStringLiteral("Blue"), QStringLiteral("Joni"), {QStringLiteral("All I Want"), QStringLiteral("River")});
        AddAlbum(FDB.get(), QStringLiteral("Court"), QStringLiteral("Crimson"), {QStringLiteral("Schizoid")});
        FIndex->SetSource(SongTitled(FDB.get(), QStringLiteral("All I Want")), FileSource(Audio(QStringLiteral("b1.flac"))));
        // This file is never created: a source can be set for a file that does not exist. The
        // source covers only the stretch from 1000 to 2000 ms.
        FIndex->SetSource(SongTitled(FDB.get(), QStringLiteral("River")), FileSource(Path(QStringLiteral("blue.flac")), 1000, 2000));
    }
    bool SaveAs(const QString& name)
    {
        FDB->SetFileName(Path(name));
        QString error;
        // The index is written only after the music file was saved. If SaveDB fails, the index on
        // disk stays as it was.
        return FDB->SaveDB() && FIndex->Save(Path(name), &error);
    }
    bool Reload(const QString& name)
    {
        // Emptying the database first makes sure that whatever is found afterwards came from the
        // files. The result is that of LoadDB alone, so a refused index does not make it false.
        FDB->NewDatabase();
        FDB->SetFileName(Path(name));
        return FDB->LoadDB();
    }

private Q_SLOTS:
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        FDB = NewTestDatabase();
        FIndex = std::make_unique<TSourceIndex>(FDB.get());
    }
    void cleanup()
    {
        // The index was built on a pointer to the database, so it has to go first.
        FIndex.reset();
        FDB.reset();
    }

    void followsSaveLoadNewAndDelete()
    {
        Fill();
        QVERIFY(FIndex->Changed());
        // Created after Fill, so the signals of setting the sources are not counted. Saving adds
        // none, which leaves one signal for the whole of NewDatabase, not one for each source
        // dropped.
        QSignalSpy changed(FIndex.get(), &TSourceIndex::SourcesChanged);
        QVERIFY(SaveAs(QStringLiteral("demo.mus")));
        QVERIFY(!FIndex->Changed());
        QVERIFY(QFileInfo::exists(Path(QStringLiteral("demo.mus.sources"))));

        FDB->NewDatabase();
        QCOMPARE(FIndex->Count(), 0);
        QCOMPARE(changed.count(), 1);

        QSignalSpy failed(FIndex.get(), &TSourceIndex::ReadFailed);
        FDB->SetFileName(Path(QStringLiteral("demo.mus")));
        QVERIFY(FDB->LoadDB());
        QCOMPARE(failed.count(), 0);
        QCOMPARE(FIndex->Count(), 2);
        QVERIFY(!FIndex->Changed());
        // The handle is looked up again by title, as one from before the load need not belong to
        // the same song.
        QCOMPARE(FIndex->Source(SongTitled(FDB.get(), QStringLiteral("All I Want"))).Path, Path(QStringLiteral("b1.flac")));
        QCOMPARE(FIndex->Source(SongTitled(FDB.get(), QStringLiteral("River"))), FileSource(Path(QStringLiteral("blue.flac")), 1000, 2000));
        QVERIFY(FIndex->Source(SongTitled(FDB.get(), QStringLiteral("Schizoid"))).IsEmpty());

        // Deleting an album takes its songs' sources; the others stay.
        FIndex->SetSource(SongTitled(FDB.get(), QStringLiteral("Schizoid")), FileSource(Path(QStringLiteral("s.mp3"))));
        for (const TKorvanderAlbum* album : FDB->GetAllAlbums())
            if (album->GetTitle() == QStringLiteral("Blue"))
                FDB->DeleteAlbum(album);
        // Three songs had sources at this point. The two on "Blue" go with their album and one
        // remains.
        QCOMPARE(FIndex->Count(), 1);
        QCOMPARE(FIndex->Entries().first().Song.Title, QStringLiteral("Schizoid"));
    }

    void fileHoldsTheSongsByNameInAlbumOrder()
    {
        Fill();
        QVERIFY(SaveAs(QStringLiteral("demo.mus")));
        // After the heading with the format version comes one line per song, with album, artist,
        // position, title and path separated by tabs. The stretch is added as #1000-2000 only
        // where the source is part of a file. "Schizoid" has no source and so gets no line.
        const QByteArray expected = QStringLiteral("Korvander Sources 1\n"
                                                   "Song=Blue\tJoni\t1\tAll I Want\t%1\n"
                                                   "Song=Blue\tJoni\t2\tRiver\t%2#1000-2000\n")
                                        .arg(Path(QStringLiteral("b1.flac")), Path(QStringLiteral("blue.flac")))
                                        .toUtf8();
        QCOMPARE(FileBytes(Path(QStringLiteral("demo.mus.sources"))), expected);
        // Saved again unchanged, byte for byte the same.
        QVERIFY(Reload(QStringLiteral("demo.mus")));
        QVERIFY(SaveAs(QStringLiteral("again.mus")));
        QCOMPARE(FileBytes(Path(QStringLiteral("again.mus.sources"))), expected);
    }

    void musicFileWithoutIndexOpensAsBefore()
    {
        Fill();
        FDB->SetFileName(Path(QStringLiteral("plain.mus")));
        // The database is saved without the index, so no .sources file exists. The sources set by
        // Fill must not survive the load, and the missing file must not be reported as a problem.
        QVERIFY(FDB->SaveDB());
        QSignalSpy failed(FIndex.get(), &TSourceIndex::ReadFailed);
        QVERIFY(Reload(QStringLiteral("plain.mus")));
        QCOMPARE(FIndex->Count(), 0);
        QCOMPARE(failed.count(), 0);
        QVERIFY(FIndex->ReadProblem().isEmpty());
        QCOMPARE(FDB->GetAllSongs().Count(), 3);
    }

    void unreadableIndexIsNamedAndKept_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("damaged") << QByteArrayLiteral("Korvander Sources 1\nSong=Blue\tJoni\tx\tRiver\t/a.flac\n")
                                 << QStringLiteral("line 2 is damaged.");
        // The second line makes no sense to this version either, but the higher number in the
        // heading decides first, so it is reported as newer and not as damaged.
        QTest::newRow("newer") << QByteArrayLiteral("Korvander Sources 7\nWhatever=1\n")
                               << QStringLiteral("it was written by a newer version of Korvander.");
    }
    void unreadableIndexIsNamedAndKept()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        Fill();
        QVERIFY(SaveAs(QStringLiteral("demo.mus")));
        const QString index = Path(QStringLiteral("demo.mus.sources"));
        // Only the index is overwritten. The music file stays intact, so its three songs must
        // still load while the index stays empty.
        QVERIFY(WriteBytes(index, bytes));

        QSignalSpy failed(FIndex.get(), &TSourceIndex::ReadFailed);
        QVERIFY(Reload(QStringLiteral("demo.mus")));
        QCOMPARE(FDB->GetAllSongs().Count(), 3);
        QCOMPARE(FIndex->Count(), 0);
        QCOMPARE(failed.count(), 1);
        const QString message = failed.first().first().toString();
        QVERIFY2(message.contains(QDir::toNativeSeparators(index)) && message.contains(reason), qPrintable(message));
        // The reason is also kept in the index itself, for a caller that was not listening when
        // the signal came.
        QCOMPARE(FIndex->ReadProblem(), message);

        // Saved without sources, the refused index stays as it is.
        QVERIFY(SaveAs(QStringLiteral("demo.mus")));
        QCOMPARE(FileBytes(index), bytes);
        // With a source, it is kept aside before the new one replaces it.
        FIndex->SetSource(SongTitled(FDB.get(), QStringLiteral("River")), FileSource(Path(QStringLiteral("r.ogg"))));
        QVERIFY(SaveAs(QStringLiteral("demo.mus")));
        QCOMPARE(FileBytes(index + QStringLiteral(".old")), bytes);
        QVERIFY(SourceIndexFile::LooksLikeIndex(FileBytes(index)));
        QVERIFY(FileBytes(index).contains("r.ogg"));
    }

    void savingWithoutSourcesRemovesOnlyAnIndexOfOurs()
    {
        Fill();
        QVERIFY(SaveAs(QStringLiteral("demo.mus")));
        // Setting an empty source removes the song's entry. After both are removed, the index is
        // empty but still counts as changed until it is saved.
        FIndex->SetSource(SongTitled(FDB.get(), QStringLiteral("All I Want")), {});
        FIndex->SetSource(SongTitled(FDB.get(), QStringLiteral("River")), {});
        QVERIFY(FIndex->Changed());
        QVERIFY(SaveAs(QStringLiteral("demo.mus")));
        QVERIFY(!QFileInfo::exists(Path(QStringLiteral("demo.mus.sources"))));
        QVERIFY(!FIndex->Changed());

        // Something else under that name is not ours to remove.
        const QByteArray notes = QByteArrayLiteral("my notes about the sources\n");
        QVERIFY(WriteBytes(Path(QStringLiteral("other.mus.sources")), notes));
        QVERIFY(SaveAs(QStringLiteral("other.mus")));
        QCOMPARE(FileBytes(Path(QStringLiteral("other.mus.sources"))), notes);
    }

    void songsTheMusicFileLacksAreDropped()
    {
        Fill();
        FDB->SetFileName(Path(QStringLiteral("demo.mus")));
        QVERIFY(FDB->SaveDB());
        const QString audio = Path(QStringLiteral("x.flac"));
        // A line belongs to a song only if album, artist, position and title all match. The first
        // line does, and each of the other three differs in one of them, so one source is left.
        QVERIFY(WriteBytes(Path(QStringLiteral("demo.mus.sources")),
                           QStringLiteral("Korvander Sources 1\n"
                                          "Song=Blue\tJoni\t2\tRiver\t%1\n"
                                          "Song=Blue\tJoni\t3\tRiver\t%1\n"        // no third song
                                          "Song=Blue\tSomeone\t2\tRiver\t%1\n"     // another artist
                                          "Song=Court\tCrimson\t1\tSchizoid Man\t%1\n") // another title
                               .arg(audio)
                               .toUtf8()));
        QVERIFY(Reload(QStringLiteral("demo.mus")));
        QCOMPARE(FIndex->Count(), 1);
        QCOMPARE(FIndex->Source(SongTitled(FDB.get(), QStringLiteral("River"))).Path, audio);
    }

    void mergeCarriesBothDatabasesSources()
    {
        // The other file: an album of its own and the same "Court" album with another source.
        AddAlbum(FDB.get(), QStringLiteral("Hejira"), QStringLiteral("Joni"), {QStringLiteral("Coyote")});
        AddAlbum(FDB.get(), QStringLiteral("Court"), QStringLiteral("Crimson"), {QStringLiteral("Schizoid")});
        FIndex->SetSource(SongTitled(FDB.get(), QStringLiteral("Coyote")), FileSource(Path(QStringLiteral("coyote.flac"))));
        FIndex->SetSource(SongTitled(FDB.get(), QStringLiteral("Schizoid")), FileSource(Path(QStringLiteral("theirs.flac"))));
        QVERIFY(SaveAs(QStringLiteral("other.mus")));
        // The other file was built with the same database and index, so both are emptied before
        // the test's own albums are added.
        FDB->NewDatabase();

        Fill();
        FIndex->SetSource(SongTitled(FDB.get(), QStringLiteral("Schizoid")), FileSource(Path(QStringLiteral("ours.flac"))));
        // The state has to be taken before MergeDB changes the database. AfterMerge then combines
        // it with the sources of the other file, which it is given by name.
        const TSourceIndex::TMergeState state = FIndex->BeforeMerge();
        QVERIFY(FDB->MergeDB(Path(QStringLiteral("other.mus"))));
        FIndex->AfterMerge(state, Path(QStringLiteral("other.mus")));

        // Three songs from Fill and two from the other file: the merge keeps both copies of
        // "Court" instead of joining them. Every song has a source, so the index also holds five.
        QCOMPARE(FDB->GetAllSongs().Count(), 5);
        QCOMPARE(FIndex->Count(), 5);
        QCOMPARE(FIndex->Source(SongTitled(FDB.get(), QStringLiteral("Coyote"))).Path, Path(QStringLiteral("coyote.flac")));
        QCOMPARE(FIndex->Source(SongTitled(FDB.get(), QStringLiteral("River"))).StartMs, 1000);
        // The album in both: one copy has each database's source.
        QStringList both;
        // SongTitled returns 0 when a title occurs twice, so both copies are collected with
        // SongsTitled. Sorting makes the result independent of which copy comes first.
        for (quint32 song : SongsTitled(FDB.get(), QStringLiteral("Schizoid")))
            both.append(QFileInfo(FIndex->Source(song).Path).fileName());
        both.sort();
        QCOMPARE(both, (QStringList{QStringLiteral("ours.flac"), QStringLiteral("theirs.flac")}));
        QVERIFY(FIndex->Changed());
        // Saved and read again, each copy keeps its own.
        QVERIFY(SaveAs(QStringLiteral("merged.mus")));
        // The two copies of "Schizoid" agree in album, artist, position and title, so names cannot
        // tell them apart. Comparing the whole list in order shows that their sources were not
        // swapped or given to one copy twice.
        const QList<TSourceSongEntry> before = FIndex->Entries();
        QVERIFY(Reload(QStringLiteral("merged.mus")));
        QCOMPARE(FIndex->Entries(), before);
    }

    void failedMergeKeepsTheSources()
    {
        Fill();
        const TSourceIndex::TMergeState state = FIndex->BeforeMerge();
        // No file of this name was written, so the merge fails. AfterMerge is not called, and the
        // sources must still be in place without it.
        QVERIFY(!FDB->MergeDB(Path(QStringLiteral("missing.mus"))));
        Q_UNUSED(state);
        QCOMPARE(FIndex->Count(), 2);
        QCOMPARE(FIndex->Source(SongTitled(FDB.get(), QStringLiteral("River"))).EndMs, 2000);
    }

    void loudnessHoldsWhileTheFileIsUnchanged()
    {
        Fill();
        const TAudioSource source = FileSource(Path(QStringLiteral("b1.flac")));
        QVERIFY(!FIndex->FindLoudness(source));
        FIndex->StoreLoudness(source, {-14.236, 0.5});
        // A file that is not there is not measured for later.
        FIndex->StoreLoudness(FileSource(Path(QStringLiteral("gone.flac"))), {-10, 0.5});
        QVERIFY(!FIndex->FindLoudness(FileSource(Path(QStringLiteral("gone.flac")))));
        // The value is rounded to two decimals when it is stored, so -14.236 is already -14.24
        // here. The same number then comes back after saving and loading.
        QCOMPARE(*FIndex->FindLoudness(source), (TSourceLoudness{-14.24, 0.5}));
        // Another stretch of the same file is another sound.
        QVERIFY(!FIndex->FindLoudness(FileSource(source.Path, 0, 1000)));
        QVERIFY(FIndex->MeasurementsChanged());

        QVERIFY(SaveAs(QStringLiteral("demo.mus")));
        QVERIFY(!FIndex->MeasurementsChanged());
        QVERIFY(Reload(QStringLiteral("demo.mus")));
        QCOMPARE(*FIndex->FindLoudness(source), (TSourceLoudness{-14.24, 0.5}));

        // A file changed since: measured again.
        QVERIFY(WriteBytes(source.Path, QByteArrayLiteral("RIFF and more")));
        QVERIFY(!FIndex->FindLoudness(source));
    }

    void silenceAndMeasurementsFromAnotherThread()
    {
        Fill();
        const TAudioSource source = FileSource(Path(QStringLiteral("b1.flac")));
        TSourceIndex* index = FIndex.get();
        QtConcurrent::run([index, source] {
            // Minus infinity is a valid result that stands for silence and is kept. The NaN stored
            // next is no measurement, so looking it up must find nothing.
            index->StoreLoudness(source, {-std::numeric_limits<double>::infinity(), 0});
            // Waiting for the task makes sure that both values are stored before the next thread
            // looks for them, and that the index is not used from two threads after the test has
            // ended.
            index->StoreLoudness(FileSource(source.Path, 0, 500), {std::nan(""), 0});
        }).waitForFinished();
        const std::optional<TSourceLoudness> found =
            QtConcurrent::run([index, source] { return index->FindLoudness(source); }).result();
        QVERIFY(found && std::isinf(found->IntegratedLufs) && found->IntegratedLufs < 0);
        QVERIFY(!FIndex->FindLoudness(FileSource(source.Path, 0, 500)));
        QVERIFY(SaveAs(QStringLiteral("demo.mus")));
        // Silence is written as -inf, and the second number with six decimals. This form has to be
        // kept for the file to be read back.
        QVERIFY(FileBytes(Path(QStringLiteral("demo.mus.sources"))).contains("\t-inf\t0.000000\n"));
    }

    void measurementsAreKeptQuietlyOnlyForAnUnchangedDatabase()
    {
        Fill();
        QVERIFY(SaveAs(QStringLiteral("demo.mus")));
        const QString index = Path(QStringLiteral("demo.mus.sources"));
        const QByteArray saved = FileBytes(index);
        const TAudioSource source = FileSource(Path(QStringLiteral("b1.flac")));
        FIndex->StoreLoudness(source, {-20, 0.25});

        // Unsaved changes: the measurement waits for Save.
        AddAlbum(FDB.get(), QStringLiteral("New"), QStringLiteral("Who"), {QStringLiteral("One")});
        FIndex->KeepMeasurements();
        QCOMPARE(FileBytes(index), saved);

        // Loading again drops the unsaved album, so the database counts as unchanged and the
        // measurement can be written without a save.
        QVERIFY(Reload(QStringLiteral("demo.mus")));
        FIndex->StoreLoudness(source, {-20, 0.25});
        FIndex->KeepMeasurements();
        // The song lines stay byte for byte as they were and the measurement is added after them.
        // The loudness has two decimals, the second number six.
        QVERIFY(FileBytes(index).startsWith(saved));
        QVERIFY(FileBytes(index).endsWith("\t-20.00\t0.250000\n"));
        QVERIFY(!FIndex->MeasurementsChanged());
        QVERIFY(!FDB->GetChanged());

        // Measurements of sounds no song has are not written.
        FIndex->StoreLoudness(FileSource(Path(QStringLiteral("demo.mus"))), {-1, 1});
        QVERIFY(SaveAs(QStringLiteral("demo.mus")));
        QCOMPARE(FileBytes(index).count("Loudness="), 1);
    }
};

// No test here uses a window, so an application object without a user interface is enough and no
// display is needed.
QTEST_GUILESS_MAIN(TSourceIndexTest)
#include "sourceindex_test.moc"
