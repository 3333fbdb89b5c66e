// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "insertvalues.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QFrame;
class QKeySequence;
class QLabel;
class QMimeData;
class QPrinter;
class QSpinBox;
class QToolButton;
class TCassetteList;
class TCassetteSection;
class TInsertArranger;
class TInsertCommands;
class TInsertDocument;
class TInsertPrintJob;
class TTapeCommands;
class TKorvandIni;
class TKorvanderDB;
class TKorvanderRecord;
class TPlacement;
class TSongArrangement;
class TStatusLine;
class TTimeEdit;

// The cassette insert window: the insert as it will be printed, with the flaps to type
// on, the side lists filled from the arrangement, the tape length and the per-song
// adjustment. Created once; closing it only hides it.
class TCassetteInsert : public QMainWindow {
    Q_OBJECT
public:
    // arranger, when given, is used instead of one for the primary screen (tests pass
    // one made for another screen resolution); the window takes it over.
    explicit TCassetteInsert(QWidget* parent = nullptr, TInsertArranger* arranger = nullptr);
    ~TCassetteInsert() override;

    // Called by the main window the first time it shows the insert or receives music.
    void SetDataSource(TKorvanderDB* db);
    bool HasMusic(const TKorvanderRecord* record) const;
    void RemoveMusic(const TKorvanderRecord* record);
    // Adds the record's songs (as a drop does) and puts them, in their order, behind the last
    // song of side 1 or side 2. The sides are still filled in tape order, so songs for side 1
    // that no longer fit start side 2, and songs for side 2 fill any room left on side 1.
    void AddMusicToSide(const TKorvanderRecord* record, int side);

    // The drag handlers of the side lists, the excess list and the window; the main
    // window's "Cassette Insert" button calls them with itself as target and pos (0, 0).
    // A drag is accepted exactly when it carries a record object.
    bool OnSideDragOver(QObject* target, const QMimeData* mime, const QPoint& pos);
    void OnSideDragDrop(QObject* target, const QMimeData* mime, const QPoint& pos);

    // Yes/No/Cancel when the tape changed since saved; Yes saves. False when the user
    // cancelled or the save failed.
    bool QuerySaveTape();
    // Called once after the start-up music file load.
    void ReopenLastTape();

    // Commands of the menu and the toolbar.
    void OptimizeClick();
    void RandomizeClick();
    void ClearClick();
    void OpenTapeClick();
    void SaveTapeClick();
    void SaveTapeAsClick();
    void PrintSetupClick();
    void PrintInsertClick();
    void PrintSongListClick();
    // The print preview of the insert or the song list, from which the user may print.
    void PreviewInsertClick();
    void PreviewSongListClick();
    void PrintCalibrationPageClick();
    // Write the insert or the song list straight to a PDF file chosen in a save dialog.
    void ExportInsertPdfClick();
    void ExportSongListPdfClick();
    void CloseClick();
    void SetLayout(InsertArrangement layout);
    void SelectBackgroundClick();
    void MarkButtonClick();
    // Leaving the tape length field: takes a valid time, refuses anything else.
    void TimeEditExit();

    // The window's parts that are not controls. The controls and commands are found by their
    // object names ("Side1Flap", "PrintInsertAction").
    TInsertDocument* Document() const { return FDocument; }
    TSongArrangement* SongArrangement() const;
    TInsertArranger* InsertArranger() const { return FInsertArranger; }
    TInsertPrintJob* PrintJob() const { return FPrintJob; }
    TTapeCommands* TapeCommands() const { return FTapeCommands; }
    // The printer that Print Setup sets up and every print command prints on.
    QPrinter* Printer() const { return FPrinter.get(); }

    // Client height for the designed layout: toolbar, the insert down to the excess songs
    // and the status line, plus the menu bar.
    int DesignedClientHeight() const;
    // Where a window whose frame has that size opens when no placement was stored: centred
    // on the screen's available area, its top left corner on it when it is larger.
    static QPoint FirstPosition(const QRect& available, const QSize& frame);

Q_SIGNALS:
    // After each print job (one per copy).
    void InsertJobDone(int copy, bool cancelled);
    void SongListJobDone(int copy, int pages);
    // Record Side 1.../2... and Save Side as Audio File..., for the recording to act on; side
    // 0 from the menu leaves the choice of side to it.
    void RecordSideRequested(int side);
    void SaveSideAudioRequested(int side);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // A command of the window; slot may be null for one connected by the caller.
    QAction* Command(const QByteArray& name, const QString& text, const QString& hint, const QKeySequence& key,
                     void (TCassetteInsert::*slot)());
    void BuildActions();
    void BuildToolbar();
    void BuildInsertPanel();
    void BuildMenus();
    void ReadSettings();
    void WriteSettings();
    void LoadBackground(bool showDialog);
    void PlaceOnScreenFirstTime();
    void DescribeSides();
    void AddRecordCommands();
    void UpdateRecordCommands();
    void ShowTape();
    void TakeTypedTapeLength();

    std::unique_ptr<TKorvandIni> FIni;
    std::unique_ptr<QPrinter> FPrinter;
    TInsertDocument* FDocument = nullptr;
    TSongArrangement* FSongArrangement = nullptr;
    TInsertArranger* FInsertArranger = nullptr;
    TInsertPrintJob* FPrintJob = nullptr;
    TTapeCommands* FTapeCommands = nullptr;
    TInsertCommands* FInsertCommands = nullptr;
    TPlacement* FInsertPlacement = nullptr;
    QWidget* FInsertToolbar = nullptr;
    QWidget* FInsertPanel = nullptr;
    TCassetteSection* FFrontFlap = nullptr;
    TCassetteSection* FEdgeFlap = nullptr;
    TCassetteList* FSide1Flap = nullptr;
    TCassetteList* FSide2Flap = nullptr;
    TCassetteList* FExcessSongs = nullptr;
    QFrame* FExcessPanel = nullptr;
    TStatusLine* FCassetteStatus = nullptr;
    QLabel* FSide1Length = nullptr;
    QLabel* FSide2Length = nullptr;
    QSpinBox* FExtraSongTime = nullptr;
    TTimeEdit* FTimeEdit = nullptr;
    QToolButton* FOptimizeButton = nullptr;
    QToolButton* FRandomizeButton = nullptr;
    QToolButton* FPrintButton = nullptr;
    QToolButton* FLayoutButtons[4] = {};
    QToolButton* FBackgroundButton = nullptr;
    QToolButton* FMarkButton = nullptr;
    QAction* FOptimizeAction = nullptr;
    QAction* FRandomizeAction = nullptr;
    QAction* FClearAction = nullptr;
    QAction* FOpenTapeAction = nullptr;
    QAction* FPreviewInsertAction = nullptr;
    QAction* FPreviewSongListAction = nullptr;
    QAction* FCalibrationPageAction = nullptr;
    QAction* FExportInsertPdfAction = nullptr;
    QAction* FExportSongListPdfAction = nullptr;
    QAction* FSaveTapeAction = nullptr;
    QAction* FSaveTapeAsAction = nullptr;
    QAction* FPrintSetupAction = nullptr;
    QAction* FPrintInsertAction = nullptr;
    QAction* FPrintSongListAction = nullptr;
    QAction* FCloseAction = nullptr;
    QAction* FLayoutActions[4] = {};
    QAction* FBackgroundAction = nullptr;
    QAction* FSideTotalsAction = nullptr;
    QAction* FMarkAction = nullptr;
    QAction* FRecordSideActions[2] = {};
    QAction* FSaveSideAudioAction = nullptr;
    QAction* FSaveSideAudioActions[2] = {};
    bool FInTimeEditExit = false;
};
