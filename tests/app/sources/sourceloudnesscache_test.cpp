// SPDX-License-Identifier: GPL-3.0-or-later
#include "sidestream.h"
#include "sourcefixture.h"
#include "sourceindex.h"
#include "sourceloudnesscache.h"
#include "testdatabase.h"

#include "../import/audiofixtures.h"

#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

// The recording measures a song once: its loudness goes into the source index, is written
// beside the music file, and is found again until the song's file changes.
class TSourceLoudnessCacheTest : public QObject {
    Q_OBJECT
private:
    // Members are destroyed in reverse order, so the index goes before the database it points to,
    // and the folder goes last.
    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TKorvanderDB> FDB;
    std::unique_ptr<TSourceIndex> FIndex;

    QString Path(const QString& name) const { return FDir->filePath(name); }

    // What one run reports: Measured is set only if the progress callback was called, and Loudness
    // is filled only if Ok is true.
    struct TPrepared {
        bool Ok = false;
        bool Measured = false;
        TLoudness Loudness;
    };
    // Prepares a side of the one song on another thread, as the recording does.
    TPrepared Prepare(const TAudioSource& source)
    {
        TSidePlan plan;
        TSideSong song;
        song.Title = QStringLiteral("River");
        song.PlannedSeconds = 2;
        song.Source = source;
        plan.Songs.append(song);
        // The cache is made on the calling thread and lent to the worker by reference. That is
        // sound because result() below waits for the worker before the cache goes out of scope.
        TSourceLoudnessCache cache(FIndex.get());
        return QtConcurrent::run([plan, &cache] {
            TSideStream stream(plan, &cache);
            TPrepared p;
            // The callback serves as the sign of a measurement: a song whose loudness is found in
            // the cache must not trigger it.
            p.Ok = stream.Prepare(nullptr, [&p](int, qint64, qint64) { p.Measured = true; });
            if (p.Ok)
                p.Loudness = stream.Songs().first().Loudness;
            return p;
        }).result();
    }

private Q_SLOTS:
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        FDB = NewTestDatabase();
        // The index holds a plain pointer to the database, so the database has to be made first.
        FIndex = std::make_unique<TSourceIndex>(FDB.get());
    }
    void cleanup()
    {
        // The index is released before the database it was built on; the folder stays until the
        // next init() replaces it.
        FIndex.reset();
        FDB.reset();
    }

    void aSongIsMeasuredOnceWhileItsFileIsUnchanged()
    {
        const QString file = Path(QStringLiteral("river.wav"));
        QVERIFY(TestAudio::WriteWav(file, 2000));
        AddAlbum(FDB.get(), QStringLiteral("Blue"), QStringLiteral("Joni"), {QStringLiteral("River")});
        const TAudioSource source{file, 0, -1};
        // Ties the file to the album's song, so the source belongs to a song in the database.
        FIndex->SetSource(SongTitled(FDB.get(), QStringLiteral("River")), source);

        const TPrepared first = Prepare(source);
        QVERIFY(first.Ok);
        QVERIFY(first.Measured);
        QVERIFY(FIndex->FindLoudness(source));
        const TPrepared second = Prepare(source);
        QVERIFY(second.Ok);
        QVERIFY(!second.Measured);
        QCOMPARE(second.Loudness.IntegratedLufs, FIndex->FindLoudness(source)->IntegratedLufs);
        QCOMPARE(second.Loudness.SamplePeak, FIndex->FindLoudness(source)->SamplePeak);

        // Kept beside the music file for the next time it is opened.
        FDB->SetFileName(Path(QStringLiteral("blue.mus")));
        QVERIFY(FDB->SaveDB());
        // The index is saved under the music file's name, so this must follow SetFileName.
        QVERIFY(FIndex->Save(FDB->FileName(), nullptr));
        FDB->NewDatabase();
        // A new database empties the index too, so what is found after reopening must have come
        // from the disk.
        QVERIFY(!FIndex->FindLoudness(source));
        FDB->SetFileName(Path(QStringLiteral("blue.mus")));
        // Nothing here loads the index directly: opening the database is enough to bring the
        // loudness back.
        QVERIFY(FDB->LoadDB());
        const TPrepared reopened = Prepare(source);
        QVERIFY(reopened.Ok);
        QVERIFY(!reopened.Measured);

        // The file changed: measured again.
        QVERIFY(TestAudio::WriteWav(file, 2500));
        // The source is the same as before, path and stretch alike, so only the state of the file
        // can tell that the stored loudness is out of date.
        const TPrepared changed = Prepare(source);
        QVERIFY(changed.Ok);
        QVERIFY(changed.Measured);
    }

    void aCacheWithoutItsIndexFindsNothing()
    {
        const QString file = Path(QStringLiteral("river.wav"));
        QVERIFY(TestAudio::WriteWav(file, 1000));
        const TAudioSource source{file, 0, -1};
        TSourceLoudnessCache cache(FIndex.get());
        cache.Store(source, {-12.5, 0.5});
        QCOMPARE(cache.Find(source)->IntegratedLufs, -12.5);
        // The index goes while the cache still refers to it. From here Find must come back empty,
        // and Store must simply return.
        FIndex.reset();
        QVERIFY(!cache.Find(source));
        cache.Store(source, {-1, 1});
    }
};

QTEST_GUILESS_MAIN(TSourceLoudnessCacheTest)
#include "sourceloudnesscache_test.moc"
