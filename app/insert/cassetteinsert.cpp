// SPDX-License-Identifier: GPL-3.0-or-later
#include "cassetteinsert.h"

#include "backgroundbitmapdlg.h"
#include "cassettelist.h"
#include "cassettesection.h"
#include "dialogs.h"
#include "guardedcommand.h"
#include "helpcontext.h"
#include "hint.h"
#include "insertarranger.h"
#include "insertcommands.h"
#include "insertcontrols.h"
#include "insertdocument.h"
#include "insertprintjob.h"
#include "insertsettings.h"
#include "korvandini.h"
#include "korvanderdb.h"
#include "korvandersong.h"
#include "placement.h"
#include "recorddrag.h"
#include "songarrangement.h"
#include "statusline.h"
#include "tapecommands.h"
#include "timeedit.h"
#include "timetext.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QSpinBox>
#include <QMenuBar>
#include <QPrinter>
#include <QScreen>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

using namespace InsertControls;

namespace {
// Runs the cassette insert window. The constructor builds the controls, hands them to the arranger
// and the song arrangement, and only then loads the background, the settings and the position.
// FDocument is the shared centre: the print commands and the tape commands both work on it, and
// most click handlers pass straight on to one of these objects. Records dropped on a side or on
// the window itself end in OnSideDragDrop, which either moves an entry or adds new music. Settings
// are written in the destructor, not on closing, which merely hides the window.
constexpr int ClientWidth = 385;
constexpr int ToolbarHeight = 41;
constexpr int StatusHeight = 23;

// The same number picks the entry in FLayoutButtons and FLayoutActions and is what the ini file
// stores, so changing it for a layout affects both.
constexpr int Number(InsertArrangement layout) { return InsertValues::ToNumber(layout); }

} // namespace

TCassetteInsert::TCassetteInsert(QWidget* parent, TInsertArranger* arranger)
    : QMainWindow(parent), FIni(std::make_unique<TKorvandIni>()),
      FPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("CassetteInsert"));
    setWindowTitle(tr("Korvander Cassette Insert"));
    // Customized, or the window manager adds a maximise button to a window that cannot grow.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(PixelFont(13));
    setAcceptDrops(true);
    SetHelpContext(this, 80);

    // An arranger passed in is adopted as well: setParent makes the window its owner, and Qt
    // deletes it together with the window.
    FInsertArranger = arranger ? arranger : new TInsertArranger(this);
    FInsertArranger->setParent(this);
    FDocument = new TInsertDocument(this);
    FSongArrangement = FDocument->SongArrangement();
    FPrintJob = new TInsertPrintJob(FDocument, this);
    connect(FPrintJob, &TInsertPrintJob::InsertJobDone, this, &TCassetteInsert::InsertJobDone);
    connect(FPrintJob, &TInsertPrintJob::SongListJobDone, this, &TCassetteInsert::SongListJobDone);
    // The printer is only lent here. FPrinter keeps ownership, so replacing it later would leave
    // the commands with a dangling pointer.
    FInsertCommands = new TInsertCommands(FDocument, FPrintJob, FPrinter.get(), this);

    auto* central = new QWidget(this);
    setCentralWidget(central);
    FInsertToolbar = new QWidget(central);
    FInsertToolbar->setObjectName(QStringLiteral("InsertToolbar"));
    FInsertPanel = new QWidget(central);
    FInsertPanel->setObjectName(QStringLiteral("InsertPanel"));
    BuildActions();
    BuildToolbar();
    BuildInsertPanel();
    AddRecordCommands();
    BuildMenus();
    connect(FInsertCommands, &TInsertCommands::Started, FCassetteStatus, [this] { FCassetteStatus->clear(); });

    // The arranger receives the pointers as they are at this moment, so the flaps, buttons and
    // actions must have been built before.
    FInsertArranger->FrontFlap = FFrontFlap;
    FInsertArranger->EdgeFlap = FEdgeFlap;
    FInsertArranger->Side1 = FSide1Flap;
    FInsertArranger->Side2 = FSide2Flap;
    FInsertArranger->ExcessSongs = FExcessPanel;
    FInsertArranger->VerticalUpButton = FLayoutButtons[Number(InsertArrangement::iaVCassetteUp)];
    FInsertArranger->VerticalDownButton = FLayoutButtons[Number(InsertArrangement::iaVCassetteDown)];
    FInsertArranger->HorizontalUpButton = FLayoutButtons[Number(InsertArrangement::iaHCassetteUp)];
    FInsertArranger->HorizontalDownButton = FLayoutButtons[Number(InsertArrangement::iaHCassetteDown)];
    FInsertArranger->VerticalUpMenu = FLayoutActions[Number(InsertArrangement::iaVCassetteUp)];
    FInsertArranger->VerticalDownMenu = FLayoutActions[Number(InsertArrangement::iaVCassetteDown)];
    FInsertArranger->HorizontalUpMenu = FLayoutActions[Number(InsertArrangement::iaHCassetteUp)];
    FInsertArranger->HorizontalDownMenu = FLayoutActions[Number(InsertArrangement::iaHCassetteDown)];
    // Applies the arranger's own starting arrangement again, now that it has controls to work on.
    // The document then takes over the same layout, so both begin in agreement.
    FInsertArranger->SetArrangement(FInsertArranger->Arrangement());
    FDocument->SetLayout(FInsertArranger->Arrangement());
    // The document's: it goes with the document, whichever of the two goes first.
    new TInsertDocumentLink(FDocument, {FFrontFlap, FEdgeFlap}, {FSide1Flap, FSide2Flap}, FDocument);
    // Connected only after that first SetLayout, which therefore does not come back to the
    // arranger. From here on a layout change in the document reaches it through this signal.
    connect(FDocument, &TInsertDocument::LayoutChanged, FInsertArranger, &TInsertArranger::SetArrangement);

    FSongArrangement->SetSide1Ctrl(FSide1Flap);
    FSongArrangement->SetSide2Ctrl(FSide2Flap);
    FSongArrangement->SetExcessSongs(FExcessSongs);
    FSongArrangement->SetSide1LengthPanel(FSide1Length);
    FSongArrangement->SetSide2LengthPanel(FSide2Length);
    // All three lists work on the one arrangement, which is what lets an entry be moved between
    // them. A drop on a list arrives with that list as its target, while a drop elsewhere on the
    // window comes through dropEvent.
    for (TCassetteList* list : {FSide1Flap, FSide2Flap, FExcessSongs}) {
        list->SetSongArrangement(FSongArrangement);
        list->SetDragOver(this, [this](TCassetteList* target, const QMimeData* mime, const QPoint& pos) {
            return OnSideDragOver(target, mime, pos);
        });
        ConnectCommand(list, &TCassetteList::DragDropped, this, &TCassetteInsert::OnSideDragDrop);
    }
    // The signal covers later changes only, so DescribeSides is also called once directly for the
    // initial state.
    connect(FSongArrangement, &TSongArrangement::Redistributed, this, &TCassetteInsert::DescribeSides);
    DescribeSides();

    // Sizes: the toolbar on top, the insert panel with the status line at its bottom.
    const int insertHeight = FInsertArranger->ExcessBottom() * FInsertArranger->ScreenDpi() / 10;
    // Lengths are in tenths of an inch, so 40 is the insert's 4 inches. At 96 dpi this gives 40 *
    // 96 / 10 + 1 = 385, just ClientWidth; at 120 dpi it gives 481 and the window grows.
    const int width = qMax(ClientWidth, 40 * FInsertArranger->ScreenDpi() / 10 + 1);
    FInsertToolbar->setGeometry(0, 0, width, ToolbarHeight);
    FInsertPanel->setGeometry(0, ToolbarHeight, width, insertHeight + StatusHeight);
    FCassetteStatus->setGeometry(0, insertHeight, width, StatusHeight);
    central->setFixedSize(width, ToolbarHeight + insertHeight + StatusHeight);

    // Both calls write into the document and the controls, so they have to follow the wiring
    // above.
    LoadBackground(false);
    ReadSettings();
    FInsertPlacement = new TPlacement(this);
    FInsertPlacement->SetIniFileName(InsertSettings::IniFileName());
    FInsertPlacement->SetSection(InsertSettings::CassetteSection());
    FInsertPlacement->SetForceInvisible(true);
    FInsertPlacement->SetSetSize(false);
    // Remembered before restoring, because only a window without a valid stored position is
    // centred further down.
    const bool placed = FInsertPlacement->ReadPlacement().IsValid();
    FInsertPlacement->RestorePlacement();
    // The height is computed rather than taken from the stored placement. It must be set before
    // PlaceOnScreenFirstTime, which centres using width() and height().
    setFixedSize(width, DesignedClientHeight());
    if (!placed)
        PlaceOnScreenFirstTime();

    FTapeCommands = new TTapeCommands(FDocument, this);
    connect(FTapeCommands, &TTapeCommands::Opened, this, &TCassetteInsert::ShowTape);
    connect(FTapeCommands, &TTapeCommands::FileNameChanged, this, [this](const QString& file) {
        const QString caption = tr("Korvander Cassette Insert");
        setWindowTitle(file.isEmpty() ? caption : caption + QStringLiteral(" - ") + QFileInfo(file).fileName());
    });
    // Reading the settings has already altered the arrangement. Marking it here makes the state at
    // startup the one that later changes are measured against.
    FTapeCommands->MarkUnchanged();
}

TCassetteInsert::~TCassetteInsert()
{
    // This body runs before the members and child objects are destroyed, so FIni, the edit fields
    // and FInsertPlacement can still be used.
    WriteSettings();
    FInsertPlacement->SavePlacement();
}

TSongArrangement* TCassetteInsert::SongArrangement() const { return FSongArrangement; }

// A 393 by 700 frame on a 1920 by 1040 area at (0, 0) goes to (763, 170). On an area only 600 high
// the halved difference is -50, which is raised to 0, so the frame starts at the top edge.
QPoint TCassetteInsert::FirstPosition(const QRect& available, const QSize& frame)
{
    // Centred; a window larger than the screen keeps its top left corner (and so its title
    // bar) on it.
    const int x = available.x() + std::max(0, (available.width() - frame.width()) / 2);
    const int y = available.y() + std::max(0, (available.height() - frame.height()) / 2);
    return QPoint(x, y);
}

void TCassetteInsert::PlaceOnScreenFirstTime()
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    // The window manager's frame is only known once the window is shown: allow for a title bar.
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    // Four pixels are allowed for each border, so a client area 385 wide counts as 393.
    const QSize frame(width() + 2 * 4, height() + titleBar + 4 + 4);
    move(FirstPosition(s->availableGeometry(), frame));
}

int TCassetteInsert::DesignedClientHeight() const
{
    // This has to match the height given to the central widget in the constructor, with the menu
    // bar added. A change to one needs the same change to the other.
    const int insertHeight = FInsertArranger->ExcessBottom() * FInsertArranger->ScreenDpi() / 10;
    // The menu bar's height is only final once its style and font are applied.
    menuBar()->ensurePolished();
    return menuBar()->sizeHint().height() + ToolbarHeight + insertHeight + StatusHeight;
}

void TCassetteInsert::ReadSettings()
{
    const TKorvandIni& ini = *FIni;
    const QString section = InsertSettings::CassetteSection();
    // A missing key yields the document's present layout, so a first start keeps the default.
    const int layout = ini.ReadInt16(section, InsertSettings::LayoutKey(), Number(FDocument->Layout()));
    // A stored number that names no layout leaves the one the window starts with.
    FDocument->SetLayout(InsertValues::FromNumber<InsertArrangement>(layout).value_or(FDocument->Layout()));
    // The arranger has the last word: the layout it reports after this call goes back to the
    // document, so the two agree even if it settled on another one.
    FInsertArranger->SetArrangement(FDocument->Layout());
    FDocument->SetLayout(FInsertArranger->Arrangement());

    FTimeEdit->SetTime(TSongArrangement::ReadTapeLength(ini));
    // Read back from the field rather than from the ini file, so the arrangement works with the
    // length the user sees.
    FSongArrangement->SetTapeLength(FTimeEdit->Time());

    const int delta = TSongArrangement::ReadPerSongDelta(ini);
    FExtraSongTime->setValue(delta);
    FSongArrangement->SetPerSongDelta(delta);

    // Both switches are off unless a nonzero number is stored, so without the key the mark button
    // stays hidden.
    FMarkButton->setVisible(ini.ReadInt16(InsertSettings::FeaturesSection(), InsertSettings::MarkSongsOnTapeKey(), 0) != 0);
    FDocument->SetPrintSideTotals(ini.ReadInt16(section, InsertSettings::SideTotalsKey(), 0) != 0);
}

void TCassetteInsert::WriteSettings()
{
    TKorvandIni& ini = *FIni;
    const QString section = InsertSettings::CassetteSection();
    ini.WriteInteger(section, InsertSettings::LayoutKey(), Number(FDocument->Layout()));
    // Unfinished text in the field must not replace the tape length in use.
    const qint16 shown = FTimeEdit->Time();
    // A negative time stands for unusable text, and then the length in use is written. Zero passes
    // the test and is stored as it is.
    ini.WriteInteger(section, InsertSettings::TapeLengthKey(), shown >= 0 ? shown : FSongArrangement->TapeLength());
    ini.WriteInteger(section, InsertSettings::PerSongDeltaKey(), FSongArrangement->PerSongDelta());
    ini.WriteInteger(section, InsertSettings::SideTotalsKey(), FDocument->PrintSideTotals() ? 1 : 0);
}

void TCassetteInsert::LoadBackground(bool showDialog)
{
    // Creating the dialog already reads the stored choice, so at startup it serves as a loader and
    // is not shown. When it is shown, anything but OK returns before the document's background is
    // touched.
    TBackgroundBitmapDlg dlg(showDialog ? this : nullptr);
    if (showDialog && dlg.exec() != QDialog::Accepted)
        return;
    // QImage::copy makes a deep copy, so the document's picture shares no pixels with the dialog,
    // which ends with this function.
    FDocument->SetBackground(dlg.Bitmap().copy(), dlg.PictureLayout(), dlg.Selection(), dlg.PictureFile());
}

void TCassetteInsert::SetDataSource(TKorvanderDB* db)
{
    FSongArrangement->SetDataSource(db);
}

bool TCassetteInsert::HasMusic(const TKorvanderRecord* record) const
{
    return record && FSongArrangement->HasMusic(record);
}

void TCassetteInsert::RemoveMusic(const TKorvanderRecord* record)
{
    if (record)
        FSongArrangement->RemoveMusic(record);
}

// Only the data decides: whatever carries a record is welcome, whichever the target and position.
// That is why the window can use the same test for drags over itself.
bool TCassetteInsert::OnSideDragOver(QObject*, const QMimeData* mime, const QPoint&)
{
    return TRecordMimeData::RecordOf(mime) != nullptr;
}

void TCassetteInsert::OnSideDragDrop(QObject* target, const QMimeData* mime, const QPoint& pos)
{
    TKorvanderRecord* record = TRecordMimeData::RecordOf(mime);
    if (!record)
        return;
    // Null when the drop landed on the window rather than on a list. Such a drop always ends in
    // AddMusic, even for an entry dragged from one of the sides.
    auto* targetList = qobject_cast<TCassetteList*>(target);
    auto* sourceList = qobject_cast<TCassetteList*>(TRecordMimeData::SourceOf(mime));
    // Null for a record that is no arrangement entry, such as one that has not been placed on a
    // tape yet.
    auto* entry = dynamic_cast<TKorvanderSong*>(record);
    const bool ours = [&] {
        for (TCassetteList* l : {FSide1Flap, FSide2Flap, FExcessSongs})
            if (l == targetList)
                return true;
        return false;
    }();
    // Only an entry of this arrangement can be moved; anything else is new music.
    if (targetList && ours && sourceList && entry && FSongArrangement->Songs().Contains(entry)) {
        // With the pointer on the entry at index 2, the song is moved to index 2 of that list. A
        // negative index means there is no entry under the pointer, and the song goes to the end.
        const int index = targetList->ItemIndexAt(pos);
        if (index >= 0)
            FSongArrangement->MoveSong(targetList, index, entry);
        else
            FSongArrangement->MoveSongToEnd(targetList, entry);
        return;
    }
    FSongArrangement->AddMusic(record);
}

void TCassetteInsert::AddMusicToSide(const TKorvanderRecord* record, int side)
{
    // Any number other than 2 means side 1.
    FSongArrangement->AddMusicBehind(record, side == 2 ? FSide2Flap : FSide1Flap);
}

void TCassetteInsert::dragEnterEvent(QDragEnterEvent* event)
{
    // An enter event is a move event, not the other way round.
    dragMoveEvent(event);
}

void TCassetteInsert::dragMoveEvent(QDragMoveEvent* event)
{
    if (OnSideDragOver(this, event->mimeData(), event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TCassetteInsert::dropEvent(QDropEvent* event)
{
    // Tested again for the drop itself, so data without a record is refused rather than accepted
    // and then ignored.
    if (!OnSideDragOver(this, event->mimeData(), event->position().toPoint())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    OnSideDragDrop(this, event->mimeData(), event->position().toPoint());
}

void TCassetteInsert::OptimizeClick() { FSongArrangement->Optimize(); }
void TCassetteInsert::RandomizeClick() { FSongArrangement->Randomize(); }
void TCassetteInsert::ClearClick() { FSongArrangement->Clear(); }
void TCassetteInsert::CloseClick() { hide(); }

void TCassetteInsert::SetLayout(InsertArrangement layout)
{
    // The same layout again still presses its button and ticks its item.
    if (FDocument->SetLayout(layout))
        FInsertArranger->SetArrangement(layout);
}

void TCassetteInsert::SelectBackgroundClick()
{
    LoadBackground(true);
}

void TCassetteInsert::MarkButtonClick()
{
    // Songs in the excess list are on neither side of the tape, so they stay unmarked.
    for (TCassetteList* list : {FSide1Flap, FSide2Flap}) {
        for (int i = 0; i < list->Count(); ++i) {
            if (const TKorvanderSong* song = list->SongAt(i))
                song->SetUsedOnTape(true);
        }
    }
}

void TCassetteInsert::TimeEditExit()
{
    // The message box and the focus calls below can make the field lose focus and bring control
    // back here. The flag keeps that from raising a second message on top of the first.
    if (FInTimeEditExit)
        return;
    const qint16 t = FTimeEdit->Time();
    if (t >= 0) {
        FSongArrangement->SetTapeLength(t);
        return;
    }
    FInTimeEditExit = true;
    TDialogs::Message(this, TMsgKind::Error,
                      tr("Illegal value in cassette playing time field. Please enter a time as MM:SS (e.g 1:35)."));
    // The text is replaced by the length still in use and then selected, so typing at once
    // overwrites it and leaving the field again passes the check.
    FTimeEdit->SetTime(FSongArrangement->TapeLength());
    FTimeEdit->setFocus(Qt::OtherFocusReason);
    FTimeEdit->selectAll();
    FInTimeEditExit = false;
}

// A valid tape length still being typed is part of the tape that is saved or asked about.
void TCassetteInsert::TakeTypedTapeLength()
{
    const qint16 t = FTimeEdit->Time();
    // Invalid text is passed over silently, unlike in TimeEditExit, and an unchanged length is not
    // set a second time.
    if (t >= 0 && t != FSongArrangement->TapeLength())
        FSongArrangement->SetTapeLength(t);
}

bool TCassetteInsert::QuerySaveTape()
{
    // A command can run while the field still has the focus, before TimeEditExit has seen the
    // text. The length is therefore taken before the tape commands look at the document.
    TakeTypedTapeLength();
    return FTapeCommands->QuerySave();
}

void TCassetteInsert::ReopenLastTape() { FTapeCommands->ReopenLast(); }
void TCassetteInsert::OpenTapeClick() { FTapeCommands->Open(); }
void TCassetteInsert::SaveTapeClick()
{
    TakeTypedTapeLength();
    FTapeCommands->Save();
}

void TCassetteInsert::SaveTapeAsClick()
{
    TakeTypedTapeLength();
    FTapeCommands->SaveAs();
}

void TCassetteInsert::ShowTape()
{
    // Here the values flow from the arrangement to the fields. Without this, WriteSettings would
    // find the previous tape's length in the field and store that one.
    FTimeEdit->SetTime(FSongArrangement->TapeLength());
    FExtraSongTime->setValue(FSongArrangement->PerSongDelta());
}

void TCassetteInsert::PrintSetupClick() { FInsertCommands->PrintSetup(); }
void TCassetteInsert::PrintInsertClick() { FInsertCommands->PrintInsert(); }
void TCassetteInsert::PrintSongListClick() { FInsertCommands->PrintSongList(); }
void TCassetteInsert::PreviewInsertClick() { FInsertCommands->PreviewInsert(); }
void TCassetteInsert::PreviewSongListClick() { FInsertCommands->PreviewSongList(); }
void TCassetteInsert::PrintCalibrationPageClick() { FInsertCommands->PrintCalibrationPage(); }
void TCassetteInsert::ExportInsertPdfClick() { FInsertCommands->ExportInsertPdf(); }
void TCassetteInsert::ExportSongListPdfClick() { FInsertCommands->ExportSongListPdf(); }

bool TCassetteInsert::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::StatusTip:
        // Tips go to the window's own status line. Returning true ends the event here, so
        // QMainWindow does not handle it as well.
        FCassetteStatus->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        // A tip left over from before the window gained or lost activation is removed, and the
        // event still goes on to QMainWindow.
        FCassetteStatus->clear();
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

void TCassetteInsert::closeEvent(QCloseEvent* event)
{
    // The window lives as long as the program; closing only hides it.
    event->ignore();
    hide();
}

void TCassetteInsert::showEvent(QShowEvent* event)
{
    // The menu bar's size hint can differ from what it was during construction, so the height is
    // worked out afresh on each show while the width is kept.
    setFixedSize(width(), DesignedClientHeight());
    QMainWindow::showEvent(event);
    // The keys that arrange the songs act on side 1 from the start, not on nothing.
    if (!focusWidget() && FSide1Flap)
        FSide1Flap->setFocus(Qt::ActiveWindowFocusReason);
}
