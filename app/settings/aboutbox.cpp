#include "aboutbox.h"

#include "helpcontext.h"
#include "splashscreen.h"

#include <QLabel>
#include <QPushButton>

TAboutBox::TAboutBox(const TSplashScreen* splash, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      FImage(new QLabel(this)), FOKButton(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About Korvander"));
    SetHelpContext(this, 150);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setFixedSize(406, 303);

    FImage->setObjectName(QStringLiteral("Image"));
    FImage->setAlignment(Qt::AlignCenter);
    FImage->setGeometry(0, 0, 406, 255);
    QPixmap picture;
    if (splash)
        picture = splash->DesignedPicture() ? *splash->DesignedPicture() : splash->Picture();
    else
        picture = TSplashScreen::DesignedSplashPicture();
    FImage->setPixmap(picture);

    FOKButton->setObjectName(QStringLiteral("OKButton"));
    FOKButton->setGeometry(164, 265, 77, 27);
    FOKButton->setDefault(true);
    QPalette btn = FOKButton->palette();
    btn.setColor(QPalette::Window, QColor(192, 192, 192));
    btn.setColor(QPalette::Button, QColor(192, 192, 192));
    btn.setColor(QPalette::ButtonText, Qt::black);
    FOKButton->setPalette(btn);
    connect(FOKButton, &QPushButton::clicked, this, &QDialog::accept);
}

TAboutBox::~TAboutBox()
{
    FImage->clear();
}
