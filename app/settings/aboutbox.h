#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class TSplashScreen;

// "About Korvander": the designed splash picture above an OK button, on black.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    // Takes the splash screen's designed picture (not a branding bitmap); splash may be null.
    explicit TAboutBox(const TSplashScreen* splash, QWidget* parent = nullptr);
    ~TAboutBox() override;

    QLabel* Image() const { return FImage; }
    QPushButton* OKButton() const { return FOKButton; }

private:
    QLabel* FImage;
    QPushButton* FOKButton;
};
