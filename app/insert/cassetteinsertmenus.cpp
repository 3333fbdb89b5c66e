// The insert window's tool bar, menus and insert panel: its buttons, hints and commands.
#include "cassetteinsert.h"

#include "cassettelist.h"
#include "cassettesection.h"
#include "guardedcommand.h"
#include "hint.h"
#include "insertarranger.h"
#include "insertcontrols.h"
#include "insertdocument.h"
#include "statusline.h"
#include "timeedit.h"

#include <QButtonGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

using namespace InsertControls;

namespace {
// The print button with its menu arrow fills the gap up to the layout buttons.
constexpr int PrintButtonWidth = 31;
} // namespace

// Builds the tool bar at fixed pixel positions inside FInsertToolbar, which has to exist already.
// It must run before BuildMenus, because that method hangs a menu on the FPrintButton made here
// and widens it.
void TCassetteInsert::BuildToolbar()
{
    QWidget* bar = FInsertToolbar;
    // The keys named in these hints are only text. The shortcuts themselves are set on the menu
    // actions in BuildMenus, so a changed key has to be changed in both places.
    FOptimizeButton = SpeedButton(bar, 8, 8, InsertGlyphs::Optimize,
                                  QStringLiteral("Optimize   Ctrl+O|Try to arrange songs so the tape is perfectly filled"));
    FRandomizeButton = SpeedButton(bar, 32, 8, InsertGlyphs::Randomize,
                                   QStringLiteral("Randomize   Ctrl+R|Scramble the arrangement of songs."));
    FPrintButton = SpeedButton(bar, 64, 8, InsertGlyphs::Print,
                               QStringLiteral("Print Insert   Ctrl+P|Print the cassette insert"));
    ConnectCommand(FOptimizeButton, &QToolButton::clicked, this, &TCassetteInsert::OptimizeClick);
    ConnectCommand(FRandomizeButton, &QToolButton::clicked, this, &TCassetteInsert::RandomizeClick);
    ConnectCommand(FPrintButton, &QToolButton::clicked, this, &TCassetteInsert::PrintInsertClick);

    // Layout is an InsertArrangement number. It serves both as the button's id in the group and as
    // its index in FLayoutButtons, so it has to stay within 0..3.
    struct TLayoutButton {
        int Layout;
        int X;
        InsertGlyphs::TGlyph Glyph;
        const char* Hint;
        const char* Name;
    };
    // The rows follow the order on screen, 24 pixels apart, and not the layout numbers:
    // iaHCassetteUp is 2 but stands first at x = 96, while iaVCassetteUp is 0 and stands third at
    // x = 144.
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
    // With an exclusive group, checking one button releases the one pressed before, and a click on
    // the pressed button leaves it pressed.
    group->setExclusive(true);
    for (const TLayoutButton& l : layouts) {
        QToolButton* b = SpeedButton(bar, l.X, 8, l.Glyph, QString::fromLatin1(l.Hint));
        b->setObjectName(QString::fromLatin1(l.Name));
        b->setCheckable(true);
        group->addButton(b, l.Layout);
        FLayoutButtons[l.Layout] = b;
        // The lambda runs long after this loop, when the local table behind l is gone, so it takes
        // a copy of the number and not the reference.
        const int layout = l.Layout;
        // The signal is clicked and not toggled, so code that presses a button with setChecked, as
        // TInsertArranger::SetArrangement does, does not call SetLayout again.
        ConnectCommand(b, &QToolButton::clicked, this, [this, layout] { SetLayout(layout); });
    }
    // Matches the arrangement a new TInsertArranger starts with. setChecked emits no clicked
    // signal, so this only shows the button pressed and does not run SetLayout.
    FLayoutButtons[iaHCassetteUp]->setChecked(true);

    FBackgroundButton = SpeedButton(
        bar, 199, 8, InsertGlyphs::Background,
        QStringLiteral("Select Background Picture   Ctrl+B|Choose a bitmap to print as the background of the insert."));
    ConnectCommand(FBackgroundButton, &QToolButton::clicked, this, &TCassetteInsert::SelectBackgroundClick);

    FTimeEdit = new TTimeEdit(bar);
    FTimeEdit->setGeometry(232, 9, 57, 24);
    // The start value is set before Exited is connected, so setting it cannot reach TimeEditExit.
    FTimeEdit->SetTime(5400);
    SetHint(FTimeEdit, QStringLiteral("Tape Length|Enter the length in minutes:seconds of the tape"));
    connect(FTimeEdit, &TTimeEdit::Exited, this, &TCassetteInsert::TimeEditExit);

    const QString extraHint = QStringLiteral("Extra seconds per song|Amount to add or subtract from each song's time");
    FExtraSongTime = new QLabel(QStringLiteral("0"), bar);
    FExtraSongTime->setGeometry(296, 9, 27, 24);
    // A label leaves its background to the parent unless it fills it itself; without this the
    // white Window colour set below would not show.
    FExtraSongTime->setAutoFillBackground(true);
    QPalette pal = FExtraSongTime->palette();
    pal.setColor(QPalette::Window, Qt::white);
    FExtraSongTime->setPalette(pal);
    FExtraSongTime->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    FExtraSongTime->setAlignment(Qt::AlignCenter);
    SetHint(FExtraSongTime, extraHint);

    // The two arrows fill this holder exactly: the upper one is 12 pixels high, the lower one
    // starts at 12 and is 13 high, which makes 25.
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
        // A click on an arrow leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        // While an arrow is held down the button keeps emitting clicked, so the handler runs once
        // for each repeat and has to cope with quick successive calls.
        b->setAutoRepeat(true);
        SetHint(b, extraHint);
    }
    ConnectCommand(FSpinUp, &QToolButton::clicked, this, &TCassetteInsert::SpinUpClick);
    ConnectCommand(FSpinDown, &QToolButton::clicked, this, &TCassetteInsert::SpinDownClick);

    FMarkButton = SpeedButton(
        bar, 352, 8, InsertGlyphs::Mark,
        QStringLiteral("Mark Songs on Tape|Indicate in the database that these songs are on a tape."));
    // A widget hidden explicitly stays hidden when its parent is shown, so the button appears only
    // after a setVisible(true) of its own.
    FMarkButton->setVisible(false);
    ConnectCommand(FMarkButton, &QToolButton::clicked, this, &TCassetteInsert::MarkButtonClick);
}

// Creates the children of FInsertPanel, which has to exist. The flaps and side lists get no
// position here; TInsertArranger::SetArrangement gives one to the widgets it has been handed.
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
        // Fixes the text colour to black whatever the desktop's palette says. The palette is
        // copied and put back, so its other colours stay as they were.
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
        // 16 pixels is a minimum: the list's delegate takes the larger of this and the font's
        // height, so a bigger font chosen later still gets whole rows.
        l->SetItemHeight(16);
        // Adds the Font item to the list's menu, which the hint about the right click relies on; a
        // list starts without it.
        l->SetSetableFont(true);
        l->setToolTip(fontHint);
        l->setStatusTip(fontHint);
    }

    FExcessPanel = InsertControls::ExcessPanel(panel, &FExcessSongs);

    FCassetteStatus = InsertControls::StatusLine(panel);
    FSide1Length = LengthPanel(FCassetteStatus, 276, QStringLiteral("Length of side 1|"));
    FSide2Length = LengthPanel(FCassetteStatus, 324, QStringLiteral("Length of side 2|"));
}

// Needs FPrintButton and FDocument in place, since the first receives a menu and the second is
// connected to the side totals item. The actions are kept in members so that they can be reached
// after the menus are built.
void TCassetteInsert::BuildMenus()
{
    QMenu* insert = menuBar()->addMenu(QStringLiteral("&Insert"));
    // Makes the plain commands, those that call a slot of this window without an argument. Items
    // that carry a tick are built by hand further down, because they need setCheckable and, for
    // the layouts, a number to pass on.
    const auto add = [this](QMenu* menu, const QString& text, const QString& hint, const QKeySequence& key,
                            void (TCassetteInsert::*slot)()) {
        QAction* a = menu->addAction(text);
        SetHint(a, hint);
        // Callers pass an empty QKeySequence for a command without a shortcut.
        if (!key.isEmpty())
            a->setShortcut(key);
        ConnectCommand(a, &QAction::triggered, this, slot);
        return a;
    };
    // The letter after & picks the item from the keyboard, and no two items of this menu share
    // one. That is why it sits so late in Tap&e, Previe&w and PD&F; a new item needs a letter
    // still free.
    FOptimizeAction = add(insert, QStringLiteral("&Optimize"),
                          QStringLiteral("Try to arrange songs so the tape is perfectly filled"),
                          QKeySequence(Qt::CTRL | Qt::Key_O), &TCassetteInsert::OptimizeClick);
    FRandomizeAction = add(insert, QStringLiteral("&Randomize"), QStringLiteral("Scramble the arrangement of songs."),
                           QKeySequence(Qt::CTRL | Qt::Key_R), &TCassetteInsert::RandomizeClick);
    FClearAction = add(insert, QStringLiteral("C&lear"), QStringLiteral("Remove all songs from the cassette insert."),
                       QKeySequence(), &TCassetteInsert::ClearClick);
    insert->addSeparator();
    // Takes Shift as well because Ctrl+O already belongs to Optimize. Two actions with the same
    // key in one window would make it ambiguous, and neither would be triggered.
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
    // These are the same QAction objects as in the Insert menu, not copies, so disabling or
    // renaming one shows in both places. They have to be created before this loop, and the Insert
    // menu goes on owning them.
    for (QAction* a : {FPrintInsertAction, FPreviewInsertAction, FPrintSongListAction, FPreviewSongListAction,
                       FExportInsertPdfAction, FExportSongListPdfAction})
        printMenu->addAction(a);
    // setMenu does not take ownership; the menu is deleted with the button because the button is
    // its parent.
    FPrintButton->setMenu(printMenu);
    // In this mode only the arrow opens the menu, while a click on the rest of the button still
    // emits clicked and runs PrintInsertClick.
    FPrintButton->setPopupMode(QToolButton::MenuButtonPopup);
    // The button starts at x = 64, so a width of 31 ends it at 95, just short of the first layout
    // button at 96. Moving either button means changing this width.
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
    // The digits in the texts count menu positions, not layout numbers: item 1 is layout 2, item 2
    // is layout 3, item 3 is layout 0 and item 4 is layout 1.
    const TLayoutItem items[4] = {
        {iaHCassetteUp, "&1. Flaps on Top, Songs Side-by-Side", "Flaps on top; sides next to each other."},
        {iaHCassetteDown, "&2. Flaps on Bottom, Songs Side-by-Side", "Flaps on bottom; sides next to each other."},
        {iaVCassetteUp, "&3. Flaps on Top, Sides Stacked Vertically", "Flaps on top; sides stacked vertically."},
        {iaVCassetteDown, "&4. Flaps on Bottom, Sides Stacked Vertically", "Flaps on bottom; sides stacked vertically."},
    };
    for (const TLayoutItem& it : items) {
        QAction* a = layout->addAction(QString::fromLatin1(it.Text));
        SetHint(a, QString::fromLatin1(it.Hint));
        // No action group ties these items together, so ticking one does not clear the others, and
        // choosing a ticked item clears its own tick. TInsertArranger::SetArrangement puts this
        // right for the items it holds by setting each one's tick.
        a->setCheckable(true);
        FLayoutActions[it.Layout] = a;
        const int n = it.Layout;
        ConnectCommand(a, &QAction::triggered, this, [this, n] { SetLayout(n); });
    }
    // Agrees with the button pressed at the end of the layout loop in BuildToolbar; the two have
    // to be changed together.
    FLayoutActions[iaHCassetteUp]->setChecked(true);
    layout->addSeparator();
    FBackgroundAction = add(layout, QStringLiteral("&Select Background Picture..."),
                            QStringLiteral("Choose a bitmap to print as the background of the insert."),
                            QKeySequence(Qt::CTRL | Qt::Key_B), &TCassetteInsert::SelectBackgroundClick);
    FSideTotalsAction = layout->addAction(QStringLiteral("Side &Totals in Headings"));
    SetHint(FSideTotalsAction, QStringLiteral("Print each side's total time in its heading on the insert."));
    FSideTotalsAction->setCheckable(true);
    // triggered hands the new tick to the document as a bool. It is not emitted by setChecked, so
    // the connection back from SideTotalsChanged can update the tick without calling
    // SetPrintSideTotals again.
    ConnectCommand(FSideTotalsAction, &QAction::triggered, FDocument, &TInsertDocument::SetPrintSideTotals);
    connect(FDocument, &TInsertDocument::SideTotalsChanged, FSideTotalsAction, &QAction::setChecked);
}

// Takes a layout number, not a position on the bar: 2 gives the leftmost layout button. Numbers
// outside 0..3 give nullptr, so callers have to check.
QToolButton* TCassetteInsert::LayoutButton(int layout) const
{
    return layout >= 0 && layout < 4 ? FLayoutButtons[layout] : nullptr;
}

// Works like LayoutButton for the menu: 0 gives the third item, and 4 or -1 gives nullptr.
QAction* TCassetteInsert::LayoutMenuItem(int layout) const
{
    return layout >= 0 && layout < 4 ? FLayoutActions[layout] : nullptr;
}
