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
#include <QPainter>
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

    // Only the long ticks of whole inches (and whole centimetres) reach 0.2 inch above the
    // base line: the first and the last are exactly 4.00 inches (10 cm) apart.
    void rulersMeasureTrueLengths_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("pageHeight"); // pixels
        QTest::newRow("stacked, under the insert") << 0 << 11 * Dpi;
        QTest::newRow("side by side, under the insert") << 2 << 11 * Dpi;
        QTest::newRow("no room under it: beside it") << 0 << 7 * Dpi;
    }
    void rulersMeasureTrueLengths()
    {
        QFETCH(int, layout);
        QFETCH(int, pageHeight);
        QImage page(int(8.5 * Dpi), pageHeight, QImage::Format_RGB32);
        page.fill(Qt::white);
        page.setDotsPerMeterX(qRound(Dpi / 0.0254));
        page.setDotsPerMeterY(qRound(Dpi / 0.0254));
        TInsertDocument document;
        document.SetLayout(InsertArrangement(layout));
        QPainter p(&page);
        const TCalibrationPage::TPlaces places = TCalibrationPage::Paint(p, document);
        p.end();
        QCOMPARE(places.Vertical, pageHeight < 11 * Dpi);
        // Across the ticks, 0.2 inch from the base line, along the ruler.
        const QPoint across = places.Vertical ? QPoint(Dpi / 5, 0) : QPoint(0, -Dpi / 5);
        const QPoint along = places.Vertical ? QPoint(0, 1) : QPoint(1, 0);
        const QList<int> inches = RunStarts(page, places.InchRuler + across, along, 5 * Dpi);
        QCOMPARE(inches, (QList<int>{0, 300, 600, 900, 1200}));
        const QList<int> cm = RunStarts(page, places.CmRuler + across, along, 5 * Dpi);
        QCOMPARE(cm.size(), 11);
        QCOMPARE(cm.first(), 0);
        QCOMPARE(cm.last(), 1181); // 10 cm = 1181.1 pixels
        QCOMPARE(cm.at(5), 591);   // 5 cm = 590.55
        // The insert's outline where the insert prints: its frame at the top left, 4 inches wide.
        QVERIFY(Dark(page, 600, 0));
        QVERIFY(Dark(page, 0, 100));
        QVERIFY(Dark(page, 1199, 100));
        QVERIFY(!Dark(page, 1200, 100));
        // A side's bottom: 6.4 inches stacked, 3.8 side by side, and nothing inside the flap.
        const int bottom = (layout == 0 ? 64 : 38) * Dpi / 10;
        QVERIFY(Dark(page, 600, bottom - 1));
        QVERIFY(!Dark(page, 600, bottom + 1));
        QVERIFY(!Dark(page, 600, 100));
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
