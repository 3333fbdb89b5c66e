// SPDX-License-Identifier: GPL-3.0-or-later
#include "modelessmessagedlg.h"

#include "dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

// Shows an error text beside a stop sign in a window that grows with the text. The constructor
// sets the designed geometry, has FormCreate load the icon, and centres the window; SetText then
// moves the button and the lower edge to fit. It does not centre again, so a long text extends the
// window downwards from where it stands.
TModelessMessageDlg::TModelessMessageDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      FImage1(new QLabel(this)), FMessageText(new QLabel(this)), FOKBtn(new QPushButton(tr("OK"), this))
{
    setObjectName(QStringLiteral("ModelessMessageDlg"));
    setWindowTitle(tr("Korvander for Windows"));
    setFixedSize(427, 111);
    TDialogs::MakeFixedSize(this);
    FImage1->setObjectName(QStringLiteral("Image1"));
    FImage1->setGeometry(12, 18, 32, 32);
    FImage1->setAccessibleName(tr("Error"));
    FMessageText->setObjectName(QStringLiteral("MessageText"));
    FMessageText->setGeometry(63, 21, 341, 34);
    FMessageText->setWordWrap(true);
    FMessageText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text keeps angle brackets in a message from being read as markup.
    FMessageText->setTextFormat(Qt::PlainText);
    FOKBtn->setObjectName(QStringLiteral("OKBtn"));
    FOKBtn->setGeometry(169, 66, 89, 33);
    FOKBtn->setDefault(true);
    connect(FOKBtn, &QPushButton::clicked, this, &QDialog::accept);
    FormCreate();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void TModelessMessageDlg::FormCreate()
{
    const QIcon stop = style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this);
    FImage1->setPixmap(stop.pixmap(32, 32));
}

void TModelessMessageDlg::SetText(const QString& text)
{
    FMessageText->setText(text);
    // Read out with the window, as a message box's text is.
    setAccessibleDescription(text);
    const int needed = FMessageText->heightForWidth(FMessageText->width());
    // Measured from the designed 34 pixels, not from the present height, so a shorter text shrinks
    // the window again. A text needing 51 gives 17 extra: the button moves to 83 and the window
    // becomes 128 high.
    const int extra = qMax(0, needed - 34);
    FMessageText->setFixedHeight(34 + extra);
    FOKBtn->move(169, 66 + extra);
    setFixedSize(427, 111 + extra);
}
