/*
 * Builds a small fixed-size box with a message line and a Cancel button, and reports both the
 * button and a rejected dialog as the same CancelPressed signal.
 */
#include "canceldialog.h"

#include "dialogs.h"

#include <QLabel>
#include <QPushButton>

TCancelDialog::TCancelDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Korvander"));
    setFixedSize(228, 85);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    f.setBold(true);
    setFont(f);
    FMessageLabel = new QLabel(this);
    FMessageLabel->setGeometry(9, 8, 207, 26);
    FMessageLabel->setAlignment(Qt::AlignCenter);
    FCancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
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
