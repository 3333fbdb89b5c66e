// SPDX-License-Identifier: GPL-3.0-or-later
#include "canceldlgwrapper.h"

#include "canceldialog.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

// Keeps a cancel box on screen while the caller goes on working. FDisabled records exactly the
// windows that Show turned off, and Hide, which the destructor also calls, turns those on again.
// CancelPressed is merely passed on, so ending the work and calling Hide is left to its receiver.
TCancelDlgWrapper::TCancelDlgWrapper(QWidget* owner) : QObject(owner), FOwner(owner) {}

TCancelDlgWrapper::~TCancelDlgWrapper()
{
    Hide();
}

void TCancelDlgWrapper::Show(const QString& message)
{
    if (!FDialog) {
        FDialog = new TCancelDialog(nullptr);
        connect(FDialog, &TCancelDialog::CancelPressed, this, &TCancelDlgWrapper::CancelPressed);
    }
    FDialog->MessageLabel()->setText(message);
    FDialog->MessageLabel()->repaint();
    QList<QWidget*> toDisable;
    if (Modality == mdParent && FOwner)
        toDisable.append(FOwner->window());
    else if (Modality == mdApplication)
        toDisable = QApplication::topLevelWidgets();
    for (QWidget* w : toDisable) {
        // Windows that are already disabled are passed over, so a second Show adds no duplicates
        // and Hide does not enable one that was off beforehand.
        if (w && w != FDialog && w->isWindow() && w->isEnabled()) {
            w->setEnabled(false);
            FDisabled.append(w);
        }
    }
    FDialog->show();
    FDialog->raise();
    FDialog->repaint();
}

void TCancelDlgWrapper::Hide()
{
    if (FDialog) {
        FDialog->hide();
        delete FDialog;
    }
    for (const QPointer<QWidget>& w : std::as_const(FDisabled)) {
        if (w)
            w->setEnabled(true);
    }
    FDisabled.clear();
}

TCancelDialog* TCancelDlgWrapper::Dialog() const
{
    return FDialog;
}
