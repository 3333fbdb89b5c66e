// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QPageLayout;
class QPrinter;
class QWidget;
class TInsertDocument;
class TInsertPrintJob;

// The print commands of the insert window: print setup, printing, preview and PDF export of
// the insert and of the song list. Every one of them draws through the same print job, so
// the preview and the file show exactly what the printer gets.
class TInsertCommands : public QObject {
    Q_OBJECT
public:
    // printer is the window's printer, set up by PrintSetup and used by every command.
    TInsertCommands(TInsertDocument* document, TInsertPrintJob* job, QPrinter* printer, QWidget* window);

    void PrintSetup();
    void PrintInsert();
    void PrintSongList();
    // True when the user printed from the preview.
    bool PreviewInsert();
    bool PreviewSongList();
    // The rulers and the insert's outline, to check that the printer does not scale.
    void PrintCalibrationPage();
    // Straight to a PDF file chosen in a save dialog, on the printer's page.
    void ExportInsertPdf();
    void ExportSongListPdf();

Q_SIGNALS:
    // A command begins with the user's attention (the window clears its status line).
    void Started();

private:
    enum TWhat { Insert, SongList, CalibrationPage };

    bool AskToPrint(int& copies);
    // Says what of the insert would not come out on the page of the printer and asks whether
    // to go on, to change to the side-by-side layout (when that could help) or to stop.
    // True to go on.
    bool ConfirmFit();
    bool Preview(TWhat what);
    // Draws the insert, the song list or the calibration page on device; false when the
    // device could not start.
    bool Run(TWhat what, QPrinter& printer, int copies, bool previewing);
    void ExportPdf(TWhat what);
    // The PDF file to write, ".pdf" added when missing; empty when the user cancelled.
    QString AskPdfFile(const QString& title);
    void PrintFailed(TWhat what);

    TInsertDocument* FDocument;
    TInsertPrintJob* FJob;
    QPrinter* FPrinter;
    QPointer<QWidget> FWindow;
};
