#include "cassetteinsert.h"

#include "backgroundbitmapdlg.h"
#include "cassettelist.h"
#include "cassettesection.h"
#include "dialogs.h"
#include "guardedcommand.h"
#include "helpcontext.h"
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
#include "tapecommands.h"
#include "timeedit.h"
#include "timetext.h"

#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPrinter>
#include <QScreen>
#include <QStatusTipEvent>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

using namespace InsertControls;

namespace {
constexpr int ClientWidth = 385;
constexpr int ToolbarHeight = 41;
constexpr int StatusHeight = 23;
// The print button with its menu arrow fills the gap up to the layout buttons.
constexpr int PrintButtonWidth = 31;

} // namespace

TCassetteInsert::TCassetteInsert(QWidget* parent, TInsertArranger* arranger)
    : QMainWindow(parent), FIni(std::make_unique<TKorvandIni>()),
      FPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("CassetteInsert"));
    setWindowTitle(QStringLiteral("Korvander Cassette Insert"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(PixelFont(QStringLiteral("System"), 13));
    setAcceptDrops(true);
    SetHelpContext(this, 80);

    FInsertArranger = arranger ? arranger : new TInsertArranger(this);
    FInsertArranger->setParent(this);
    FDocument = new TInsertDocument(this);
    FSongArrangement = FDocument->SongArrangement();
    FPrintJob = new TInsertPrintJob(FDocument, this);
    connect(FPrintJob, &TInsertPrintJob::InsertJobDone, this, &TCassetteInsert::InsertJobDone);
    connect(FPrintJob, &TInsertPrintJob::SongListJobDone, this, &TCassetteInsert::SongListJobDone);
    FInsertCommands = new TInsertCommands(FDocument, FPrintJob, FPrinter.get(), this);

    auto* central = new QWidget(this);
    setCentralWidget(central);
    FInsertToolbar = new QWidget(central);
    FInsertPanel = new QWidget(central);
    BuildToolbar();
    BuildInsertPanel();
    BuildMenus();
    connect(FInsertCommands, &TInsertCommands::Started, FCassetteStatus, [this] { FCassetteStatus->clear(); });

    FInsertArranger->FrontFlap = FFrontFlap;
    FInsertArranger->EdgeFlap = FEdgeFlap;
    FInsertArranger->Side1 = FSide1Flap;
    FInsertArranger->Side2 = FSide2Flap;
    FInsertArranger->ExcessSongs = FExcessPanel;
    FInsertArranger->VerticalUpButton = FLayoutButtons[iaVCassetteUp];
    FInsertArranger->VerticalDownButton = FLayoutButtons[iaVCassetteDown];
    FInsertArranger->HorizontalUpButton = FLayoutButtons[iaHCassetteUp];
    FInsertArranger->HorizontalDownButton = FLayoutButtons[iaHCassetteDown];
    FInsertArranger->VerticalUpMenu = FLayoutActions[iaVCassetteUp];
    FInsertArranger->VerticalDownMenu = FLayoutActions[iaVCassetteDown];
    FInsertArranger->HorizontalUpMenu = FLayoutActions[iaHCassetteUp];
    FInsertArranger->HorizontalDownMenu = FLayoutActions[iaHCassetteDown];
    FInsertArranger->SetArrangement(FInsertArranger->Arrangement());
    FDocument->SetLayout(FInsertArranger->Arrangement());
    new TInsertDocumentLink(FDocument, {FFrontFlap, FEdgeFlap}, {FSide1Flap, FSide2Flap}, this);
    connect(FDocument, &TInsertDocument::LayoutChanged, FInsertArranger, &TInsertArranger::SetArrangement);

    FSongArrangement->SetSide1Ctrl(FSide1Flap);
    FSongArrangement->SetSide2Ctrl(FSide2Flap);
    FSongArrangement->SetExcessSongs(FExcessSongs);
    FSongArrangement->SetSide1LengthPanel(FSide1Length);
    FSongArrangement->SetSide2LengthPanel(FSide2Length);
    for (TCassetteList* list : {FSide1Flap, FSide2Flap, FExcessSongs}) {
        list->SetSongArrangement(FSongArrangement);
        list->OnDragOver = [this](TCassetteList* target, const QMimeData* mime, const QPoint& pos) {
            return OnSideDragOver(target, mime, pos);
        };
        list->OnDragDrop = [this](TCassetteList* target, const QMimeData* mime, const QPoint& pos) {
            OnSideDragDrop(target, mime, pos);
        };
    }

    // Sizes: the toolbar on top, the insert panel with the status line at its bottom.
    const int insertHeight = FInsertArranger->ExcessBottom() * FInsertArranger->ScreenDpi() / 10;
    const int width = qMax(ClientWidth, 40 * FInsertArranger->ScreenDpi() / 10 + 1);
    FInsertToolbar->setGeometry(0, 0, width, ToolbarHeight);
    FInsertPanel->setGeometry(0, ToolbarHeight, width, insertHeight + StatusHeight);
    FCassetteStatus->setGeometry(0, insertHeight, width, StatusHeight);
    central->setFixedSize(width, ToolbarHeight + insertHeight + StatusHeight);

    LoadBackground(false);
    ReadSettings();
    FInsertPlacement = new TPlacement(this);
    FInsertPlacement->SetIniFileName(InsertSettings::IniFileName());
    FInsertPlacement->SetSection(InsertSettings::CassetteSection());
    FInsertPlacement->SetForceInvisible(true);
    FInsertPlacement->SetSetSize(false);
    const bool placed = FInsertPlacement->ReadPlacement().IsValid();
    FInsertPlacement->RestorePlacement();
    setFixedSize(width, DesignedClientHeight());
    if (!placed)
        PlaceOnScreenFirstTime();

    FTapeCommands = new TTapeCommands(FDocument, this);
    connect(FTapeCommands, &TTapeCommands::Opened, this, &TCassetteInsert::ShowTape);
    connect(FTapeCommands, &TTapeCommands::FileNameChanged, this, [this](const QString& file) {
        const QString caption = QStringLiteral("Korvander Cassette Insert");
        setWindowTitle(file.isEmpty() ? caption : caption + QStringLiteral(" - ") + QFileInfo(file).fileName());
    });
    FTapeCommands->MarkUnchanged();
}

TCassetteInsert::~TCassetteInsert()
{
    WriteSettings();
    FInsertPlacement->SavePlacement();
    // The lists hold pointers into the arrangement's entries; empty them first.
    for (TCassetteList* list : {FSide1Flap, FSide2Flap, FExcessSongs}) {
        list->SetSongArrangement(nullptr);
        list->ClearSongs();
        list->OnDragOver = nullptr;
        list->OnDragDrop = nullptr;
    }
    delete FDocument;
    FDocument = nullptr;
    FSongArrangement = nullptr;
}

TSongArrangement* TCassetteInsert::SongArrangement() const { return FSongArrangement; }
TInsertPrinter* TCassetteInsert::InsertPrinter() const { return FPrintJob->InsertPrinter(); }
TCancelDlgWrapper* TCassetteInsert::CancelDlgWrapper() const { return FPrintJob->CancelBox(); }
const QImage& TCassetteInsert::BackgroundPicture() const { return FDocument->Background(); }
int TCassetteInsert::BackgroundLayout() const { return FDocument->BackgroundLayout(); }

void TCassetteInsert::BuildToolbar()
{
    QWidget* bar = FInsertToolbar;
    FOptimizeButton = SpeedButton(bar, 8, 8, InsertGlyphs::Optimize,
                                  QStringLiteral("Optimize   Ctrl+O|Try to arrange songs so the tape is perfectly filled"));
    FRandomizeButton = SpeedButton(bar, 32, 8, InsertGlyphs::Randomize,
                                   QStringLiteral("Randomize   Ctrl+R|Scramble the arrangement of songs."));
    FPrintButton = SpeedButton(bar, 64, 8, InsertGlyphs::Print,
                               QStringLiteral("Print Insert   Ctrl+P|Print the cassette insert"));
    ConnectCommand(FOptimizeButton, &QToolButton::clicked, this, &TCassetteInsert::OptimizeClick);
    ConnectCommand(FRandomizeButton, &QToolButton::clicked, this, &TCassetteInsert::RandomizeClick);
    ConnectCommand(FPrintButton, &QToolButton::clicked, this, &TCassetteInsert::PrintInsertClick);

    struct TLayoutButton {
        int Layout;
        int X;
        InsertGlyphs::TGlyph Glyph;
        const char* Hint;
        const char* Name;
    };
    const TLayoutButton layouts[4] = {
        {iaHCassetteUp, 96, InsertGlyphs::LayoutHUp, "Cassette Layout|Flaps on top; sides next to each other",
         "HorizontalUpLayout"},
        {iaHCassetteDown, 120, InsertGlyphs::LayoutHDown, "Cassette Layout|Flaps on bottom; sides next to each other",
         "HorizontalDownLayout"},
        {iaVCassetteUp, 144, InsertGlyphs::LayoutVUp, "Cassette Layout|Flaps on top; sides stacked vertically",
         "VerticalUpLayout"},
        {iaVCassetteDown, 168, InsertGlyphs::LayoutVDown, "Cassette Layout|Flaps on bottom; sides stacked vertically",
         "VerticalDownLayout"},
    };
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (const TLayoutButton& l : layouts) {
        QToolButton* b = SpeedButton(bar, l.X, 8, l.Glyph, QString::fromLatin1(l.Hint));
        b->setObjectName(QString::fromLatin1(l.Name));
        b->setCheckable(true);
        group->addButton(b, l.Layout);
        FLayoutButtons[l.Layout] = b;
        const int layout = l.Layout;
        ConnectCommand(b, &QToolButton::clicked, this, [this, layout] { SetLayout(layout); });
    }
    FLayoutButtons[iaHCassetteUp]->setChecked(true);

    FBackgroundButton = SpeedButton(
        bar, 199, 8, InsertGlyphs::Background,
        QStringLiteral("Select Background Picture   Ctrl+B|Choose a bitmap to print as the background of the insert."));
    ConnectCommand(FBackgroundButton, &QToolButton::clicked, this, &TCassetteInsert::SelectBackgroundClick);

    FTimeEdit = new TTimeEdit(bar);
    FTimeEdit->setGeometry(232, 9, 57, 24);
    FTimeEdit->SetTime(5400);
    SetHint(FTimeEdit, QStringLiteral("Tape Length|Enter the length in minutes:seconds of the tape"));
    connect(FTimeEdit, &TTimeEdit::Exited, this, &TCassetteInsert::TimeEditExit);

    const QString extraHint = QStringLiteral("Extra seconds per song|Amount to add or subtract from each song's time");
    FExtraSongTime = new QLabel(QStringLiteral("0"), bar);
    FExtraSongTime->setGeometry(296, 9, 27, 24);
    FExtraSongTime->setAutoFillBackground(true);
    QPalette pal = FExtraSongTime->palette();
    pal.setColor(QPalette::Window, Qt::white);
    FExtraSongTime->setPalette(pal);
    FExtraSongTime->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    FExtraSongTime->setAlignment(Qt::AlignCenter);
    SetHint(FExtraSongTime, extraHint);

    auto* spin = new QWidget(bar);
    spin->setObjectName(QStringLiteral("SpinButton1"));
    spin->setGeometry(324, 9, 16, 25);
    SetHint(spin, extraHint);
    FSpinUp = new QToolButton(spin);
    FSpinUp->setArrowType(Qt::UpArrow);
    FSpinUp->setGeometry(0, 0, 16, 12);
    FSpinDown = new QToolButton(spin);
    FSpinDown->setArrowType(Qt::DownArrow);
    FSpinDown->setGeometry(0, 12, 16, 13);
    for (QToolButton* b : {FSpinUp, FSpinDown}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        SetHint(b, extraHint);
    }
    ConnectCommand(FSpinUp, &QToolButton::clicked, this, &TCassetteInsert::SpinUpClick);
    ConnectCommand(FSpinDown, &QToolButton::clicked, this, &TCassetteInsert::SpinDownClick);

    FMarkButton = SpeedButton(
        bar, 352, 8, InsertGlyphs::Mark,
        QStringLiteral("Mark Songs on Tape|Indicate in the database that these songs are on a tape."));
    FMarkButton->setVisible(false);
    ConnectCommand(FMarkButton, &QToolButton::clicked, this, &TCassetteInsert::MarkButtonClick);
}

void TCassetteInsert::BuildInsertPanel()
{
    QWidget* panel = FInsertPanel;
    const QString fontHint = QStringLiteral("Right click to change fonts.");
    const QFont arial = PixelFont(QStringLiteral("Arial"), 13);
    FFrontFlap = new TCassetteSection(panel);
    FFrontFlap->setObjectName(QStringLiteral("FrontFlap"));
    FEdgeFlap = new TCassetteSection(panel);
    FEdgeFlap->setObjectName(QStringLiteral("EdgeFlap"));
    for (TCassetteSection* s : {FFrontFlap, FEdgeFlap}) {
        s->setFont(arial);
        QPalette p = s->palette();
        p.setColor(QPalette::Text, Qt::black);
        s->setPalette(p);
        s->setToolTip(fontHint);
        s->setStatusTip(fontHint);
    }
    FSide1Flap = new TCassetteList(panel);
    FSide1Flap->setObjectName(QStringLiteral("Side1Flap"));
    FSide2Flap = new TCassetteList(panel);
    FSide2Flap->setObjectName(QStringLiteral("Side2Flap"));
    for (TCassetteList* l : {FSide1Flap, FSide2Flap}) {
        l->setFont(arial);
        l->SetItemHeight(16);
        l->SetSetableFont(true);
        l->setToolTip(fontHint);
        l->setStatusTip(fontHint);
    }

    FExcessPanel = InsertControls::ExcessPanel(panel, &FExcessSongs);

    FCassetteStatus = InsertControls::StatusLine(panel);
    FSide1Length = LengthPanel(FCassetteStatus, 276, QStringLiteral("Length of side 1|"));
    FSide2Length = LengthPanel(FCassetteStatus, 324, QStringLiteral("Length of side 2|"));
}

void TCassetteInsert::BuildMenus()
{
    QMenu* insert = menuBar()->addMenu(QStringLiteral("&Insert"));
    const auto add = [this](QMenu* menu, const QString& text, const QString& hint, const QKeySequence& key,
                            void (TCassetteInsert::*slot)()) {
        QAction* a = menu->addAction(text);
        a->setStatusTip(hint);
        if (!key.isEmpty())
            a->setShortcut(key);
        ConnectCommand(a, &QAction::triggered, this, slot);
        return a;
    };
    FOptimizeAction = add(insert, QStringLiteral("&Optimize"),
                          QStringLiteral("Try to arrange songs so the tape is perfectly filled"),
                          QKeySequence(Qt::CTRL | Qt::Key_O), &TCassetteInsert::OptimizeClick);
    FRandomizeAction = add(insert, QStringLiteral("&Randomize"), QStringLiteral("Scramble the arrangement of songs."),
                           QKeySequence(Qt::CTRL | Qt::Key_R), &TCassetteInsert::RandomizeClick);
    FClearAction = add(insert, QStringLiteral("C&lear"), QStringLiteral("Remove all songs from the cassette insert."),
                       QKeySequence(), &TCassetteInsert::ClearClick);
    insert->addSeparator();
    FOpenTapeAction = add(insert, QStringLiteral("Open &Tape..."), QStringLiteral("Open a tape saved before."),
                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), &TCassetteInsert::OpenTapeClick);
    FSaveTapeAction = add(insert, QStringLiteral("Save Tap&e"), QStringLiteral("Save the songs and texts of this tape."),
                          QKeySequence(Qt::CTRL | Qt::Key_S), &TCassetteInsert::SaveTapeClick);
    FSaveTapeAsAction = add(insert, QStringLiteral("Save Tape &As..."),
                            QStringLiteral("Save the songs and texts of this tape under a new name."),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &TCassetteInsert::SaveTapeAsClick);
    insert->addSeparator();
    FPrintSetupAction = add(insert, QStringLiteral("&Print Setup.."),
                            QStringLiteral("Change the printer and printer options."), QKeySequence(),
                            &TCassetteInsert::PrintSetupClick);
    FPrintInsertAction = add(insert, QStringLiteral("Print &Insert..."), QStringLiteral("Print the cassette insert."),
                             QKeySequence(Qt::CTRL | Qt::Key_P), &TCassetteInsert::PrintInsertClick);
    FPrintSongListAction = add(insert, QStringLiteral("Print &Song List..."),
                               QStringLiteral("Print details about the songs on the cassette insert."),
                               QKeySequence(Qt::CTRL | Qt::Key_L), &TCassetteInsert::PrintSongListClick);
    FPreviewInsertAction = add(insert, QStringLiteral("Print Pre&view..."),
                               QStringLiteral("See the cassette insert as it will be printed."), QKeySequence(),
                               &TCassetteInsert::PreviewInsertClick);
    FPreviewSongListAction = add(insert, QStringLiteral("Song List Previe&w..."),
                                 QStringLiteral("See the song list as it will be printed."), QKeySequence(),
                                 &TCassetteInsert::PreviewSongListClick);
    FExportInsertPdfAction = add(insert, QStringLiteral("Export Insert to P&DF..."),
                                 QStringLiteral("Write the cassette insert to a PDF file."), QKeySequence(),
                                 &TCassetteInsert::ExportInsertPdfClick);
    FExportSongListPdfAction = add(insert, QStringLiteral("Export Song List to PD&F..."),
                                   QStringLiteral("Write the song list to a PDF file."), QKeySequence(),
                                   &TCassetteInsert::ExportSongListPdfClick);
    FCalibrationPageAction = add(insert, QStringLiteral("Print Calibration Pa&ge..."),
                                 QStringLiteral("Print rulers and the outline of the insert, to check that the printer "
                                                "does not scale."),
                                 QKeySequence(), &TCassetteInsert::PrintCalibrationPageClick);
    // The print button's arrow offers the other ways to put the insert on paper.
    auto* printMenu = new QMenu(FPrintButton);
    for (QAction* a : {FPrintInsertAction, FPreviewInsertAction, FPrintSongListAction, FPreviewSongListAction,
                       FExportInsertPdfAction, FExportSongListPdfAction})
        printMenu->addAction(a);
    FPrintButton->setMenu(printMenu);
    FPrintButton->setPopupMode(QToolButton::MenuButtonPopup);
    FPrintButton->resize(PrintButtonWidth, FPrintButton->height());
    insert->addSeparator();
    FCloseAction = add(insert, QStringLiteral("&Close"), QStringLiteral("Close the cassette insert window."),
                       QKeySequence(), &TCassetteInsert::CloseClick);

    QMenu* layout = menuBar()->addMenu(QStringLiteral("&Layout"));
    struct TLayoutItem {
        int Layout;
        const char* Text;
        const char* Hint;
    };
    const TLayoutItem items[4] = {
        {iaHCassetteUp, "&1. Flaps on Top, Songs Side-by-Side", "Flaps on top; sides next to each other."},
        {iaHCassetteDown, "&2. Flaps on Bottom, Songs Side-by-Side", "Flaps on bottom; sides next to each other."},
        {iaVCassetteUp, "&3. Flaps on Top, Sides Stacked Vertically", "Flaps on top; sides stacked vertically."},
        {iaVCassetteDown, "&4. Flaps on Bottom, Sides Stacked Vertically", "Flaps on bottom; sides stacked vertically."},
    };
    for (const TLayoutItem& it : items) {
        QAction* a = layout->addAction(QString::fromLatin1(it.Text));
        a->setStatusTip(QString::fromLatin1(it.Hint));
        a->setCheckable(true);
        FLayoutActions[it.Layout] = a;
        const int n = it.Layout;
        ConnectCommand(a, &QAction::triggered, this, [this, n] { SetLayout(n); });
    }
    FLayoutActions[iaHCassetteUp]->setChecked(true);
    layout->addSeparator();
    FBackgroundAction = add(layout, QStringLiteral("&Select Background Picture..."),
                            QStringLiteral("Choose a bitmap to print as the background of the insert."),
                            QKeySequence(Qt::CTRL | Qt::Key_B), &TCassetteInsert::SelectBackgroundClick);
    FSideTotalsAction = layout->addAction(QStringLiteral("Side &Totals in Headings"));
    FSideTotalsAction->setStatusTip(QStringLiteral("Print each side's total time in its heading on the insert."));
    FSideTotalsAction->setCheckable(true);
    connect(FSideTotalsAction, &QAction::triggered, FDocument, &TInsertDocument::SetPrintSideTotals);
    connect(FDocument, &TInsertDocument::SideTotalsChanged, FSideTotalsAction, &QAction::setChecked);
}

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
    const QSize frame(width() + 2 * 4, height() + titleBar + 4 + 4);
    move(FirstPosition(s->availableGeometry(), frame));
}

QToolButton* TCassetteInsert::LayoutButton(int layout) const
{
    return layout >= 0 && layout < 4 ? FLayoutButtons[layout] : nullptr;
}

QAction* TCassetteInsert::LayoutMenuItem(int layout) const
{
    return layout >= 0 && layout < 4 ? FLayoutActions[layout] : nullptr;
}

int TCassetteInsert::DesignedClientHeight() const
{
    const int insertHeight = FInsertArranger->ExcessBottom() * FInsertArranger->ScreenDpi() / 10;
    // The menu bar's height is only final once its style and font are applied.
    menuBar()->ensurePolished();
    return menuBar()->sizeHint().height() + ToolbarHeight + insertHeight + StatusHeight;
}

void TCassetteInsert::ReadSettings()
{
    const TKorvandIni& ini = *FIni;
    const QString section = InsertSettings::CassetteSection();
    const int layout = ini.ReadInt16(section, InsertSettings::LayoutKey(), FDocument->Layout());
    // A stored layout outside 0..3 leaves the one the window starts with.
    FDocument->SetLayout(layout);
    FInsertArranger->SetArrangement(FDocument->Layout());
    FDocument->SetLayout(FInsertArranger->Arrangement());

    FTimeEdit->SetTime(TSongArrangement::ReadTapeLength(ini));
    FSongArrangement->SetTapeLength(FTimeEdit->Time());

    const int delta = TSongArrangement::ReadPerSongDelta(ini);
    ShowPerSongDelta(delta);
    FSongArrangement->SetPerSongDelta(delta);

    FMarkButton->setVisible(ini.ReadInt16(InsertSettings::FeaturesSection(), InsertSettings::MarkSongsOnTapeKey(), 0) != 0);
    FDocument->SetPrintSideTotals(ini.ReadInt16(section, InsertSettings::SideTotalsKey(), 0) != 0);
}

void TCassetteInsert::WriteSettings()
{
    TKorvandIni& ini = *FIni;
    const QString section = InsertSettings::CassetteSection();
    ini.WriteInteger(section, InsertSettings::LayoutKey(), FDocument->Layout());
    // Unfinished text in the field must not replace the tape length in use.
    const qint16 shown = FTimeEdit->Time();
    ini.WriteInteger(section, InsertSettings::TapeLengthKey(), shown >= 0 ? shown : FSongArrangement->TapeLength());
    ini.WriteInteger(section, InsertSettings::PerSongDeltaKey(), FSongArrangement->PerSongDelta());
    ini.WriteInteger(section, InsertSettings::SideTotalsKey(), FDocument->PrintSideTotals() ? 1 : 0);
}

void TCassetteInsert::LoadBackground(bool showDialog)
{
    TBackgroundBitmapDlg dlg(showDialog ? this : nullptr);
    if (showDialog && dlg.exec() != QDialog::Accepted)
        return;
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

bool TCassetteInsert::OnSideDragOver(QObject*, const QMimeData* mime, const QPoint&)
{
    return TRecordMimeData::RecordOf(mime) != nullptr;
}

void TCassetteInsert::OnSideDragDrop(QObject* target, const QMimeData* mime, const QPoint& pos)
{
    TKorvanderRecord* record = TRecordMimeData::RecordOf(mime);
    if (!record)
        return;
    auto* targetList = qobject_cast<TCassetteList*>(target);
    auto* sourceList = qobject_cast<TCassetteList*>(TRecordMimeData::SourceOf(mime));
    auto* entry = dynamic_cast<TKorvanderSong*>(record);
    const bool ours = [&] {
        for (TCassetteList* l : {FSide1Flap, FSide2Flap, FExcessSongs})
            if (l == targetList)
                return true;
        return false;
    }();
    // Only an entry of this arrangement can be moved; anything else is new music.
    if (targetList && ours && sourceList && entry && FSongArrangement->Songs().Contains(entry)) {
        const int index = targetList->ItemIndexAt(pos);
        if (index >= 0)
            FSongArrangement->MoveSong(targetList, index, entry);
        else
            FSongArrangement->MoveSongToEnd(targetList, entry);
        return;
    }
    FSongArrangement->AddMusic(record);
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

void TCassetteInsert::SetLayout(int layout)
{
    // The same layout again still presses its button and ticks its item.
    if (FDocument->SetLayout(layout))
        FInsertArranger->SetArrangement(layout);
}

void TCassetteInsert::SelectBackgroundClick()
{
    LoadBackground(true);
}

int TCassetteInsert::ShownPerSongDelta() const
{
    bool ok = false;
    const int v = FExtraSongTime->text().toInt(&ok);
    return ok ? v : FSongArrangement->PerSongDelta();
}

void TCassetteInsert::ShowPerSongDelta(int delta)
{
    FExtraSongTime->setText(QString::number(delta));
}

void TCassetteInsert::SpinUpClick()
{
    int v = ShownPerSongDelta();
    if (v < InsertSettings::MaxPerSongDelta)
        ++v;
    ShowPerSongDelta(v);
    FSongArrangement->SetPerSongDelta(v);
}

void TCassetteInsert::SpinDownClick()
{
    int v = ShownPerSongDelta();
    if (v > InsertSettings::MinPerSongDelta)
        --v;
    ShowPerSongDelta(v);
    FSongArrangement->SetPerSongDelta(v);
}

void TCassetteInsert::MarkButtonClick()
{
    for (TCassetteList* list : {FSide1Flap, FSide2Flap}) {
        for (int i = 0; i < list->Count(); ++i) {
            if (const TKorvanderSong* song = list->SongAt(i))
                song->SetUsedOnTape(true);
        }
    }
}

void TCassetteInsert::TimeEditExit()
{
    if (FInTimeEditExit)
        return;
    const qint16 t = FTimeEdit->Time();
    if (t >= 0) {
        FSongArrangement->SetTapeLength(t);
        return;
    }
    FInTimeEditExit = true;
    TDialogs::Message(this, TMsgKind::Error,
                      QStringLiteral("Illegal value in cassette playing time field. Please enter a time as MM:SS (e.g "
                                     "1:35)."));
    FTimeEdit->SetTime(FSongArrangement->TapeLength());
    FTimeEdit->setFocus(Qt::OtherFocusReason);
    FTimeEdit->selectAll();
    FInTimeEditExit = false;
}

// A valid tape length still being typed is part of the tape that is saved or asked about.
void TCassetteInsert::TakeTypedTapeLength()
{
    const qint16 t = FTimeEdit->Time();
    if (t >= 0 && t != FSongArrangement->TapeLength())
        FSongArrangement->SetTapeLength(t);
}

bool TCassetteInsert::QuerySaveTape()
{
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
    FTimeEdit->SetTime(FSongArrangement->TapeLength());
    ShowPerSongDelta(FSongArrangement->PerSongDelta());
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
        FCassetteStatus->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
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
    setFixedSize(width(), DesignedClientHeight());
    QMainWindow::showEvent(event);
}
