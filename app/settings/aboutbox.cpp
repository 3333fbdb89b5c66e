// SPDX-License-Identifier: GPL-3.0-or-later
#include "aboutbox.h"

#include "dialogs.h"
#include "helpcontext.h"
#include "korvandini.h"
#include "splashscreen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#if __has_include("korvbuildinfo.h")
#include "korvbuildinfo.h"
#endif
#ifndef KORV_BUILD_REVISION
// Builds the about box: a picture on black, three read-only rows and an OK button, all at fixed
// pixel positions. The constructor stacks everything from PictureHeight and RowHeight, using
// InfoRow for the rows, and takes the picture from the splash screen if one is passed, otherwise
// from the resources. Version and build are settled when the program is compiled, apart from the
// Qt version, so they are filled in once; showEvent reads the settings path again each time the
// box appears.
#define KORV_BUILD_REVISION "unknown"
#endif
#ifndef KORV_BUILD_DATE
// The day this source file was last compiled, so a build that does not recompile it keeps the
// older date.
#define KORV_BUILD_DATE __DATE__
#endif

namespace {
constexpr int PictureHeight = 255;
constexpr int RowHeight = 20;
constexpr int FirstRow = PictureHeight + 6;

QLineEdit* InfoRow(QWidget* parent, int row, const QString& caption, const QString& value, const char* name)
{
    // With FirstRow at 261, rows 0, 1 and 2 start at 261, 281 and 301.
    const int y = FirstRow + row * RowHeight;
    auto* label = new QLabel(caption, parent);
    label->setGeometry(10, y, 64, RowHeight);
    QPalette lp = label->palette();
    lp.setColor(QPalette::WindowText, QColor(160, 160, 160));
    label->setPalette(lp);

    auto* field = new QLineEdit(value, parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(76, y, 406 - 76 - 10, RowHeight);
    field->setReadOnly(true);
    field->setFrame(false);
    // Selectable and copyable, but not a place the Tab key stops on the way to OK.
    field->setFocusPolicy(Qt::ClickFocus);
    QPalette fp = field->palette();
    fp.setColor(QPalette::Base, Qt::black);
    fp.setColor(QPalette::Text, Qt::white);
    field->setPalette(fp);
    // Shows the start of a value too long for the field; the tooltip holds all of it.
    field->setCursorPosition(0);
    field->setToolTip(value);
    label->setBuddy(field);
    return field;
}
} // namespace

TAboutBox::TAboutBox(const TSplashScreen* splash, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      FImage(new QLabel(this)), FOKButton(new QPushButton(tr("OK"), this))
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("About Korvander"));
    SetHelpContext(this, 150);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    FImage->setObjectName(QStringLiteral("Image"));
    FImage->setAccessibleName(tr("Korvander"));
    FImage->setAlignment(Qt::AlignCenter);
    FImage->setGeometry(0, 0, 406, PictureHeight);
    QPixmap picture;
    if (splash)
        picture = splash->DesignedPicture() ? *splash->DesignedPicture() : splash->Picture();
    else
        picture = TSplashScreen::DesignedSplashPicture();
    FImage->setPixmap(picture);

    FVersion = InfoRow(this, 0, tr("Version:"), VersionText(), "VersionField");
    FBuild = InfoRow(this, 1, tr("Build:"), BuildText(), "BuildField");
    FSettings = InfoRow(this, 2, tr("Settings:"), TKorvandIni().FileName(), "SettingsField");

    // Three rows end at 321, so the button starts at 329 and the window is 366 high. A fourth row
    // needs the 3 raised.
    const int buttonTop = FirstRow + 3 * RowHeight + 8;
    FOKButton->setObjectName(QStringLiteral("OKButton"));
    FOKButton->setGeometry(164, buttonTop, 77, 27);
    // A button of the desktop's colours, light or dark, as on any other window.
    FOKButton->setDefault(true);
    connect(FOKButton, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(406, buttonTop + 27 + 10);
    TDialogs::MakeFixedSize(this);
}

TAboutBox::~TAboutBox()
{
    FImage->clear();
}

QString TAboutBox::VersionText()
{
#ifdef KORV_VERSION
    // KORV_VERSION must be defined as a quoted string, since QStringLiteral only takes a literal.
    return QStringLiteral(KORV_VERSION);
#else
    return QStringLiteral("4.0c");
#endif
}

QString TAboutBox::BuildText()
{
    // One arg call fills all three places in a single pass, so a percent sign in the revision is
    // not taken for a place.
    return tr("%1, built %2, Qt %3")
        .arg(QLatin1String(KORV_BUILD_REVISION), QLatin1String(KORV_BUILD_DATE), QLatin1String(qVersion()));
}

void TAboutBox::showEvent(QShowEvent* event)
{
    // The settings file may have moved since the box was made ($KORVANDER_CONFIG_DIR).
    FSettings->setText(TKorvandIni().FileName());
    // setText leaves the cursor at the end, which would scroll a long path to its tail.
    FSettings->setCursorPosition(0);
    FSettings->setToolTip(FSettings->text());
    FOKButton->setFocus();
    QDialog::showEvent(event);
}
