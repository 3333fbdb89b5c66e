// SPDX-License-Identifier: GPL-3.0-or-later
#include "splashscreen.h"

#include "dialogs.h"

#include "exceptions.h"
#include "korvandini.h"
#include "programsettings.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

namespace {
// Shows a start picture, then gives way to the main window. The constructor loads the designed
// picture, lets FormCreate replace it with one named in the settings, and starts the timer. Timer,
// mouse and keyboard all end in HandOver, which does nothing until SetMainWindow has supplied a
// window. After that FDone makes event hide the splash whenever it is activated or deactivated.
const QSize DesignedSize(407, 255);
}

QPixmap TSplashScreen::DesignedSplashPicture()
{
    return QPixmap(QStringLiteral(":/images/splash.png"));
}

TSplashScreen::TSplashScreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      FImage(new QLabel(this)), FTimer(new QTimer(this)), FPicture(DesignedSplashPicture())
{
    setObjectName(QStringLiteral("SplashScreen"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAccessibleName(tr("Korvander"));
    FImage->setObjectName(QStringLiteral("Image"));
    FImage->setAccessibleName(tr("Korvander"));
    FImage->setAccessibleDescription(tr("The start picture; a click or a key goes on to the program."));
    FImage->setAlignment(Qt::AlignCenter);
    // The label covers the whole splash, so presses reach it first and are caught in eventFilter.
    FImage->installEventFilter(this);
    setFixedSize(DesignedSize);
    FTimer->setObjectName(QStringLiteral("Timer"));
    // The timer repeats: if no main window is set after 3 seconds, it tries again at 6, 9 and so
    // on.
    FTimer->setInterval(3000);
    connect(FTimer, &QTimer::timeout, this, &TSplashScreen::TimerTimer);

    // Must run before the lines below, since it may change both the picture and the window size
    // they use.
    FormCreate();

    FImage->setPixmap(FPicture);
    FImage->setGeometry(rect());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        move(avail.center() - QPoint(width() / 2, height() / 2));
    }
    // Started last, so time spent on an error message in FormCreate does not count towards the
    // three seconds.
    FTimer->start();
}

TSplashScreen::~TSplashScreen() = default;

void TSplashScreen::FormCreate()
{
    const TKorvandIni ini;
    const QString path = ini.ReadString(ProgramSettings::BrandSection(), ProgramSettings::BitmapKey(), QString());
    if (path.isEmpty())
        return;
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        // A brand picture that went missing must not keep the program from starting.
        TDialogs::Message(nullptr, TMsgKind::Error,
                          tr("Unable to load the picture %1: %2").arg(path, reader.errorString()));
        return;
    }
    // Copied before FPicture is overwritten. While this pointer is null, FPicture is still the
    // designed picture.
    FDesignedPicture = std::make_unique<QPixmap>(FPicture);
    FPicture = QPixmap::fromImage(image);
    // The window takes the size of the brand picture, whatever it is; nothing is scaled.
    setFixedSize(image.size());
}

void TSplashScreen::HandOver()
{
    // The timer keeps running until there is a main window to hand over to.
    if (!FMainWindow)
        return;
    hide();
    // Set before the main window is shown, as activating that window can send the splash a
    // deactivation, which event checks against FDone.
    FDone = true;
    FMainWindow->show();
    FMainWindow->raise();
    FMainWindow->activateWindow();
    // Otherwise the repeating timer would raise the main window again every three seconds.
    FTimer->stop();
}

void TSplashScreen::TimerTimer() { HandOver(); }
void TSplashScreen::FormClick() { HandOver(); }

void TSplashScreen::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        FormClick();
    QWidget::mousePressEvent(event);
}

void TSplashScreen::keyPressEvent(QKeyEvent* event)
{
    // A key does what a click does, for whoever starts the program from the keyboard.
    FormClick();
    event->accept();
}

bool TSplashScreen::eventFilter(QObject* watched, QEvent* event)
{
    // Any mouse button counts here, while mousePressEvent takes only the left one. Returning true
    // ends the press at the label, so it is not handled a second time by the splash.
    if (watched == FImage && event->type() == QEvent::MouseButtonPress) {
        FormClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool TSplashScreen::event(QEvent* event)
{
    // The base class handles the event first, so the hide below has the last word.
    const bool result = QWidget::event(event);
    // Once handed over, the splash must not come back when the window manager re-activates it.
    if (FDone && (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate))
        hide();
    return result;
}
