// SPDX-License-Identifier: GPL-3.0-or-later
#include "insertprintjob.h"

#include "calibrationpage.h"
#include "canceldlgwrapper.h"
#include "insertdocument.h"
#include "insertprinter.h"
#include "songarrangement.h"
#include "waitcursor.h"

#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QWidget>

namespace {
// Runs print jobs on a paged device and reports each finished copy by a signal. The song list and
// the calibration page go through PrintCopies, while PrintInsert has its own loop, since only the
// insert can be cancelled midway. There, drawing lets events through, the cancel box calls Cancel,
// and the loop sees the flag after the copy. FRunning and FDevice tell Cancel what is being drawn,
// and FRunning also turns away a job requested during that time.
void SetDocName(QPagedPaintDevice& device, const QString& name)
{
    if (auto* printer = dynamic_cast<QPrinter*>(&device))
        printer->setDocName(name);
    else if (auto* writer = dynamic_cast<QPdfWriter*>(&device))
        writer->setTitle(name);
}

// Paints the copies of a page-by-page document: a job of their own each, or one job with a
// new page for each copy. False when the device could not be begun or take a page.
template <class TPaintCopy>
bool PrintCopies(QPagedPaintDevice& device, int copies, TInsertPrintJob::TCopyMode mode, TPaintCopy paintCopy)
{
    // One painter serves all copies. With three copies, JobPerCopy begins and ends it three times;
    // the other modes begin it once, take two new pages and end it after the third copy. With no
    // copies nothing is begun and the result is true.
    QPainter painter;
    for (int copy = 1; copy <= copies; ++copy) {
        if (mode == TInsertPrintJob::JobPerCopy || copy == 1) {
            if (!painter.begin(&device))
                return false;
        } else if (!device.newPage()) {
            painter.end();
            return false;
        }
        paintCopy(painter, copy);
        // Mirrors the condition for begin above; the two must stay in step, or a copy would draw
        // on an ended painter or begin an active one.
        if (mode == TInsertPrintJob::JobPerCopy || copy == copies)
            painter.end();
    }
    return true;
}
} // namespace

TInsertPrintJob::TInsertPrintJob(const TInsertDocument* document, QWidget* window)
    : QObject(window), FDocument(document), FWindow(window)
{
    // A child of this object, so it is deleted with it.
    FInsertPrinter = new TInsertPrinter(this);
    FCancelBox = new TCancelDlgWrapper(window);
    FCancelBox->Modality = mdApplication;
    connect(FCancelBox, &TCancelDlgWrapper::CancelPressed, this, &TInsertPrintJob::Cancel);
}

TInsertPrintJob::~TInsertPrintJob() = default;

QString TInsertPrintJob::OutputFileOf(const QPagedPaintDevice& device)
{
    // A PDF writer does not get this far, which is why PrintInsert accepts the file's name from
    // its caller.
    if (const auto* printer = dynamic_cast<const QPrinter*>(&device))
        return printer->outputFileName();
    return QString();
}

void TInsertPrintJob::Cancel()
{
    // The flag comes first and is enough for any device: the current copy stops at its next part
    // and no other starts. Aborting is for printers alone, and only while a copy is being drawn.
    FInsertPrinter->Cancel();
    // The job ends without its page.
    if (FRunning)
        if (auto* printer = dynamic_cast<QPrinter*>(FDevice))
            printer->abort();
}

bool TInsertPrintJob::PrintInsert(QPagedPaintDevice& device, int copies, TCopyMode mode, const QString& outputFile)
{
    if (FRunning)
        return false;
    // A cancel from an earlier job would otherwise end this one before its first copy. It is
    // cleared before the box appears, so no new press is lost.
    FInsertPrinter->ResetCancelled();
    bool started = true;
    const bool cancelBox = mode != Preview;
    if (cancelBox)
        FCancelBox->Show(tr("Printing..."));
    // Whatever happens while printing, the cancel box goes and the windows come back.
    struct TBoxGuard {
        TInsertPrintJob* Job;
        bool Box;
        ~TBoxGuard()
        {
            // Needed for the early ways out of the loop as well, which leave FRunning set; without
            // it every later job would be refused.
            Job->FRunning = false;
            Job->FDevice = nullptr;
            if (!Box)
                return;
            Job->FCancelBox->Hide();
            if (Job->FWindow)
                Job->FWindow->activateWindow();
        }
    } guard{this, cancelBox};
    // Loaded once, so all copies carry the same texts even if the document changes while events
    // are let through.
    FInsertPrinter->LoadFromDocument(*FDocument);
    SetDocName(device, tr("Korvander Cassette Insert"));
    const QString file = outputFile.isEmpty() ? OutputFileOf(device) : outputFile;
    FDevice = &device;
    QPainter painter;
    // If copy 2 of 5 is cancelled, copy 1 stays finished, copy 2 is reported as cancelled and
    // copies 3 to 5 are not started.
    for (int copy = 1; copy <= copies && !FInsertPrinter->Cancelled(); ++copy) {
        FRunning = true;
        if (mode == JobPerCopy || copy == 1) {
            if (!painter.begin(&device)) {
                started = false;
                break;
            }
        } else if (!device.newPage()) {
            started = false;
            break;
        }
        // Needs the painter to be active, because the heights of the sides come from font metrics
        // on this device.
        FInsertPrinter->LayOut(painter, 0, 0);
        FInsertPrinter->Print(painter, FDocument->Background(), FDocument->BackgroundLayout());
        // A cancelled copy ends the painter at once, so the device is finished with the file
        // before it is removed below.
        if (mode == JobPerCopy || copy == copies || FInsertPrinter->Cancelled())
            painter.end();
        FRunning = false;
        const bool cancelled = FInsertPrinter->Cancelled();
        // A file cannot take a page back: a cancelled job leaves no half-drawn file.
        if (cancelled && !file.isEmpty())
            QFile::remove(file);
        Q_EMIT InsertJobDone(copy, cancelled);
    }
    // Reached with an active painter when a further page was refused; ending it here completes the
    // job with the copies drawn so far.
    if (painter.isActive())
        painter.end();
    return started;
}

bool TInsertPrintJob::PrintSongList(QPagedPaintDevice& device, int copies, TCopyMode mode)
{
    if (FRunning)
        return false;
    const TSongArrangement* songs = FDocument->SongArrangement();
    // Rows and totals are gathered once, ahead of the copies, so every copy shows the same list.
    const QList<TSongListRow> side1 = TSongListPrinter::RowsOf(songs->SongsOnSide(TSongArrangement::Side1));
    const QList<TSongListRow> side2 = TSongListPrinter::RowsOf(songs->SongsOnSide(TSongArrangement::Side2));
    const TSongListPrinter::TTotals totals{songs->Side1Time(), songs->Side2Time(), songs->TapeLength()};
    TWaitCursor wait;
    SetDocName(device, tr("Korvander Song List"));
    return PrintCopies(device, copies, mode, [&](QPainter& painter, int copy) {
        const QSize page(painter.device()->width(), painter.device()->height());
        // A list may need several pages per copy, so the painting code gets a callback to turn the
        // page. It also fills FColumns, which SongListColumns() hands out afterwards.
        const int pages =
            TSongListPrinter::Paint(painter, page, side1, side2, [&device] { device.newPage(); }, &FColumns, &totals);
        Q_EMIT SongListJobDone(copy, pages);
    });
}

bool TInsertPrintJob::PrintCalibrationPage(QPagedPaintDevice& device, int copies, TCopyMode mode)
{
    if (FRunning)
        return false;
    SetDocName(device, tr("Korvander Calibration Page"));
    // The document is read anew for each copy, and there is one signal per copy, without a page
    // count.
    return PrintCopies(device, copies, mode, [this](QPainter& painter, int copy) {
        TCalibrationPage::Paint(painter, *FDocument);
        Q_EMIT CalibrationJobDone(copy);
    });
}
