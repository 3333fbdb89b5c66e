// SPDX-License-Identifier: GPL-3.0-or-later
#include "sidefilejob.h"

#include "sidefixtures.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

using namespace TestSide;

namespace {

// A cache that knows nothing and holds the job at its first question until the test lets it
// go on, so that a cancel lands in the middle of the work.
class TGateCache : public TLoudnessCache {
public:
    QSemaphore Asked;
    QSemaphore Go;
    QThread* Thread = nullptr;
    std::optional<TLoudness> Find(const TAudioSource&) override
    {
        Thread = QThread::currentThread();
        Asked.release();
        Go.acquire();
        return std::nullopt;
    }
    void Store(const TAudioSource&, const TLoudness&) override { }
};

} // namespace

// The side written off the window's thread: progress, the end, and Cancel.
class TSideFileJobTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> FDir;
    TSidePlan FPlan;

private Q_SLOTS:
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        QVERIFY(FDir->isValid());
        FPlan = {};
        FPlan.PauseSeconds = 1;
        for (int i = 0; i < 2; ++i) {
            TSideSong song { QStringLiteral("Song %1").arg(i + 1), {}, {}, 3,
                { FDir->filePath(QStringLiteral("%1.wav").arg(i)) } };
            QVERIFY(WriteWav(song.Source.Path, 3 * Rate, Square(0.1 * (i + 1))));
            FPlan.Songs.append(song);
        }
    }
    void cleanup() { FDir.reset(); }

    void writes()
    {
        TSideFileJob job;
        QSignalSpy measuring(&job, &TSideFileJob::Measuring);
        QSignalSpy writing(&job, &TSideFileJob::Writing);
        QSignalSpy finished(&job, &TSideFileJob::Finished);
        const QString target = FDir->filePath(QStringLiteral("side.flac"));
        QVERIFY(job.Start(FPlan, target));
        QVERIFY(!job.Start(FPlan, target));
        QVERIFY(finished.wait(30000));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished[0][0].toBool(), true);
        QVERIFY2(job.Succeeded(), qPrintable(job.ErrorText()));
        QVERIFY(QFileInfo(target).size() > 0);
        // Both songs measured; the file written to its last frame, seen in order.
        QCOMPARE(measuring.last()[0].toInt(), 1);
        QCOMPARE(measuring.last()[1].toLongLong(), measuring.last()[2].toLongLong());
        QVERIFY(writing.size() > 1);
        const qint64 total = qint64(3 + 1 + 3) * Rate;
        QCOMPARE(writing.last()[1].toLongLong(), total);
        QCOMPARE(writing.last()[0].toLongLong(), total);
        for (int i = 1; i < writing.size(); ++i)
            QVERIFY(writing[i][0].toLongLong() > writing[i - 1][0].toLongLong());
    }

    void cancels()
    {
        TGateCache cache;
        TSideFileJob job;
        QSignalSpy finished(&job, &TSideFileJob::Finished);
        const QString target = FDir->filePath(QStringLiteral("side.wav"));
        QVERIFY(job.Start(FPlan, target, &cache));
        QVERIFY(cache.Asked.tryAcquire(1, 30000));
        QVERIFY(cache.Thread != QThread::currentThread());
        job.Cancel();
        cache.Go.release(10);
        QVERIFY(finished.wait(30000));
        QCOMPARE(finished[0][0].toBool(), false);
        QVERIFY(job.WasCancelled());
        QVERIFY(!job.ErrorText().isEmpty());
        QVERIFY(!QFileInfo::exists(target));
    }

    // A failure reaches the window as a text naming the song.
    void fails()
    {
        TSideFileJob job;
        QSignalSpy finished(&job, &TSideFileJob::Finished);
        QVERIFY(QFile::remove(FPlan.Songs[1].Source.Path));
        QVERIFY(job.Start(FPlan, FDir->filePath(QStringLiteral("side.wav"))));
        QVERIFY(finished.wait(30000));
        QVERIFY(!job.Succeeded() && !job.WasCancelled());
        QVERIFY2(job.ErrorText().contains(QStringLiteral("Song 2")), qPrintable(job.ErrorText()));
        // Told to go on, the same side is written with silence in the song's place.
        QVERIFY(job.Start(FPlan, FDir->filePath(QStringLiteral("side.wav")), nullptr, true));
        QVERIFY(finished.wait(30000));
        QVERIFY2(job.Succeeded(), qPrintable(job.ErrorText()));
    }
};

QTEST_GUILESS_MAIN(TSideFileJobTest)
#include "sidefilejob_test.moc"
