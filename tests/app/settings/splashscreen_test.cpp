// SPDX-License-Identifier: GPL-3.0-or-later
#include "aboutbox.h"
#include "exceptions.h"
#include "korvandini.h"
#include "scriptedresponder.h"
#include "splashscreen.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Checks the splash picture, the about box that shows the designed picture, and the hand-over to
// the main window. A bitmap named in the ini file can replace the splash picture. The splash reads
// that entry while it is constructed, so Brand() has to be called before it is built. A click, a
// key or a timer tick hides the splash, shows the main window and stops the timer, but a tick that
// comes before SetMainWindow changes nothing.
class TSplashScreenTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> FDir;

    void Brand(const QString& path)
    {
        TKorvandIni ini;
        QVERIFY(ini.WriteString(QStringLiteral("Brand"), QStringLiteral("Bitmap"), path));
    }
    QString WriteBitmap(int w, int h, QColor color)
    {
        QImage img(w, h, QImage::Format_RGB32);
        // BMP stores the pixels without loss, so the test can compare the colour exactly after the
        // picture has gone through the file.
        img.fill(color);
        const QString path = FDir->filePath(QStringLiteral("brand.bmp"));
        img.save(path, "BMP");
        return path;
    }

private Q_SLOTS:
    void init()
    {
        // Replacing the directory also deletes the previous one with its ini file and bitmap, so a
        // brand set by one test cannot reach the next.
        FDir.reset(new QTemporaryDir);
        qputenv("KORVANDER_CONFIG_DIR", FDir->path().toLocal8Bit());
    }

    void designedPictureWithoutBrand()
    {
        TSplashScreen splash;
        QCOMPARE(splash.size(), QSize(407, 255));
        // This tests false while the splash itself shows the designed picture, and true once a
        // brand bitmap has taken its place.
        QVERIFY(!splash.DesignedPicture());
        QVERIFY(!splash.Picture().isNull());
        QCOMPARE(splash.Image()->pixmap().toImage(), TSplashScreen::DesignedSplashPicture().toImage());
        QCOMPARE(splash.Timer()->interval(), 3000);
        // The timer already runs after construction, before the splash is shown or knows a main
        // window.
        QVERIFY(splash.Timer()->isActive());
        QVERIFY(splash.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);

        TAboutBox about(&splash);
        QCOMPARE(about.windowTitle(), QStringLiteral("About Korvander"));
        // The picture on top as designed; the version, build and settings rows sit between it and OK.
        QCOMPARE(about.size(), QSize(406, 366));
        QCOMPARE(about.Image()->geometry(), QRect(0, 0, 406, 255));
        QCOMPARE(about.OKButton()->geometry(), QRect(164, 329, 77, 27));
        QCOMPARE(about.Image()->pixmap().toImage(), TSplashScreen::DesignedSplashPicture().toImage());
    }

    void brandBitmapReplacesSplashButNotAbout()
    {
        Brand(WriteBitmap(300, 200, Qt::green));
        TSplashScreen splash;
        // The window takes the bitmap's size of 300 by 200 instead of the designed 407 by 255.
        QCOMPARE(splash.size(), QSize(300, 200));
        QCOMPARE(splash.Image()->pixmap().size(), QSize(300, 200));
        QCOMPARE(splash.Image()->pixmap().toImage().pixelColor(150, 100), QColor(Qt::green));
        QVERIFY(splash.DesignedPicture());

        TAboutBox about(&splash);
        const QImage shown = about.Image()->pixmap().toImage();
        // The about box is given the branded splash, yet it must show the designed picture.
        QCOMPARE(shown, TSplashScreen::DesignedSplashPicture().toImage());
    }

    void unreadableBrandBitmapShowsMessageThenTheDesignedPicture_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::newRow("missing file") << false;
        QTest::newRow("not a picture") << true;
    }
    void unreadableBrandBitmapShowsMessageThenTheDesignedPicture()
    {
        QFETCH(bool, exists);
        const QString path = FDir->filePath(QStringLiteral("broken.bmp"));
        if (exists) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("this is no bitmap");
        }
        Brand(path);
        // The error is reported while the splash is being constructed, so the responder has to
        // exist before that to record the message.
        TScriptedResponder responder;
        bool thrown = false;
        // Held by pointer so that the splash built inside the try block can still be examined
        // after it.
        std::unique_ptr<TSplashScreen> splash;
        try {
            splash = std::make_unique<TSplashScreen>();
        } catch (const Exception&) {
            thrown = true;
        }
        // Checked before splash is used, because the pointer stays null if the constructor throws.
        // A bad bitmap must lead to a message and the designed picture, not to an exception.
        QVERIFY(!thrown);
        QCOMPARE(responder.Messages.size(), 1);
        QCOMPARE(responder.Messages.constFirst().Kind, TMsgKind::Error);
        QVERIFY(responder.Messages.constFirst().Text.contains(path));
        QCOMPARE(splash->Image()->pixmap().toImage(), TSplashScreen::DesignedSplashPicture().toImage());
    }

    // A key does what a click does, for whoever starts the program from the keyboard.
    void clickHandsOverAtOnceAndStopsTimer_data()
    {
        QTest::addColumn<int>("key"); // 0: a click on the picture
        QTest::newRow("click") << 0;
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void clickHandsOverAtOnceAndStopsTimer()
    {
        QFETCH(int, key);
        QWidget main;
        TSplashScreen splash;
        splash.show();
        splash.SetMainWindow(&main);
        // Handing over the main window does not show it. That waits for the click or key.
        QVERIFY(!main.isVisible());
        if (key == 0)
            QTest::mouseClick(splash.Image(), Qt::LeftButton);
        else
            QTest::keyClick(&splash, Qt::Key(key));
        QVERIFY(splash.Done());
        QVERIFY(main.isVisible());
        QVERIFY(!splash.isVisible());
        QVERIFY(!splash.Timer()->isActive());
    }

    void timerHandsOverOnlyOnceMainWindowExists()
    {
        TSplashScreen splash;
        splash.show();
        // The slot is called directly, which acts as a tick without waiting 3000 ms. The timer has
        // to keep running, or no later tick could hand over once the main window exists.
        splash.TimerTimer();
        QVERIFY(!splash.Done());
        QVERIFY(splash.isVisible());
        QVERIFY(splash.Timer()->isActive());

        QWidget main;
        splash.SetMainWindow(&main);
        splash.Timer()->setInterval(10);
        splash.Timer()->start();
        QTRY_VERIFY(splash.Done());
        QVERIFY(main.isVisible());
        QVERIFY(!splash.isVisible());
        QVERIFY(!splash.Timer()->isActive());
    }

    void aboutBoxWithoutSplashShowsDesignedPicture()
    {
        TAboutBox about(nullptr);
        QCOMPARE(about.Image()->pixmap().toImage(), TSplashScreen::DesignedSplashPicture().toImage());
        QSignalSpy accepted(&about, &QDialog::accepted);
        about.show();
        QTest::mouseClick(about.OKButton(), Qt::LeftButton);
        // Exactly one signal: the click must accept the box, and must not do so twice.
        QCOMPARE(accepted.count(), 1);
    }
};

QTEST_MAIN(TSplashScreenTest)
#include "splashscreen_test.moc"
