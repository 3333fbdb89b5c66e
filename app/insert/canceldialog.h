// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The small "Printing..." box with its Cancel button.
class TCancelDialog : public QDialog {
    Q_OBJECT
public:
    explicit TCancelDialog(QWidget* parent = nullptr);

    QLabel* MessageLabel() const { return FMessageLabel; }
    QPushButton* CancelBtn() const { return FCancelBtn; }

protected:
    // Escape and the window's close button count as Cancel.
    void reject() override;

Q_SIGNALS:
    void CancelPressed();

private:
    QLabel* FMessageLabel;
    QPushButton* FCancelBtn;
};
