// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "songlistprinter.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QPagedPaintDevice;
class QWidget;
class TCancelDlgWrapper;
class TInsertDocument;
class TInsertPrinter;

// Prints an insert document, its song list or its calibration page onto any paged device: a
// printer, a PDF writer or a preview. Copies are either separate jobs (a printer) or pages of one job (a
// file, a preview). While the insert is printed a cancel box is shown, except into a
// preview; a cancelled job that wrote a file leaves no half-drawn file behind.
class TInsertPrintJob : public QObject {
    Q_OBJECT
public:
    // Preview: pages of one job, drawn without the cancel box.
    enum TCopyMode { JobPerCopy, PagePerCopy, Preview };

    // window owns the cancel box and is activated again after each job.
    TInsertPrintJob(const TInsertDocument* document, QWidget* window);
    ~TInsertPrintJob() override;

    TInsertPrinter* InsertPrinter() const { return FInsertPrinter; }
    TCancelDlgWrapper* CancelBox() const { return FCancelBox; }
    // True while a job draws; no second job starts meanwhile.
    bool Running() const { return FRunning; }

    // False when the device could not start a job; the copies printed until then stay.
    // outputFile names the file the device writes when it is not a printer that says so.
    bool PrintInsert(QPagedPaintDevice& device, int copies, TCopyMode mode = JobPerCopy,
                     const QString& outputFile = QString());
    bool PrintSongList(QPagedPaintDevice& device, int copies, TCopyMode mode = JobPerCopy);
    // The calibration page of the document's insert, in copies as the others.
    bool PrintCalibrationPage(QPagedPaintDevice& device, int copies, TCopyMode mode = JobPerCopy);
    // Stops the insert being printed; no further copy is started.
    void Cancel();

    // The columns the last song list was printed in.
    const TSongListPrinter::TColumns& SongListColumns() const { return FColumns; }

    // The file a printer writes, empty for none or for any other device.
    static QString OutputFileOf(const QPagedPaintDevice& device);

Q_SIGNALS:
    // After each copy.
    void InsertJobDone(int copy, bool cancelled);
    void SongListJobDone(int copy, int pages);
    void CalibrationJobDone(int copy);

private:
    const TInsertDocument* FDocument = nullptr;
    QPointer<QWidget> FWindow;
    TInsertPrinter* FInsertPrinter = nullptr;
    TCancelDlgWrapper* FCancelBox = nullptr;
    QPagedPaintDevice* FDevice = nullptr;
    TSongListPrinter::TColumns FColumns;
    bool FRunning = false;
};
