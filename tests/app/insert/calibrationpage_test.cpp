// SPDX-License-Identifier: GPL-3.0-or-later
// The calibration page drawn at 300 dpi and measured in pixels, and printed from the window.
#include "calibrationpage.h"

#include "cassetteinsert.h"
#include "insertarranger.h"
#include "insertdocument.h"
#include "insertprintjob.h"
#include "insertsection.h"
#include "pdfpages.h"
#include "scriptedresponder.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
constexpr int Dpi = 300;

bool Dark(const QImage& img, int x, int y)
{
    return x >= 0 && y >= 0 && x < img.width() && y < img.height() && qGray(img.pixel(x, y)) < 128;
}

// Where the dark runs along a row (or a column) begin.
QList<int> RunStarts(const QImage& img, QPoint from, QPoint step, int length)
{
    QList<int> starts;
    bool dark = false;
    for (int i = 0; i < length; ++i) {
        const QPoint p = from + step * i;
        const bool d = Dark(img, p.x(), p.y());
        if (d && !dark)
            starts.append(i);
        dark = d;
    }
    return starts;
}
} // namespace

class TCalibrationPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> FConfig;

private Q_SLOTS:
    void init()
    {
        FConfig = std::make_unique<QTemporaryDir>();
        qputenv("KORVANDER_CONFIG_DIR", FConfig->path().toLocal8Bit());
    }

    // Only the long ticks of whole inches (and whole centimetres) reach 0.2 inch from the base
    // line: the first and the last are exactly 4.00 inches (10 cm) apart, across the page and
    // down it. The page is drawn half an inch inside a larger picture, so that whatever would
    // be printed outside the printable area shows there.
    void rulersMeasureTrueLengths_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QSize>("page"); // tenths of an inch
        QTest::addColumn<bool>("across");
        QTest::addColumn<bool>("besideTheInsert"); // the rulers across the page
        QTest::newRow("stacked on Letter") << 0 << QSize(85, 110) << true << false;
        QTest::newRow("side by side on Letter") << 2 << QSize(85, 110) << true << false;
        QTest::newRow("stacked on a landscape page") << 0 << QSize(110, 85) << true << true;
        QTest::newRow("no room across beside a tall insert") << 0 << QSize(85, 70) << false << false;
    }
    void rulersMeasureTrueLengths()
    {
        QFETCH(int, layout);
        QFETCH(QSize, page);
        QFETCH(bool, across);
        QFETCH(bool, besideTheInsert);
        const int margin = Dpi / 2;
        const QSize printable(page.width() * Dpi / 10, page.height() * Dpi / 10);
        QImage sheet(printable.width() + 2 * margin, printable.height() + 2 * margin, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        sheet.setDotsPerMeterX(qRound(Dpi / 0.0254));
        sheet.setDotsPerMeterY(qRound(Dpi / 0.0254));
        TInsertDocument document;
        document.SetLayout(InsertArrangement(layout));
        QPainter p(&sheet);
        p.translate(margin, margin);
        const TCalibrationPage::TPlaces places = TCalibrationPage::Paint(p, document, printable);
        p.end();
        const QRect area(QPoint(margin, margin), printable);
        const QPoint origin = area.topLeft();

        // Nothing outside the printable area: no note running off the side, no "0" above the top.
        for (int y = 0; y < sheet.height(); ++y)
            for (int x = 0; x < sheet.width(); ++x)
                if (!area.contains(x, y) && Dark(sheet, x, y))
                    QFAIL(qPrintable(QStringLiteral("ink outside the printable area at %1, %2").arg(x - margin).arg(y - margin)));

        const auto measure = [&](const QPoint& start, bool down) {
            // Across the ticks, 0.2 inch from the base line, along the ruler.
            const QPoint off = down ? QPoint(Dpi / 5, 0) : QPoint(0, -Dpi / 5);
            return RunStarts(sheet, origin + start + off, down ? QPoint(0, 1) : QPoint(1, 0), Dpi * 41 / 10);
        };
        QVERIFY(places.Down);
        QCOMPARE(places.Across, across);
        for (const bool down : {true, false}) {
            if (!down && !across)
                continue;
            QCOMPARE(measure(down ? places.InchDown : places.InchAcross, down), (QList<int>{0, 300, 600, 900, 1200}));
            const QList<int> cm = measure(down ? places.CmDown : places.CmAcross, down);
            QCOMPARE(cm.size(), 11);
            QCOMPARE(cm.first(), 0);
            QCOMPARE(cm.last(), 1181); // 10 cm = 1181.1 pixels
            QCOMPARE(cm.at(5), 591);   // 5 cm = 590.55
        }
        // Down the page beside the insert; across under it, or beside it in the column.
        QVERIFY(places.InchDown.x() > 1200);
        if (across)
            QCOMPARE(places.InchAcross.x() > 1200, besideTheInsert);
        // The notes are written, whole lines, within the page.
        QVERIFY(!places.Notes.isEmpty());
        QVERIFY2(QRect(QPoint(0, 0), printable).contains(places.Notes), qPrintable(QStringLiteral("%1 %2 %3 %4").arg(places.Notes.x()).arg(places.Notes.y()).arg(places.Notes.width()).arg(places.Notes.height())));
        bool written = false;
        for (int y = places.Notes.top(); y <= places.Notes.bottom() && !written; ++y)
            for (int x = places.Notes.left(); x <= places.Notes.right() && !written; ++x)
                written = Dark(sheet, origin.x() + x, origin.y() + y);
        QVERIFY(written);
        // The insert's outline where the insert prints: its frame at the top left, 4 inches wide.
        QVERIFY(Dark(sheet, margin + 600, margin));
        QVERIFY(Dark(sheet, margin, margin + 100));
        QVERIFY(Dark(sheet, margin + 1199, margin + 100));
        QVERIFY(!Dark(sheet, margin + 1200, margin + 100));
        // A side's bottom: 6.4 inches stacked, 3.8 side by side, and nothing inside the flap.
        const int bottom = margin + (layout == 0 ? 64 : 38) * Dpi / 10;
        QVERIFY(Dark(sheet, margin + 600, bottom - 1));
        QVERIFY(!Dark(sheet, margin + 600, bottom + 1));
        QVERIFY(!Dark(sheet, margin + 600, margin + 100));
    }

    // Printed to a PDF file and read back from it, the rulers measure true both ways, at the
    // places the page gives them on the printable area.
    void printedRulersMeasureTrue()
    {
        KORV_REQUIRE_PDFTOPPM();
        const QString pdf = FConfig->filePath(QStringLiteral("rulers.pdf"));
        TInsertDocument document;
        QWidget window;
        TInsertPrintJob job(&document, &window);
        const QPageLayout layout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0.25, 0.25, 0.25, 0.25),
                                 QPageLayout::Inch);
        {
            QPdfWriter writer(pdf);
            writer.setResolution(Dpi);
            writer.setPageLayout(layout);
            QVERIFY(job.PrintCalibrationPage(writer, 1, TInsertPrintJob::PagePerCopy));
        }
        const QList<QImage> pages = PdfPages::Render(pdf, Dpi);
        QCOMPARE(pages.size(), 1);
        const QImage& sheet = pages.first();
        // The same page drawn on a picture of the printable area says where the rulers are.
        const QRect printable = layout.paintRectPixels(Dpi);
        QImage probe(printable.size(), QImage::Format_RGB32);
        probe.setDotsPerMeterX(qRound(Dpi / 0.0254));
        probe.setDotsPerMeterY(qRound(Dpi / 0.0254));
        QPainter p(&probe);
        const TCalibrationPage::TPlaces places = TCalibrationPage::Paint(p, document);
        p.end();
        QVERIFY(places.Across);
        QVERIFY(places.Down);
        const QPoint origin = printable.topLeft();
        for (const auto& [start, down] : {std::pair{places.InchAcross, false}, std::pair{places.InchDown, true}}) {
            const QPoint off = down ? QPoint(Dpi / 5, 0) : QPoint(0, -Dpi / 5);
            QCOMPARE(RunStarts(sheet, origin + start + off, down ? QPoint(0, 1) : QPoint(1, 0), Dpi * 41 / 10),
                     (QList<int>{0, 300, 600, 900, 1200}));
        }
        for (const auto& [start, down] : {std::pair{places.CmAcross, false}, std::pair{places.CmDown, true}}) {
            const QPoint off = down ? QPoint(Dpi / 5, 0) : QPoint(0, -Dpi / 5);
            const QList<int> cm = RunStarts(sheet, origin + start + off, down ? QPoint(0, 1) : QPoint(1, 0), Dpi * 41 / 10);
            QCOMPARE(cm.size(), 11);
            QCOMPARE(cm.last(), 1181);
        }
    }

    // From the menu through the print dialog, with the copies asked for there (pages of the
    // one file a printer writes).
    void printedFromTheWindow_data()
    {
        QTest::addColumn<int>("copies");
        QTest::newRow("one") << 1;
        QTest::newRow("three") << 3;
    }
    void printedFromTheWindow()
    {
        QFETCH(int, copies);
        TScriptedResponder responder;
        const QString pdf = FConfig->filePath(QStringLiteral("calibration.pdf"));
        responder.PrintAnswer = true;
        responder.PrintCopies = copies;
        responder.PreparePrinter = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
        };
        TCassetteInsert w(nullptr, new TInsertArranger(nullptr, 96, 768));
        QSignalSpy pages(w.PrintJob(), &TInsertPrintJob::CalibrationJobDone);
        w.findChild<QAction*>(QStringLiteral("CalibrationPageAction"))->trigger();
        QCOMPARE(responder.PrintRequests, 1);
        QCOMPARE(pages.size(), copies);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(PdfPages::CountPages(file.readAll()), copies);
        QVERIFY(responder.Messages.isEmpty());
        // A printer that cannot start says so.
        responder.PreparePrinter = [](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QStringLiteral("/nonexistent-folder/calibration.pdf"));
        };
        w.PrintCalibrationPageClick();
        QCOMPARE(responder.Texts(),
                 QStringList{QStringLiteral("The printer could not start printing the calibration page.")});
    }
};

QTEST_MAIN(TCalibrationPageTest)
#include "calibrationpage_test.moc"
