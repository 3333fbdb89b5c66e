// SPDX-License-Identifier: GPL-3.0-or-later
// The insert window's commands (one action each, shared by its menu item, its tool button and
// its shortcut), its tool bar, menus and insert panel.
#include "cassetteinsert.h"

#include "cassettelist.h"
#include "cassettesection.h"
#include "guardedcommand.h"
#include "hint.h"
#include "insertarranger.h"
#include "insertcontrols.h"
#include "insertdocument.h"
#include "insertsettings.h"
#include "statusline.h"
#include "songarrangement.h"
#include "timeedit.h"
#include "timetext.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>

using namespace InsertControls;

namespace {
// The print button with its menu arrow fills the gap up to the layout buttons.
constexpr int PrintButtonWidth = 31;

// One row per cassette layout, read by BuildActions, BuildToolbar, BuildInsertPanel and
// BuildMenus, so a layout's action, button, tab position and menu item all come from the same
// entry.
struct TLayoutCommand {
    InsertArrangement Layout;
    // Left edge of the layout's tool button. The four values step by 24, from 96 to 168, and the
    // background button follows at 199.
    int X;
    InsertGlyphs::TGlyph Glyph;
    // Text and Hint hold the source strings, only marked for translation here, since a constexpr
    // table cannot call tr. BuildActions translates them at run time. The context in the marks
    // must stay TCassetteInsert, the class whose tr looks them up, or the strings would show
    // untranslated.
    const char* Text;
    const char* Hint;
    // Stem of the object names: "HorizontalUp" gives the action "HorizontalUpLayoutAction" and the
    // button "HorizontalUpLayout".
    const char* Name;
};
// In the order of the menu and the tool bar.
constexpr TLayoutCommand LayoutCommands[4] = {
    {InsertArrangement::iaHCassetteUp, 96, InsertGlyphs::LayoutHUp,
     QT_TRANSLATE_NOOP("TCassetteInsert", "&1. Flaps on Top, Songs Side-by-Side"),
     QT_TRANSLATE_NOOP("TCassetteInsert", "Cassette Layout|Flaps on top; sides next to each other"), "HorizontalUp"},
    {InsertArrangement::iaHCassetteDown, 120, InsertGlyphs::LayoutHDown,
     QT_TRANSLATE_NOOP("TCassetteInsert", "&2. Flaps on Bottom, Songs Side-by-Side"),
     QT_TRANSLATE_NOOP("TCassetteInsert", "Cassette Layout|Flaps on bottom; sides next to each other"),
     "HorizontalDown"},
    {InsertArrangement::iaVCassetteUp, 144, InsertGlyphs::LayoutVUp,
     QT_TRANSLATE_NOOP("TCassetteInsert", "&3. Flaps on Top, Sides Stacked Vertically"),
     QT_TRANSLATE_NOOP("TCassetteInsert", "Cassette Layout|Flaps on top; sides stacked vertically"), "VerticalUp"},
    {InsertArrangement::iaVCassetteDown, 168, InsertGlyphs::LayoutVDown,
     QT_TRANSLATE_NOOP("TCassetteInsert", "&4. Flaps on Bottom, Sides Stacked Vertically"),
     QT_TRANSLATE_NOOP("TCassetteInsert", "Cassette Layout|Flaps on bottom; sides stacked vertically"),
     "VerticalDown"},
};

// The window keeps its layout buttons and items in the order of the layouts' numbers.
constexpr int Number(InsertArrangement layout) { return InsertValues::ToNumber(layout); }
} // namespace

// Makes an action owned by the window, so the menus and buttons that show it merely share it and
// none of them deletes it. A shortcut set here takes effect once the action has been added to a
// widget; BuildMenus does that for each action that has a key.
QAction* TCassetteInsert::Command(const QByteArray& name, const QString& text, const QString& hint,
                                  const QKeySequence& key, void (TCassetteInsert::*slot)())
{
    auto* a = new QAction(text, this);
    // The controls and commands are looked up by object name, so renaming one here breaks whoever
    // searches for it.
    a->setObjectName(QString::fromLatin1(name));
    SetHint(a, hint);
    if (!key.isEmpty())
        a->setShortcut(key);
    // The menus keep their plain look; the glyphs are the tool bar's.
    a->setIconVisibleInMenu(false);
    // With a null slot the caller connects the action itself. The layouts, the side totals and the
    // recording commands do so, because their handlers need an argument or belong to another
    // object.
    if (slot)
        ConnectCommand(a, &QAction::triggered, this, slot);
    return a;
}

// Has to run before BuildToolbar and BuildMenus, which hand these actions out, and after FDocument
// exists, because the side totals action is connected to it.
void TCassetteInsert::BuildActions()
{
    // The key is written out in the hint as well as given as a QKeySequence, here and for
    // Randomize, Print Insert and Select Background Picture. Changing a shortcut means changing
    // both.
    FOptimizeAction = Command("OptimizeAction", tr("&Optimize"),
                              tr("Optimize   Ctrl+O|Try to arrange songs so the tape is perfectly filled"),
                              QKeySequence(Qt::CTRL | Qt::Key_O), &TCassetteInsert::OptimizeClick);
    FOptimizeAction->setIcon(InsertGlyphs::Icon(InsertGlyphs::Optimize));
    FRandomizeAction = Command("RandomizeAction", tr("&Randomize"),
                               tr("Randomize   Ctrl+R|Scramble the arrangement of songs."),
                               QKeySequence(Qt::CTRL | Qt::Key_R), &TCassetteInsert::RandomizeClick);
    FRandomizeAction->setIcon(InsertGlyphs::Icon(InsertGlyphs::Randomize));
    // The letter behind the & differs for each item of the Insert menu, which is why some stand in
    // the middle of a word: C belongs to Close, so Clear uses L. A new item needs a letter not yet
    // taken, or Alt navigation will only step between the two.
    FClearAction = Command("ClearAction", tr("C&lear"), tr("Remove all songs from the cassette insert."),
                           QKeySequence(), &TCassetteInsert::ClearClick);
    FOpenTapeAction = Command("OpenTapeAction", tr("Open &Tape..."), tr("Open a tape saved before."),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), &TCassetteInsert::OpenTapeClick);
    FSaveTapeAction = Command("SaveTapeAction", tr("Save Tap&e"), tr("Save the songs and texts of this tape."),
                              QKeySequence(Qt::CTRL | Qt::Key_S), &TCassetteInsert::SaveTapeClick);
    FSaveTapeAsAction = Command("SaveTapeAsAction", tr("Save Tape &As..."),
                                tr("Save the songs and texts of this tape under a new name."),
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &TCassetteInsert::SaveTapeAsClick);
    FPrintSetupAction = Command("PrintSetupAction", tr("&Print Setup.."), tr("Change the printer and printer options."),
                                QKeySequence(), &TCassetteInsert::PrintSetupClick);
    FPrintInsertAction = Command("PrintInsertAction", tr("Print &Insert..."),
                                 tr("Print Insert   Ctrl+P|Print the cassette insert"),
                                 QKeySequence(Qt::CTRL | Qt::Key_P), &TCassetteInsert::PrintInsertClick);
    FPrintInsertAction->setIcon(InsertGlyphs::Icon(InsertGlyphs::Print));
    FPrintSongListAction = Command("PrintSongListAction", tr("Print &Song List..."),
                                   tr("Print details about the songs on the cassette insert."),
                                   QKeySequence(Qt::CTRL | Qt::Key_L), &TCassetteInsert::PrintSongListClick);
    FPreviewInsertAction = Command("PreviewInsertAction", tr("Print Pre&view..."),
                                   tr("See the cassette insert as it will be printed."), QKeySequence(),
                                   &TCassetteInsert::PreviewInsertClick);
    FPreviewSongListAction = Command("PreviewSongListAction", tr("Song List Previe&w..."),
                                     tr("See the song list as it will be printed."), QKeySequence(),
                                     &TCassetteInsert::PreviewSongListClick);
    FExportInsertPdfAction = Command("ExportInsertPdfAction", tr("Export Insert to P&DF..."),
                                     tr("Write the cassette insert to a PDF file."), QKeySequence(),
                                     &TCassetteInsert::ExportInsertPdfClick);
    FExportSongListPdfAction = Command("ExportSongListPdfAction", tr("Export Song List to PD&F..."),
                                       tr("Write the song list to a PDF file."), QKeySequence(),
                                       &TCassetteInsert::ExportSongListPdfClick);
    FCalibrationPageAction =
        Command("CalibrationPageAction", tr("Print Calibration Pa&ge..."),
                tr("Print rulers and the outline of the insert, to check that the printer does not scale."),
                QKeySequence(), &TCassetteInsert::PrintCalibrationPageClick);
    FCloseAction = Command("CloseAction", tr("&Close"), tr("Close the cassette insert window."), QKeySequence(),
                           &TCassetteInsert::CloseClick);

    // One layout is in use at a time: the group unticks the others, and the buttons follow.
    auto* layouts = new QActionGroup(this);
    layouts->setExclusive(true);
    for (const TLayoutCommand& l : LayoutCommands) {
        // No slot is passed, as SetLayout needs to be told which layout was picked; the lambda
        // connected below supplies it.
        QAction* a = Command(QByteArray(l.Name) + "LayoutAction", tr(l.Text), tr(l.Hint), QKeySequence(),
                             nullptr);
        a->setIcon(InsertGlyphs::Icon(l.Glyph));
        a->setCheckable(true);
        layouts->addAction(a);
        // Stored by the layout's number and not by the row's position, so the table may be
        // reordered without mixing up actions. The number has to lie between 0 and 3, as the array
        // has four places.
        FLayoutActions[Number(l.Layout)] = a;
        const InsertArrangement layout = l.Layout;
        // Connected to triggered, not toggled: only a user's choice calls SetLayout, while ticking
        // an action from code just moves the mark. Choosing the layout already in use triggers
        // too, so SetLayout can be called with the current one.
        ConnectCommand(a, &QAction::triggered, this, [this, layout] { SetLayout(layout); });
    }
    // Gives the group a ticked member from the start. setChecked does not emit triggered, so
    // SetLayout is not run by this.
    FLayoutActions[Number(InsertArrangement::iaHCassetteUp)]->setChecked(true);

    FBackgroundAction = Command(
        "BackgroundAction", tr("&Select Background Picture..."),
        tr("Select Background Picture   Ctrl+B|Choose a bitmap to print as the background of the insert."),
        QKeySequence(Qt::CTRL | Qt::Key_B), &TCassetteInsert::SelectBackgroundClick);
    FBackgroundAction->setIcon(InsertGlyphs::Icon(InsertGlyphs::Background));
    FSideTotalsAction = Command("SideTotalsAction", tr("Side &Totals in Headings"),
                                tr("Print each side's total time in its heading on the insert."), QKeySequence(),
                                nullptr);
    FSideTotalsAction->setCheckable(true);
    // The tick and the document are kept equal in both directions. A click passes the new state to
    // SetPrintSideTotals, and SideTotalsChanged sets the tick when the value changes elsewhere.
    // This cannot loop, because setChecked does not emit triggered.
    ConnectCommand(FSideTotalsAction, &QAction::triggered, FDocument, &TInsertDocument::SetPrintSideTotals);
    connect(FDocument, &TInsertDocument::SideTotalsChanged, FSideTotalsAction, &QAction::setChecked);
    FMarkAction = Command("MarkAction", tr("Mark Songs on Tape"),
                          tr("Mark Songs on Tape|Indicate in the database that these songs are on a tape."),
                          QKeySequence(), &TCassetteInsert::MarkButtonClick);
    FMarkAction->setIcon(InsertGlyphs::Icon(InsertGlyphs::Mark));
}

// Needs the actions from BuildActions. BuildInsertPanel in turn relies on what is made here,
// reading the hints of the bar's children and putting its controls into the tab order.
void TCassetteInsert::BuildToolbar()
{
    QWidget* bar = FInsertToolbar;
    // Places a button for an existing action on the bar, all at the same height of 8, and names
    // it. The action carries text, icon and state, so nothing of that is set on the button.
    const auto button = [bar](const QByteArray& name, int x, QAction* action) {
        QToolButton* b = CommandButton(bar, x, 8, action);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    FOptimizeButton = button("OptimizeButton", 8, FOptimizeAction);
    FRandomizeButton = button("RandomizeButton", 32, FRandomizeAction);
    FPrintButton = button("PrintButton", 64, FPrintInsertAction);
    for (const TLayoutCommand& l : LayoutCommands)
        FLayoutButtons[Number(l.Layout)] =
            button(QByteArray(l.Name) + "Layout", l.X, FLayoutActions[Number(l.Layout)]);
    FBackgroundButton = button("BackgroundButton", 199, FBackgroundAction);

    FTimeEdit = new TTimeEdit(bar);
    FTimeEdit->setObjectName(QStringLiteral("TimeEdit"));
    FTimeEdit->setGeometry(232, 9, 57, 24);
    FTimeEdit->SetTime(5400);
    SetHint(FTimeEdit, tr("Tape Length|Enter the length in minutes:seconds of the tape"));
    // Reads back the tool tip and status tip, so the hint must have been set before. The same
    // holds for the spin box below.
    NameControl(FTimeEdit, FTimeEdit->toolTip(), FTimeEdit->statusTip());
    connect(FTimeEdit, &TTimeEdit::Exited, this, &TCassetteInsert::TimeEditExit);

    // Where the design has the number's panel and its spin button.
    FExtraSongTime = new QSpinBox(bar);
    FExtraSongTime->setObjectName(QStringLiteral("ExtraSongTime"));
    FExtraSongTime->setGeometry(296, 9, 44, 25);
    // The range is set before valueChanged is connected, so preparing the box cannot reach the
    // arrangement. After that every change of value does, including one made by setValue in code.
    FExtraSongTime->setRange(InsertSettings::MinPerSongDelta, InsertSettings::MaxPerSongDelta);
    FExtraSongTime->setAlignment(Qt::AlignCenter);
    SetHint(FExtraSongTime, tr("Extra seconds per song|Amount to add or subtract from each song's time"));
    NameControl(FExtraSongTime, FExtraSongTime->toolTip(), FExtraSongTime->statusTip());
    ConnectCommand(FExtraSongTime, &QSpinBox::valueChanged, this,
                   [this](int seconds) { FSongArrangement->SetPerSongDelta(seconds); });

    FMarkButton = button("MarkButton", 352, FMarkAction);
    // Hidden explicitly, so showing the tool bar does not bring the button up with the other
    // controls; it takes a setVisible(true) of its own.
    FMarkButton->setVisible(false);

    // The print button's arrow offers the other ways to put the insert on paper.
    auto* printMenu = new QMenu(FPrintButton);
    // These are the very actions of the Insert menu, so enabling or disabling one shows in both
    // places.
    for (QAction* a : {FPrintInsertAction, FPreviewInsertAction, FPrintSongListAction, FPreviewSongListAction,
                       FExportInsertPdfAction, FExportSongListPdfAction})
        printMenu->addAction(a);
    // A tool button does not take ownership of its menu; the menu is deleted with the button
    // because it was created as its child.
    FPrintButton->setMenu(printMenu);
    // In this mode a click on the button itself prints the insert, and only the arrow opens the
    // menu.
    FPrintButton->setPopupMode(QToolButton::MenuButtonPopup);
    // Starting at 64 and 31 wide, the button ends just before the first layout button at 96. A
    // greater width would cover that one.
    FPrintButton->resize(PrintButtonWidth, FPrintButton->height());
}

// Builds the card, the excess list and the status line inside FInsertPanel. It must follow
// BuildToolbar, and AddRecordCommands must follow it, since that adds to the pop-up menus of the
// side lists made here.
void TCassetteInsert::BuildInsertPanel()
{
    QWidget* panel = FInsertPanel;
    const QString fontHint = tr("Right click to change fonts.");
    FFrontFlap = new TCassetteSection(panel);
    FFrontFlap->setObjectName(QStringLiteral("FrontFlap"));
    NameControl(FFrontFlap, tr("Front flap"), tr("The text printed on the front flap of the insert."));
    FEdgeFlap = new TCassetteSection(panel);
    FEdgeFlap->setObjectName(QStringLiteral("EdgeFlap"));
    NameControl(FEdgeFlap, tr("Edge flap"), tr("The text printed on the edge of the insert, along the spine."));
    // Both flaps get the font used in print and the look of paper, so that the window shows the
    // insert as it will come out.
    for (TCassetteSection* s : {FFrontFlap, FEdgeFlap}) {
        s->setFont(PrintedFont());
        PaintAsPaper(s);
        s->setToolTip(fontHint);
        s->setStatusTip(fontHint);
    }
    FSide1Flap = new TCassetteList(panel);
    FSide1Flap->setObjectName(QStringLiteral("Side1Flap"));
    FSide1Flap->setAccessibleName(tr("Side 1"));
    FSide2Flap = new TCassetteList(panel);
    FSide2Flap->setObjectName(QStringLiteral("Side2Flap"));
    FSide2Flap->setAccessibleName(tr("Side 2"));
    for (TCassetteList* l : {FSide1Flap, FSide2Flap}) {
        l->setFont(PrintedFont());
        PaintAsPaper(l);
        l->SetItemHeight(16);
        l->SetSetableFont(true);
        l->setToolTip(fontHint);
        l->setStatusTip(fontHint);
    }

    // The call returns the panel and hands back the list inside it through the second argument;
    // FExcessSongs is null until then.
    FExcessPanel = InsertControls::ExcessPanel(panel, &FExcessSongs);
    FExcessSongs->setAccessibleName(tr("Excess songs"));

    FCassetteStatus = InsertControls::StatusLine(panel);
    FSide1Length = LengthPanel(FCassetteStatus, 276, tr("Length of side 1|"));
    FSide1Length->setObjectName(QStringLiteral("Side1Length"));
    FSide1Length->setAccessibleDescription(FSide1Length->toolTip());
    FSide2Length = LengthPanel(FCassetteStatus, 324, tr("Length of side 2|"));
    FSide2Length->setObjectName(QStringLiteral("Side2Length"));
    FSide2Length->setAccessibleDescription(FSide2Length->toolTip());
    // The hints of the tool bar show whole beside the side lengths, in whatever family.
    QStringList hints;
    // The search goes through nested children and takes hidden ones too, so the hint of the hidden
    // mark button is counted. Widgets without a status tip are skipped. A hint added to the bar
    // after this point is not measured.
    for (const QWidget* w : FInsertToolbar->findChildren<QWidget*>())
        if (!w->statusTip().isEmpty())
            hints.append(w->statusTip());
    FCassetteStatus->FitTexts(hints);

    // Through the tool bar, then the card from its top flap to the songs that do not fit.
    QList<QWidget*> order;
    for (QToolButton* b : {FOptimizeButton, FRandomizeButton, FPrintButton})
        order.append(b);
    for (const TLayoutCommand& l : LayoutCommands)
        order.append(FLayoutButtons[Number(l.Layout)]);
    order << FBackgroundButton << FTimeEdit << FExtraSongTime << FMarkButton << FFrontFlap << FEdgeFlap << FSide1Flap
          << FSide2Flap << FExcessSongs;
    // Chains neighbours: 16 controls give 15 pairs. The calls must go from front to back, because
    // each one places its second widget right behind the first, wherever that stands by then. The
    // hidden mark button keeps its place in the chain but is passed over by Tab.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

// Recording a side: the Insert menu's commands, and each side list's own in its pop-up menu.
void TCassetteInsert::AddRecordCommands()
{
    // Runs after BuildInsertPanel, which makes these lists, and before BuildMenus, which puts the
    // record actions into the Insert menu.
    TCassetteList* lists[2] = {FSide1Flap, FSide2Flap};
    for (int i = 0; i < 2; ++i) {
        // Sides are numbered from 1 in the signals and object names, from 0 in the arrays: i = 0
        // gives "RecordSide1Action" and emits RecordSideRequested(1). The lambdas copy the number,
        // as it is gone when they run.
        const int side = i + 1;
        FRecordSideActions[i] = Command("RecordSide" + QByteArray::number(side) + "Action",
                                        i == 0 ? tr("Record Side &1...") : tr("Record Side &2..."),
                                        tr("Play side %1 to the cassette deck, every song at one loudness.").arg(side),
                                        QKeySequence(), nullptr);
        ConnectCommand(FRecordSideActions[i], &QAction::triggered, this,
                       [this, side] { Q_EMIT RecordSideRequested(side); });
        FSaveSideAudioActions[i] =
            Command("SaveSide" + QByteArray::number(side) + "AudioAction", tr("Save Side as Audio Fil&e..."),
                    tr("Write side %1 to a WAV or FLAC file, every song at one loudness.").arg(side), QKeySequence(),
                    nullptr);
        ConnectCommand(FSaveSideAudioActions[i], &QAction::triggered, this,
                       [this, side] { Q_EMIT SaveSideAudioRequested(side); });
        // The record action appears here and in the Insert menu, the side's own save action only
        // here. That is why both save actions can share one text: the list that was clicked tells
        // which side is meant.
        QMenu* menu = lists[i]->PopupMenu();
        menu->addSeparator();
        menu->addAction(FRecordSideActions[i]);
        menu->addAction(FSaveSideAudioActions[i]);
    }
    FSaveSideAudioAction = Command("SaveSideAudioAction", tr("Save Side as A&udio File..."),
                                   tr("Write a side of the tape to a WAV or FLAC file, every song at one loudness."),
                                   QKeySequence(), nullptr);
    ConnectCommand(FSaveSideAudioAction, &QAction::triggered, this, [this] { Q_EMIT SaveSideAudioRequested(0); });
    // Every redistribution of the songs can fill or empty a side, so the commands are checked
    // again each time. The direct call below sets the state they start with.
    connect(FSongArrangement, &TSongArrangement::Redistributed, this, &TCassetteInsert::UpdateRecordCommands);
    UpdateRecordCommands();
}

// A side without songs has nothing to record.
void TCassetteInsert::UpdateRecordCommands()
{
    const bool filled[2] = {!FSongArrangement->SongsOnSide(TSongArrangement::Side1).isEmpty(),
                            !FSongArrangement->SongsOnSide(TSongArrangement::Side2).isEmpty()};
    for (int i = 0; i < 2; ++i) {
        FRecordSideActions[i]->setEnabled(filled[i]);
        FSaveSideAudioActions[i]->setEnabled(filled[i]);
    }
    // Enabled as soon as one side has songs. With songs on side 1 alone, this command and those of
    // side 1 are on and those of side 2 off, so whoever handles side 0 may still meet an empty
    // side.
    FSaveSideAudioAction->setEnabled(filled[0] || filled[1]);
}

// What a screen reader tells of each list besides its name: how full it is.
void TCassetteInsert::DescribeSides()
{
    // Each side gets half the tape: a length of 5400 gives 2700. The times come from the
    // arrangement but the song counts from the lists, so the lists must be filled before this is
    // called, or the two would disagree.
    const QString half = TimeToText(qint16(FSongArrangement->TapeLength() / 2));
    const auto describe = [&](TCassetteList* list, qint64 used) {
        const int n = list->Count();
        // TimeToText is given 16 bits, while the time used is a 64-bit sum. Without the clamp a
        // total of 40000 would wrap round to -25536; with it the text stops at 32767.
        const QString time = TimeToText(qint16(std::clamp<qint64>(used, -32768, 32767)));
        // The singular has its own string, so that it can be translated by itself. In the plural,
        // the first arg fills %1 with the count and the second fills the two places left, %2 and
        // %3, in one step.
        list->setAccessibleDescription(n == 1 ? tr("1 song, %1 of %2").arg(time, half)
                                              : tr("%1 songs, %2 of %3").arg(n).arg(time, half));
    };
    describe(FSide1Flap, FSongArrangement->Side1Time());
    describe(FSide2Flap, FSongArrangement->Side2Time());
    const int excess = FExcessSongs->Count();
    // An empty tape also gets the first text, since nothing is left over.
    FExcessSongs->setAccessibleDescription(excess == 0   ? tr("Every song fits on the tape.")
                                           : excess == 1 ? tr("1 song that does not fit on the tape")
                                                         : tr("%1 songs that do not fit on the tape").arg(excess));
}

// Comes after BuildActions and AddRecordCommands, as it only arranges actions that exist. The
// menus belong to the menu bar, the actions stay with the window.
void TCassetteInsert::BuildMenus()
{
    QMenu* insert = menuBar()->addMenu(tr("&Insert"));
    insert->addActions({FOptimizeAction, FRandomizeAction, FClearAction});
    insert->addSeparator();
    insert->addActions({FOpenTapeAction, FSaveTapeAction, FSaveTapeAsAction});
    insert->addSeparator();
    // Only the general save command stands here; it emits side 0, where the commands in the lists'
    // pop-up menus name their side.
    insert->addActions({FRecordSideActions[0], FRecordSideActions[1], FSaveSideAudioAction});
    insert->addSeparator();
    insert->addActions({FPrintSetupAction, FPrintInsertAction, FPrintSongListAction, FPreviewInsertAction,
                        FPreviewSongListAction, FExportInsertPdfAction, FExportSongListPdfAction,
                        FCalibrationPageAction});
    insert->addSeparator();
    insert->addAction(FCloseAction);

    QMenu* layout = menuBar()->addMenu(tr("&Layout"));
    // The items follow the order of the table, like the buttons on the tool bar, while the action
    // is fetched by the layout's number.
    for (const TLayoutCommand& l : LayoutCommands)
        layout->addAction(FLayoutActions[Number(l.Layout)]);
    layout->addSeparator();
    layout->addActions({FBackgroundAction, FSideTotalsAction});
}
