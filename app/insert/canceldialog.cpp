// SPDX-License-Identifier: GPL-3.0-or-later
#include "canceldialog.h"

#include "dialogs.h"

#include <QLabel>
#include <QPushButton>

TCancelDialog::TCancelDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(tr("Korvander"));
    setFixedSize(228, 85);
    // The designed size and weight, in the desktop's family.
    QFont f;
    f.setPixelSize(11);
    f.setBold(true);
    setFont(f);
    FMessageLabel = new QLabel(this);
    FMessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    FMessageLabel->setGeometry(9, 8, 207, 26);
    FMessageLabel->setAlignment(Qt::AlignCenter);
    FCancelBtn = new QPushButton(tr("Cancel"), this);
    FCancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    FCancelBtn->setAccessibleDescription(tr("Stop printing."));
    FCancelBtn->setGeometry(76, 50, 75, 25);
    connect(FCancelBtn, &QPushButton::clicked, this, &TCancelDialog::CancelPressed);
    // Its close button cancels, as Cancel and Escape do.
    TDialogs::MakeFixedSize(this);
}

void TCancelDialog::reject()
{
    // QDialog::reject() is not called, so the box stays on screen until its owner hides it.
    Q_EMIT CancelPressed();
}
