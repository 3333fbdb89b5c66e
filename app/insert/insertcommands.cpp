// SPDX-License-Identifier: GPL-3.0-or-later
#include "insertcommands.h"

#include "dialogs.h"
#include "insertdocument.h"
#include "insertfit.h"
#include "insertprintjob.h"

#include <QPdfWriter>
#include <QPrinter>
#include <QWidget>

// Runs the insert window's commands from the question to the user through to the drawing.
// Printing, preview and export are refused while the job is running; otherwise they emit Started,
// ask what they need and hand the drawing to FJob. Whatever draws the insert goes through
// ConfirmFit first. The page layout and resolution of FPrinter serve the fit check, the printing
// and the PDF file alike. Document, job and printer are plain pointers that are not deleted here,
// so they must outlive this object, while the window is its parent.
TInsertCommands::TInsertCommands(TInsertDocument* document, TInsertPrintJob* job, QPrinter* printer, QWidget* window)
    : QObject(window), FDocument(document), FJob(job), FPrinter(printer), FWindow(window)
{
}

void TInsertCommands::PrintSetup()
{
    Q_EMIT Started();
    // The choices stay in the printer itself, where ConfirmFit and ExportPdf later read the page
    // layout and resolution.
    TDialogs::PrinterSetup(FWindow, *FPrinter);
}

// Asks for the printer and the copies; false while a job runs or when the user cancels.
bool TInsertCommands::AskToPrint(int& copies)
{
    // Tested before Started, so that a refused command leaves the window's status line alone.
    if (FJob->Running())
        return false;
    Q_EMIT Started();
    copies = 1;
    // Starts each command at one copy, so that a count left in the printer by an earlier command
    // is not carried over.
    FPrinter->setCopyCount(1);
    return TDialogs::Print(FWindow, *FPrinter, &copies);
}

bool TInsertCommands::ConfirmFit()
{
    // Changing the layout leads back to a new check. The layout is then no longer stacked, so the
    // second question offers only going on or cancelling.
    for (;;) {
        const TInsertFit fit = TInsertFit::Check(*FDocument, FPrinter->pageLayout(), FPrinter->resolution());
        if (fit.Fits())
            return true;
        const InsertArrangement layout = FDocument->Layout();
        const bool stacked =
            layout == InsertArrangement::iaVCassetteUp || layout == InsertArrangement::iaVCassetteDown;
        TMessageRequest ask;
        ask.Kind = TMsgKind::Warning;
        ask.Text = fit.Problems().join(QLatin1Char('\n')) + QStringLiteral("\n\n");
        // Side by side is offered only against too much height in a stacked layout. An insert that
        // is merely too wide, or has lines cut off, gets the plain question.
        if (stacked && fit.TooTall()) {
            ask.Text += tr("Go on as it is, or change to the layout with the sides side by side?");
            ask.Buttons = TMsgButtons::YesNoCancel;
            ask.ButtonTexts = {tr("&Go On"), tr("&Side by Side"), tr("Cancel")};
        } else {
            ask.Text += tr("Go on all the same?");
            ask.Buttons = TMsgButtons::OkCancel;
            ask.ButtonTexts = {tr("&Go On"), tr("Cancel")};
        }
        switch (TDialogs::Message(FWindow, ask)) {
        case TMsgResult::Ok:
        case TMsgResult::Yes: return true;
        // The document itself is changed, so the window follows through LayoutChanged and the new
        // layout stays after the command.
        case TMsgResult::No:
            // The flaps stay where they were: on top, or at the bottom.
            FDocument->SetLayout(layout == InsertArrangement::iaVCassetteUp ? InsertArrangement::iaHCassetteUp
                                                                            : InsertArrangement::iaHCassetteDown);
            break;
        default: return false;
        }
    }
}

// Previewing decides the mode before the output file is looked at. Three copies to a file become
// PagePerCopy, three to a real printer JobPerCopy.
bool TInsertCommands::Run(TWhat what, QPrinter& printer, int copies, bool previewing)
{
    // A printer takes each copy as a job of its own; a file would be written over by each,
    // so there the copies are pages of one file.
    const TInsertPrintJob::TCopyMode mode = previewing ? TInsertPrintJob::Preview
                                            : TInsertPrintJob::OutputFileOf(printer).isEmpty()
                                                ? TInsertPrintJob::JobPerCopy
                                                : TInsertPrintJob::PagePerCopy;
    switch (what) {
    case Insert: return FJob->PrintInsert(printer, copies, mode);
    case SongList: return FJob->PrintSongList(printer, copies, mode);
    case CalibrationPage: break;
    }
    return FJob->PrintCalibrationPage(printer, copies, mode);
}

void TInsertCommands::PrintInsert()
{
    int copies = 1;
    // The order matters: the print dialog can change the printer's page, and ConfirmFit measures
    // against that page. Cancelling either question ends quietly; only a failed Run is reported.
    if (AskToPrint(copies) && ConfirmFit() && !Run(Insert, *FPrinter, copies, false))
        PrintFailed(Insert);
}

void TInsertCommands::PrintSongList()
{
    int copies = 1;
    // No ConfirmFit here, since it measures the insert and not the song list.
    if (AskToPrint(copies) && !Run(SongList, *FPrinter, copies, false))
        PrintFailed(SongList);
}

void TInsertCommands::PrintCalibrationPage()
{
    int copies = 1;
    if (AskToPrint(copies) && !Run(CalibrationPage, *FPrinter, copies, false))
        PrintFailed(CalibrationPage);
}

bool TInsertCommands::Preview(TWhat what)
{
    if (FJob->Running())
        return false;
    Q_EMIT Started();
    if (what == Insert && !ConfirmFit())
        return false;
    FPrinter->setCopyCount(1);
    bool failed = false;
    // The callback writes to the local variable failed, so it may run only until PrintPreview
    // returns.
    const bool printed = TDialogs::PrintPreview(FWindow, *FPrinter, [this, what, &failed](QPrinter& printer, bool previewing) {
        // Printed from the preview, the copies are those of its print dialog; a printer that
        // makes them itself is given one.
        int copies = 1;
        // For 3 copies, a printer that cannot repeat pages is set to 1 and Run gets 3; one that
        // can keeps its 3 and Run gets 1. Doing both would give 9.
        if (!previewing && !printer.supportsMultipleCopies()) {
            copies = qMax(1, printer.copyCount());
            printer.setCopyCount(1);
        }
        // A failure while the pages are only being shown is not counted; PrintFailed is for real
        // printing.
        if (!Run(what, printer, copies, previewing) && !previewing)
            failed = true;
    });
    if (failed)
        PrintFailed(what);
    return printed && !failed;
}

bool TInsertCommands::PreviewInsert() { return Preview(Insert); }
bool TInsertCommands::PreviewSongList() { return Preview(SongList); }

QString TInsertCommands::AskPdfFile(const QString& title)
{
    TFileRequest r;
    r.Mode = TFileRequest::Save;
    r.Kind = TFileKind::Pdf;
    r.ProposedName = TDialogs::ProposedName({TFileKind::Tape, TFileKind::Music}, QStringLiteral("pdf"));
    r.Title = title;
    r.Filter = tr("PDF files (*.pdf)");
    r.DefaultSuffix = QStringLiteral("pdf");
    QString path = TDialogs::FileName(FWindow, r);
    // "tape" becomes "tape.pdf", and "Tape.PDF" stays. An empty path must stay empty, because
    // ExportPdf takes it as cancelled.
    if (!path.isEmpty() && !path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    return path;
}

// Page size, orientation and resolution of the printer set up, so the file shows what it prints.
void TInsertCommands::ExportPdf(TWhat what)
{
    if (FJob->Running())
        return;
    Q_EMIT Started();
    // Asked before the file name, so that nobody picks a file for an export they then stop.
    if (what == Insert && !ConfirmFit())
        return;
    const QString path = AskPdfFile(what == Insert ? tr("Export Insert to PDF") : tr("Export Song List to PDF"));
    if (path.isEmpty())
        return;
    QPdfWriter writer(path);
    // Page layout and resolution have to be set before the job starts painting. They are the
    // values ConfirmFit measured with, so its answer holds for the file too.
    writer.setPageLayout(FPrinter->pageLayout());
    writer.setResolution(FPrinter->resolution());
    const bool ok = what == Insert ? FJob->PrintInsert(writer, 1, TInsertPrintJob::PagePerCopy, path)
                                   : FJob->PrintSongList(writer, 1, TInsertPrintJob::PagePerCopy);
    if (!ok)
        TDialogs::Message(FWindow, TMsgKind::Error, tr("The PDF file %1 could not be written.").arg(path));
}

void TInsertCommands::ExportInsertPdf() { ExportPdf(Insert); }
void TInsertCommands::ExportSongListPdf() { ExportPdf(SongList); }

void TInsertCommands::PrintFailed(TWhat what)
{
    TDialogs::Message(FWindow, TMsgKind::Error,
                      tr("The printer could not start printing the %1.")
                          .arg(what == Insert     ? tr("insert")
                               : what == SongList ? tr("song list")
                                                  : tr("calibration page")));
}
