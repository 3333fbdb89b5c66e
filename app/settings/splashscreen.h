// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QTimer;

// The picture shown while the windows are created. It stays for three seconds or
// until clicked, then shows the main window. [Brand] Bitmap of "Korvand.ini" can
// replace the picture; the about box keeps showing the designed one.
class TSplashScreen : public QWidget {
    Q_OBJECT
public:
    // Throws Exception when [Brand] Bitmap names a file that cannot be read as a picture.
    explicit TSplashScreen(QWidget* parent = nullptr);
    ~TSplashScreen() override;

    // The window shown at the hand-over; until one is set, hand-over waits.
    void SetMainWindow(QWidget* mainWindow) { FMainWindow = mainWindow; }

    bool Done() const { return FDone; }
    // The designed picture, kept only when a branding bitmap replaced it.
    const QPixmap* DesignedPicture() const { return FDesignedPicture.get(); }
    QPixmap Picture() const { return FPicture; }
    QLabel* Image() const { return FImage; }
    QTimer* Timer() const { return FTimer; }

    static QPixmap DesignedSplashPicture();

    void TimerTimer();
    void FormClick();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void FormCreate();
    void HandOver();

    // Before the children: creating them already sends events that read it.
    bool FDone = false;
    QLabel* FImage;
    QTimer* FTimer;
    QPixmap FPicture;
    std::unique_ptr<QPixmap> FDesignedPicture;
    QPointer<QWidget> FMainWindow;
};
