// SPDX-License-Identifier: GPL-3.0-or-later
#include "colornotice.h"

#include "dialogs.h"
#include "korvandini.h"
#include "programsettings.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

// Shows a fixed text with a check box and an OK button, and remembers in the settings file that
// the user wants no more of it. ShouldShow is static, so a caller can ask it before making the
// dialog; it reads the same key that OKBtnClick writes. The constructor fixes the size first, lays
// out the children and then centres the window on the primary screen.
TColorNotice::TColorNotice(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      FMemo(new QPlainTextEdit(this)), FDoNotShow(new QCheckBox(tr("&Do not show this notice again."), this)),
      FOKBtn(new QPushButton(tr("OK"), this))
{
    setObjectName(QStringLiteral("ColorNotice"));
    setWindowTitle(tr("Color Notice"));
    setFixedSize(400, 222);
    TDialogs::MakeFixedSize(this);

    FMemo->setObjectName(QStringLiteral("Memo1"));
    FMemo->setReadOnly(true);
    FMemo->setFrameShape(QFrame::NoFrame);
    FMemo->setFocusPolicy(Qt::NoFocus);
    FMemo->setBackgroundRole(QPalette::Button);
    // The memo paints its text area through the viewport, so both need the button colour to blend
    // into the dialog.
    FMemo->viewport()->setBackgroundRole(QPalette::Button);
    FMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    FMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The designed lines end in blanks and join into one sentence; they keep their breaks.
    const QStringList lines = {
        tr("Your display driver handles more than 256 colors. As a "),
        tr("result, some of the icons in Korvander might have "),
        tr("unusual coloration. You can either change your video "),
        tr("driver to one that uses only 256 colors, or you can ignore "),
        tr("the problem."),
    };
    FMemo->setPlainText(lines.join(QLatin1Char('\n')));
    // The notice's words, for a screen reader, which does not stop on the memo.
    FMemo->setAccessibleName(windowTitle());
    // Joined without a separator, because each line but the last already ends in a blank: "As a "
    // and "result, some" read as "As a result, some".
    setAccessibleDescription(lines.join(QString()));

    FDoNotShow->setObjectName(QStringLiteral("DoNotShow"));
    FOKBtn->setObjectName(QStringLiteral("OKBtn"));
    FOKBtn->setDefault(true);
    connect(FOKBtn, &QPushButton::clicked, this, &TColorNotice::OKBtnClick);

    auto* layout = new QVBoxLayout(this);
    // The stretch of 1 gives the memo all the height that the check box and button leave over.
    layout->addWidget(FMemo, 1);
    layout->addWidget(FDoNotShow);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(FOKBtn);
    row->addStretch();
    layout->addLayout(row);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

bool TColorNotice::ShouldShow(int bitsPerPixel)
{
    // A depth of 8 bits gives 256 colours and ends here without opening the settings; 16 or 24
    // goes on to the stored answer.
    if (bitsPerPixel <= 8)
        return false;
    const TKorvandIni ini;
    // A missing key reads as 0, so the notice is shown until some other number is stored.
    return ini.ReadInteger(ProgramSettings::ColorNoticeSection(), ProgramSettings::DoNotDisplayKey(), 0) == 0;
}

void TColorNotice::OKBtnClick()
{
    // The choice is stored only through OK; closing the window from its title bar drops it.
    if (FDoNotShow->isChecked()) {
        TKorvandIni ini;
        ini.WriteInteger(ProgramSettings::ColorNoticeSection(), ProgramSettings::DoNotDisplayKey(), 1);
    }
    accept();
}
