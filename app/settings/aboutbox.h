// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TSplashScreen;

// "About Korvander": the designed splash picture on black, below it the program's
// version, its build and the settings file's path, each in a read-only field that can be
// selected and copied into a bug report, and an OK button.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    // Takes the splash screen's designed picture (not a branding bitmap); splash may be null.
    explicit TAboutBox(const TSplashScreen* splash, QWidget* parent = nullptr);
    ~TAboutBox() override;

    QLabel* Image() const { return FImage; }
    QPushButton* OKButton() const { return FOKButton; }
    QLineEdit* VersionField() const { return FVersion; }
    QLineEdit* BuildField() const { return FBuild; }
    QLineEdit* SettingsField() const { return FSettings; }

    // "4.0c", as the captions name it.
    static QString VersionText();
    // What tells one build from another: the source revision, the build date, the Qt version.
    static QString BuildText();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* FImage;
    QPushButton* FOKButton;
    QLineEdit* FVersion;
    QLineEdit* FBuild;
    QLineEdit* FSettings;
};
