// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The message window with a stop sign that reports a failed load at start-up.
class TModelessMessageDlg : public QDialog {
    Q_OBJECT
public:
    explicit TModelessMessageDlg(QWidget* parent = nullptr);

    QLabel* Image1() const { return FImage1; }
    QLabel* MessageText() const { return FMessageText; }
    QPushButton* OKBtn() const { return FOKBtn; }

    // Puts text into MessageText. The window keeps its designed size for texts of up
    // to two lines and grows downwards for longer ones, so no part of an error is cut.
    void SetText(const QString& text);

private:
    void FormCreate();

    QLabel* FImage1;
    QLabel* FMessageText;
    QPushButton* FOKBtn;
};
