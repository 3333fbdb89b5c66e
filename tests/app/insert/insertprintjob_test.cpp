// SPDX-License-Identifier: GPL-3.0-or-later
// The print job over an insert document: copies as jobs or as pages, the cancel box and its
// Cancel, and the clean-up after every job, on a printer and on a PDF writer alike.
#include "insertprintjob.h"

#include "canceldialog.h"
#include "canceldlgwrapper.h"
#include "insertalbums.h"
#include "insertdocument.h"
#include "insertprinter.h"
#include "korvanderdb.h"
#include "pdfpages.h"
#include "songarrangement.h"
#include "testdatabase.h"

#include <QApplication>
#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

Q_DECLARE_METATYPE(TInsertPrintJob::TCopyMode)

namespace {
enum TWhat { Insert, SongList, CalibrationPage };

// A printer or a PDF writer writing path, at 300 dpi on Letter.
struct TDevice {
    std::unique_ptr<QPrinter> Printer;
    std::unique_ptr<QPdfWriter> Writer;

    TDevice(bool printer, const QString& path)
    {
        if (printer) {
            Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            Printer->setOutputFormat(QPrinter::PdfFormat);
            Printer->setOutputFileName(path);
            Printer->setResolution(300);
            Printer->setPageSize(QPageSize(QPageSize::Letter));
        } else {
            Writer = std::make_unique<QPdfWriter>(path);
            Writer->setResolution(300);
            Writer->setPageSize(QPageSize(QPageSize::Letter));
        }
    }
    QPagedPaintDevice& Device() const
    {
        return Printer ? static_cast<QPagedPaintDevice&>(*Printer) : static_cast<QPagedPaintDevice&>(*Writer);
    }
    // Ends the writer, so that its file is complete.
    void Close() { Writer.reset(); }
};

int PagesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? PdfPages::CountPages(f.readAll()) : -1;
}
} // namespace

class TInsertPrintJobTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FDir;
    std::unique_ptr<TKorvanderDB> FDB;
    std::unique_ptr<TKorvanderArtist> FArtist;
    std::unique_ptr<TKorvanderAlbum> FBlue;
    std::unique_ptr<QWidget> FWindow;
    std::unique_ptr<TInsertDocument> FDocument;
    std::unique_ptr<TInsertPrintJob> FJob;

    bool Print(TWhat what, QPagedPaintDevice& device, int copies, TInsertPrintJob::TCopyMode mode)
    {
        switch (what) {
        case Insert:
            return FJob->PrintInsert(device, copies, mode);
        case SongList:
            return FJob->PrintSongList(device, copies, mode);
        case CalibrationPage:
            break;
        }
        return FJob->PrintCalibrationPage(device, copies, mode);
    }

private Q_SLOTS:
    void initTestCase() { TKorvanderDB::SetLibraryPath(QString()); }
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
        qputenv("KORVANDER_CONFIG_DIR", FDir->path().toLocal8Bit());
        FDB = NewTestDatabase();
        FArtist = TKorvanderArtist::CreateNew(FDB.get(), QStringLiteral("Joni Mitchell"));
        FBlue = InsertAlbums::Blue(FDB.get(), FArtist.get());
        FWindow = std::make_unique<QWidget>();
        FDocument = std::make_unique<TInsertDocument>();
        FDocument->SongArrangement()->SetDataSource(FDB.get());
        FDocument->SongArrangement()->AddMusic(FBlue.get());
        FDocument->SetFlapLines(TInsertDocument::FrontFlap, { QStringLiteral("Blue") });
        FJob = std::make_unique<TInsertPrintJob>(FDocument.get(), FWindow.get());
    }
    void cleanup()
    {
        FJob.reset();
        FDocument.reset();
        FWindow.reset();
        FBlue.reset();
        FArtist.reset();
        if (FDB)
            FDB->NewDatabase();
        FDB.reset();
    }

    // Each copy is told; as jobs a file is written anew by each (and holds one page), as
    // pages of one job it holds them all.
    void copies_data()
    {
        QTest::addColumn<int>("what");
        QTest::addColumn<bool>("printer");
        QTest::addColumn<TInsertPrintJob::TCopyMode>("mode");
        QTest::addColumn<int>("copies");
        QTest::addColumn<int>("pages");
        for (const auto& [what, name] : { std::pair { Insert, "insert" }, std::pair { SongList, "song list" },
                 std::pair { CalibrationPage, "calibration page" } }) {
            QTest::addRow("%s, printer, 3 jobs", name)
                << int(what) << true << TInsertPrintJob::JobPerCopy << 3 << 1;
            QTest::addRow("%s, printer, 3 pages", name)
                << int(what) << true << TInsertPrintJob::PagePerCopy << 3 << 3;
            QTest::addRow("%s, PDF writer, 2 pages", name)
                << int(what) << false << TInsertPrintJob::PagePerCopy << 2 << 2;
            QTest::addRow("%s, preview, 2 pages", name)
                << int(what) << true << TInsertPrintJob::Preview << 2 << 2;
        }
    }
    void copies()
    {
        QFETCH(int, what);
        QFETCH(bool, printer);
        QFETCH(TInsertPrintJob::TCopyMode, mode);
        QFETCH(int, copies);
        QFETCH(int, pages);
        const QString pdf = FDir->filePath(QStringLiteral("out.pdf"));
        TDevice device(printer, pdf);
        QList<int> told;
        const auto tell = [&told](int copy) { told.append(copy); };
        connect(FJob.get(), &TInsertPrintJob::InsertJobDone, this, tell);
        connect(FJob.get(), &TInsertPrintJob::SongListJobDone, this, tell);
        connect(FJob.get(), &TInsertPrintJob::CalibrationJobDone, this, tell);
        QVERIFY(Print(TWhat(what), device.Device(), copies, mode));
        device.Close();
        QList<int> all;
        for (int c = 1; c <= copies; ++c)
            all.append(c);
        QCOMPARE(told, all);
        QCOMPARE(PagesOf(pdf), pages);
        QVERIFY(!FJob->Running());
        if (printer)
            QCOMPARE(device.Printer->docName(),
                what == Insert         ? QStringLiteral("Korvander Cassette Insert")
                    : what == SongList ? QStringLiteral("Korvander Song List")
                                       : QStringLiteral("Korvander Calibration Page"));
    }

    // The cancel box stands over every other window while the insert is drawn, except in a
    // preview, and is gone afterwards with every window usable again.
    void cancelBoxWhileTheInsertIsDrawn_data()
    {
        QTest::addColumn<TInsertPrintJob::TCopyMode>("mode");
        QTest::addColumn<bool>("box");
        QTest::newRow("jobs") << TInsertPrintJob::JobPerCopy << true;
        QTest::newRow("pages") << TInsertPrintJob::PagePerCopy << true;
        QTest::newRow("preview") << TInsertPrintJob::Preview << false;
    }
    void cancelBoxWhileTheInsertIsDrawn()
    {
        QFETCH(TInsertPrintJob::TCopyMode, mode);
        QFETCH(bool, box);
        QWidget other;
        other.show();
        TDevice device(true, FDir->filePath(QStringLiteral("box.pdf")));
        QList<std::pair<bool, bool>> during; // box shown, other window enabled
        connect(FJob.get(), &TInsertPrintJob::InsertJobDone, this, [&] {
            during.append({ FJob->CancelBox()->Dialog() != nullptr, other.isEnabled() });
        });
        QVERIFY(FJob->PrintInsert(device.Device(), 2, mode));
        QCOMPARE(during, (QList<std::pair<bool, bool>>(2, { box, !box })));
        QVERIFY(!FJob->CancelBox()->Dialog());
        QVERIFY(other.isEnabled());
        QVERIFY(FWindow->isEnabled());
    }

    // Pressed while the first page is composed, Cancel ends that job without its page, starts
    // no further copy and leaves no half-drawn file; the next job prints normally.
    void cancelStopsTheRemainingCopies_data()
    {
        QTest::addColumn<TInsertPrintJob::TCopyMode>("mode");
        QTest::newRow("jobs") << TInsertPrintJob::JobPerCopy;
        QTest::newRow("pages") << TInsertPrintJob::PagePerCopy;
    }
    void cancelStopsTheRemainingCopies()
    {
        QFETCH(TInsertPrintJob::TCopyMode, mode);
        const QString pdf = FDir->filePath(QStringLiteral("insert.pdf"));
        TDevice device(true, pdf);
        QSignalSpy jobs(FJob.get(), &TInsertPrintJob::InsertJobDone);
        QTimer::singleShot(0, FJob.get(), [this] {
            if (TCancelDialog* d = FJob->CancelBox()->Dialog())
                d->CancelBtn()->click();
        });
        QVERIFY(FJob->PrintInsert(device.Device(), 3, mode));
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs.first().at(0).toInt(), 1);
        QVERIFY(jobs.first().at(1).toBool());
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(FWindow->isEnabled());
        QVERIFY(!FJob->CancelBox()->Dialog());
        jobs.clear();
        QVERIFY(FJob->PrintInsert(device.Device(), 3, mode));
        QCOMPARE(jobs.size(), 3);
        QVERIFY(!jobs.last().at(1).toBool());
        QCOMPARE(PagesOf(pdf), mode == TInsertPrintJob::PagePerCopy ? 3 : 1);
    }

    // While one job draws no other starts, whatever it would draw on.
    void oneJobAtATime()
    {
        TDevice first(true, FDir->filePath(QStringLiteral("first.pdf")));
        TDevice second(false, FDir->filePath(QStringLiteral("second.pdf")));
        QList<bool> refused;
        QTimer::singleShot(0, FJob.get(), [&] {
            refused = { FJob->Running(), !FJob->PrintInsert(second.Device(), 1),
                !FJob->PrintSongList(second.Device(), 1), !FJob->PrintCalibrationPage(second.Device(), 1) };
        });
        QVERIFY(FJob->PrintInsert(first.Device(), 1));
        QCOMPARE(refused, QList<bool>(4, true));
        QVERIFY(!FJob->Running());
    }

    // A device that cannot start: false, and nothing is left behind, on a printer and on a
    // PDF writer alike.
    void deviceThatCannotStart_data()
    {
        QTest::addColumn<int>("what");
        QTest::addColumn<bool>("printer");
        for (const auto& [what, name] : { std::pair { Insert, "insert" }, std::pair { SongList, "song list" },
                 std::pair { CalibrationPage, "calibration page" } }) {
            QTest::addRow("%s, printer", name) << int(what) << true;
            QTest::addRow("%s, PDF writer", name) << int(what) << false;
        }
    }
    void deviceThatCannotStart()
    {
        QFETCH(int, what);
        QFETCH(bool, printer);
        TDevice device(printer, QStringLiteral("/nonexistent-folder/out.pdf"));
        QSignalSpy inserts(FJob.get(), &TInsertPrintJob::InsertJobDone);
        QVERIFY(!Print(TWhat(what), device.Device(), 2, TInsertPrintJob::JobPerCopy));
        QCOMPARE(inserts.size(), 0);
        QVERIFY(!FJob->Running());
        QVERIFY(!FJob->CancelBox()->Dialog());
        QVERIFY(FWindow->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        // The job is free for the next one.
        TDevice good(printer, FDir->filePath(QStringLiteral("good.pdf")));
        QVERIFY(Print(TWhat(what), good.Device(), 1, TInsertPrintJob::JobPerCopy));
    }

    // The printed song list ends each side's songs with its totals row: rendered back from the
    // PDF, a page of one side holds the header, its rule, the songs and one row more.
    void songListPrintsTheSideTotals()
    {
        KORV_REQUIRE_PDFTOPPM();
        const auto inkBands = [this](const QString& name) {
            const QString pdf = FDir->filePath(name);
            {
                QPdfWriter writer(pdf);
                writer.setResolution(300);
                writer.setPageSize(QPageSize(QPageSize::Letter));
                if (!FJob->PrintSongList(writer, 1, TInsertPrintJob::PagePerCopy))
                    return -1;
            }
            const QList<QImage> pages = PdfPages::Render(pdf, 300);
            if (pages.size() != 1)
                return -1;
            int bands = 0;
            bool inBand = false;
            const QImage& page = pages.first();
            for (int y = 0; y < page.height(); ++y) {
                bool ink = false;
                for (int x = 0; x < page.width() && !ink; ++x)
                    ink = qGray(page.pixel(x, y)) < 128;
                if (ink && !inBand)
                    ++bands;
                inBand = ink;
            }
            return bands;
        };
        // Header, rule, three songs of "Blue", side 1's totals; side 2 has no songs.
        QCOMPARE(inkBands(QStringLiteral("one side.pdf")), 6);
        FDocument->SongArrangement()->SetTapeLength(1000);
        // 8:20 a side: "All I Want" and "California" (7:25) on side 1, "River" on side 2.
        QCOMPARE(FDocument->SongArrangement()->SongsOnSide(TSongArrangement::Side2).size(), 1);
        QCOMPARE(inkBands(QStringLiteral("two sides.pdf")), 7);
    }

    // Copies of the song list as separate jobs, each told with its number and pages; the
    // columns are those of the printer's page.
    void songListCopiesAreSeparateJobs()
    {
        TDevice device(true, FDir->filePath(QStringLiteral("songs.pdf")));
        QSignalSpy jobs(FJob.get(), &TInsertPrintJob::SongListJobDone);
        QVERIFY(FJob->PrintSongList(device.Device(), 2, TInsertPrintJob::JobPerCopy));
        QCOMPARE(jobs.size(), 2);
        QCOMPARE(jobs.at(1).at(0).toInt(), 2);
        QCOMPARE(jobs.at(0).at(1).toInt(), 1);
        const TSongListPrinter::TColumns& cols = FJob->SongListColumns();
        QVERIFY(cols.TimeColumn > cols.AlbumColumn);
        QCOMPARE(cols.AlbumColumn, cols.TimeColumn / 2);
        // An inch and "000:00" from the right edge of the page's printable width.
        QVERIFY(cols.TimeColumn < device.Printer->width() - 300);
        QVERIFY(cols.TimeColumn > device.Printer->width() - 600);
    }
};

QTEST_MAIN(TInsertPrintJobTest)
#include "insertprintjob_test.moc"
