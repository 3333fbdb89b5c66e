// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TCancelDlgWrapper;
class TKorvanderSelectionNoteBook;
class TKorvanderSelector;

// The modeless find dialog: search text, Down (default) or Up, Match case, Whole word.
class TFindDialog : public QDialog {
    Q_OBJECT
public:
    explicit TFindDialog(QWidget* parent = nullptr);

    QString FindText() const;
    // Puts the keyboard focus into the search text, all of it selected.
    void FocusFindText();
    void SetFindText(const QString& text);
    bool Down() const;
    void SetDown(bool down);
    bool MatchCase() const;
    void SetMatchCase(bool on);
    bool WholeWord() const;
    void SetWholeWord(bool on);

    QPushButton* FindNextButton() const { return FFindNext; }

Q_SIGNALS:
    void FindNext();

private:
    QLineEdit* FText;
    QRadioButton* FUp;
    QRadioButton* FDown;
    QCheckBox* FMatchCase;
    QCheckBox* FWholeWord;
    QPushButton* FFindNext;
};

// Find and Find Again of the main window over the list of the notebook page showing.
class TFinder : public QObject {
    Q_OBJECT
public:
    TFinder(QWidget* mainWindow, TKorvanderSelectionNoteBook* notebook, QObject* owner = nullptr);
    ~TFinder() override;

    // Opens (or raises) the find dialog.
    void FindMenuClick();
    // Searches again with the dialog's text and options; without text opens the dialog.
    void FindAgainMenuClick();
    // One search on the page showing; shows "No match found." when nothing was found.
    // ERangeError when the notebook has more pages than the three.
    bool FindDialogFind();
    // Stops the running search.
    void CancelDlgWrapperCancel();

    TFindDialog* FindDialog() const { return FFindDialog; }
    // The cancel box that stands while a search runs.
    TCancelDlgWrapper* CancelDlgWrapper() const { return FSearching; }

private:
    TKorvanderSelector* PageSelector() const;

    QPointer<QWidget> FMainWindow;
    QPointer<TKorvanderSelectionNoteBook> FNotebook;
    TFindDialog* FFindDialog;
    TCancelDlgWrapper* FSearching;
};
