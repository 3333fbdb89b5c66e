// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder.h"

#include "korvanderdb.h"

#include "canceldlgwrapper.h"
#include "dialogs.h"
#include "exceptions.h"
#include "guardedcommand.h"
#include "helpcontext.h"
#include "korvanderselectionnotebook.h"
#include "korvanderselector.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Searches the list on the notebook's current page for a text typed in a Find dialog. TFindDialog
// holds the text and options and signals FindNext; TFinder answers it, or the Find Again command,
// by handing them to the page's selector. During the search the dialog is disabled and a cancel
// window is up, whose button calls CancelFind on the current page's selector. Errors from
// searching and cancelling are caught where the signal or menu command comes in and shown in a
// message box.
TFindDialog::TFindDialog(QWidget* parent)
    : QDialog(parent), FText(new QLineEdit), FUp(new QRadioButton(tr("&Up"))), FDown(new QRadioButton(tr("&Down"))),
      FMatchCase(new QCheckBox(tr("Match &case"))), FWholeWord(new QCheckBox(tr("Match &whole word only"))),
      FFindNext(new QPushButton(tr("&Find Next")))
{
    setWindowTitle(tr("Find"));
    setObjectName(QStringLiteral("FindDialog"));
    FText->setObjectName(QStringLiteral("FindText"));
    FUp->setObjectName(QStringLiteral("Up"));
    FDown->setObjectName(QStringLiteral("Down"));
    FMatchCase->setObjectName(QStringLiteral("MatchCase"));
    FWholeWord->setObjectName(QStringLiteral("WholeWord"));
    FFindNext->setObjectName(QStringLiteral("FindNext"));
    // The main window stays usable beside the dialog, so the user can change the page or start
    // editing an album between two searches.
    setModal(false);
    // F1 here explains Find, not the main window the dialog belongs to.
    SetHelpContext(this, 130);
    auto* what = new QLabel(tr("Fi&nd what:"));
    what->setBuddy(FText);
    auto* direction = new QGroupBox(tr("Direction"));
    auto* dirLayout = new QHBoxLayout(direction);
    // Adding both buttons to this layout gives them the same parent, which is what makes Qt treat
    // them as exclusive.
    dirLayout->addWidget(FUp);
    dirLayout->addWidget(FDown);
    FDown->setChecked(true);
    auto* cancel = new QPushButton(tr("Cancel"));
    cancel->setObjectName(QStringLiteral("Cancel"));
    FFindNext->setDefault(true);
    FFindNext->setEnabled(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(what, 0, 0);
    grid->addWidget(FText, 0, 1, 1, 2);
    grid->addWidget(FWholeWord, 1, 0, 1, 2);
    grid->addWidget(FMatchCase, 2, 0, 1, 2);
    grid->addWidget(direction, 1, 2, 2, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(FFindNext);
    buttons->addWidget(cancel);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 3, 3, 1);
    TDialogs::MakeFixedSize(this);

    // Also runs for SetFindText, so the button matches the text however it was set; it starts
    // disabled because the field starts empty.
    connect(FText, &QLineEdit::textChanged, this, [this](const QString& t) { FFindNext->setEnabled(!t.isEmpty()); });
    connect(FFindNext, &QPushButton::clicked, this, &TFindDialog::FindNext);
    // Closing hides the dialog without deleting it, so Find Again can still use its text and
    // options.
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
}

QString TFindDialog::FindText() const { return FText->text(); }
void TFindDialog::FocusFindText()
{
    FText->setFocus(Qt::OtherFocusReason);
    // With everything selected, the next key typed replaces the old text.
    FText->selectAll();
}
void TFindDialog::SetFindText(const QString& text) { FText->setText(text); }
bool TFindDialog::Down() const { return FDown->isChecked(); }
// Checks the wanted button instead of unchecking the other, because Qt ignores unchecking the
// checked button of an exclusive group.
void TFindDialog::SetDown(bool down) { (down ? FDown : FUp)->setChecked(true); }
bool TFindDialog::MatchCase() const { return FMatchCase->isChecked(); }
void TFindDialog::SetMatchCase(bool on) { FMatchCase->setChecked(on); }
bool TFindDialog::WholeWord() const { return FWholeWord->isChecked(); }
void TFindDialog::SetWholeWord(bool on) { FWholeWord->setChecked(on); }

TFinder::TFinder(QWidget* mainWindow, TKorvanderSelectionNoteBook* notebook, QObject* owner)
    : QObject(owner), FMainWindow(mainWindow), FNotebook(notebook), FFindDialog(new TFindDialog(mainWindow)),
      FSearching(new TCancelDlgWrapper(mainWindow))
{
    // Wraps a handler so that an Exception ends in a message box and does not leave the slot. It
    // takes void methods only; FindDialogFind returns bool, so its connection has a try block of
    // its own.
    auto guarded = [this](void (TFinder::*handler)()) {
        return [this, handler]() {
            try {
                (this->*handler)();
            } catch (const Exception& e) {
                TDialogs::Message(FMainWindow, TMsgKind::Error, e.Message());
            }
        };
    };
    ConnectCommand(FFindDialog, &TFindDialog::FindNext, this, [this]() {
        try {
            FindDialogFind();
        } catch (const Exception& e) {
            TDialogs::Message(FMainWindow, TMsgKind::Error, e.Message());
        }
    });
    FSearching->Modality = mdApplication;
    connect(FSearching, &TCancelDlgWrapper::CancelPressed, this, guarded(&TFinder::CancelDlgWrapperCancel));
}

TFinder::~TFinder() = default;

// Gives a selector or throws, also when there is no notebook, so callers need no null test but
// must let the exception reach a handler.
TKorvanderSelector* TFinder::PageSelector() const
{
    TKorvanderSelector* selector = FNotebook ? FNotebook->Selector(FNotebook->PageIndex()) : nullptr;
    if (!selector)
        throw ERangeError(tr("Tabbed notebook has more pages than expected"));
    return selector;
}

void TFinder::FindMenuClick()
{
    FFindDialog->show();
    // When the dialog is already open, show() changes nothing; these two calls bring it to the
    // front.
    FFindDialog->raise();
    FFindDialog->activateWindow();
}

void TFinder::FindAgainMenuClick()
{
    // With nothing to search for, the command opens the dialog instead.
    if (FFindDialog->FindText().isEmpty()) {
        FindMenuClick();
        return;
    }
    try {
        FindDialogFind();
    } catch (const Exception& e) {
        TDialogs::Message(FMainWindow, TMsgKind::Error, e.Message());
    }
}

// Returns false both when there is no match and when an album is being edited.
bool TFinder::FindDialogFind()
{
    TKorvanderSelector* selector = PageSelector();
    // The lists stay where they are while an album is edited, so a match could not be shown.
    if (selector->DataSource() && selector->DataSource()->Editing()) {
        TDialogs::Message(FMainWindow, TMsgKind::Information,
                          tr("Save or cancel the album you are editing before searching the lists."));
        return false;
    }
    TFindOptions options;
    options.Down = FFindDialog->Down();
    options.MatchCase = FFindDialog->MatchCase();
    options.WholeWord = FFindDialog->WholeWord();
    // Keeps a second Find Next from starting while this search is running.
    FFindDialog->setEnabled(false);
    FSearching->Show(tr("Searching..."));
    bool found = false;
    // Catches everything, not just Exception, since the dialog would otherwise stay disabled and
    // the cancel window open. The error is thrown on for the caller to show.
    try {
        found = selector->Find(FFindDialog->FindText(), options);
    } catch (...) {
        FSearching->Hide();
        FFindDialog->setEnabled(true);
        throw;
    }
    FSearching->Hide();
    // Enabled again before the activation below, so that the dialog can take the focus.
    FFindDialog->setEnabled(true);
    if (FMainWindow)
        FMainWindow->activateWindow();
    // With the dialog closed (Find Again) the focus stays in the main window.
    if (FFindDialog->isVisible())
        FFindDialog->activateWindow();
    if (!found) {
        TDialogs::Message(FMainWindow, TMsgKind::Information, tr("No match found."));
        // The box hands the focus back to the main window; the user goes on in the dialog.
        if (FFindDialog->isVisible()) {
            FFindDialog->activateWindow();
            FFindDialog->FocusFindText();
        }
    }
    return found;
}

void TFinder::CancelDlgWrapperCancel()
{
    // Asks for the page anew, so it reaches the running search as long as the page has not changed
    // since it began.
    PageSelector()->CancelFind();
}
