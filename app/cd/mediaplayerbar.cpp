// SPDX-License-Identifier: GPL-3.0-or-later
#include "mediaplayerbar.h"

#include "cdaudiodevice.h"
#include "dialogs.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

namespace {

// Builds a row of six disc buttons and passes their clicks on to the device. A click or a shortcut
// key goes through ClickButton, which emits Click, runs DoAction, reports the device's error text
// if that fails and then emits Clicked. The way back is separate: UpdateButtons is told the
// device's state and enables the buttons that fit it. The icons are drawn in code from the row's
// palette and made anew when the palette or style changes. One number serves as index into Texts
// and FButtons and as the TMPBtnType value, so these orders must agree.
struct TKeyText {
    const char* Source;
    const char* Comment;
};

struct TButtonText {
    const char* ObjectName;
    const char* Name;
    const char* Description;
    // The first letter of the name that no button before it has, as a mnemonic would take it.
    TKeyText Key;
};

// The macros only mark the strings for translation; the constructor looks them up with tr. The
// comment beside each key letter is part of that lookup, so it must be passed along, and it tells
// a translator which button the letter belongs to. Pause takes A because Play already has P, and
// Prev takes R for the same reason.
const TButtonText Texts[6] = {
    {"Play", QT_TRANSLATE_NOOP("TMediaPlayerBar", "Play"),
     QT_TRANSLATE_NOOP("TMediaPlayerBar", "Plays the disc from where it stands."),
     QT_TRANSLATE_NOOP3("TMediaPlayerBar", "P", "key of Play")},
    {"Pause", QT_TRANSLATE_NOOP("TMediaPlayerBar", "Pause"),
     QT_TRANSLATE_NOOP("TMediaPlayerBar", "Pauses the disc; pressed again, plays on."),
     QT_TRANSLATE_NOOP3("TMediaPlayerBar", "A", "key of Pause")},
    {"Stop", QT_TRANSLATE_NOOP("TMediaPlayerBar", "Stop"),
     QT_TRANSLATE_NOOP("TMediaPlayerBar", "Stops the disc."),
     QT_TRANSLATE_NOOP3("TMediaPlayerBar", "S", "key of Stop")},
    {"Next", QT_TRANSLATE_NOOP("TMediaPlayerBar", "Next"),
     QT_TRANSLATE_NOOP("TMediaPlayerBar", "Goes to the next track."),
     QT_TRANSLATE_NOOP3("TMediaPlayerBar", "N", "key of Next")},
    {"Prev", QT_TRANSLATE_NOOP("TMediaPlayerBar", "Prev"),
     QT_TRANSLATE_NOOP("TMediaPlayerBar", "Goes to the previous track."),
     QT_TRANSLATE_NOOP3("TMediaPlayerBar", "R", "key of Prev")},
    {"Eject", QT_TRANSLATE_NOOP("TMediaPlayerBar", "Eject"),
     QT_TRANSLATE_NOOP("TMediaPlayerBar", "Opens the drive, or closes it again."),
     QT_TRANSLATE_NOOP3("TMediaPlayerBar", "E", "key of Eject")},
};

// The glyphs of the button row, drawn rather than taken from the icon theme so that the
// row looks the same on every desktop.
void DrawGlyph(QPainter& p, TMPBtnType button)
{
    // Draws a triangle with its upright side at x0 and its tip at x1, halfway between top and
    // bottom. The tip points left when x1 is the smaller: Play runs from 4 to a tip at (13, 8),
    // Prev from 13 back to 5. All coordinates here assume the 16 by 16 pixmap that UpdateGlyphs
    // asks for.
    auto triangle = [&](qreal x0, qreal x1, qreal top, qreal bottom) {
        QPainterPath path;
        path.moveTo(x0, top);
        path.lineTo(x1, (top + bottom) / 2);
        path.lineTo(x0, bottom);
        path.closeSubpath();
        p.drawPath(path);
    };
    switch (button) {
    case TMPBtnType::btPlay: triangle(4, 13, 3, 13); break;
    case TMPBtnType::btPause:
        p.drawRect(QRectF(4, 3, 3, 10));
        p.drawRect(QRectF(9, 3, 3, 10));
        break;
    case TMPBtnType::btStop: p.drawRect(QRectF(4, 4, 8, 8)); break;
    case TMPBtnType::btNext:
        triangle(3, 11, 3, 13);
        p.drawRect(QRectF(11, 3, 2, 10));
        break;
    case TMPBtnType::btPrev:
        triangle(13, 5, 3, 13);
        p.drawRect(QRectF(3, 3, 2, 10));
        break;
    case TMPBtnType::btEject: {
        QPainterPath path;
        path.moveTo(8, 3);
        path.lineTo(13, 9);
        path.lineTo(3, 9);
        path.closeSubpath();
        p.drawPath(path);
        p.drawRect(QRectF(3, 11, 10, 2));
        break;
    }
    }
}

} // namespace

QIcon TMediaPlayerBar::GlyphIcon(const QPalette& palette, const QSize& size,
                                 const std::function<void(QPainter&)>& draw)
{
    QIcon icon;
    const std::pair<QPalette::ColorGroup, QIcon::Mode> modes[] = {{QPalette::Active, QIcon::Normal},
                                                                   {QPalette::Disabled, QIcon::Disabled}};
    // Runs draw once for each mode, with pen and brush already set, so the callback must give the
    // same picture each time and should leave the brush alone if it is to follow the palette.
    for (const auto& [group, mode] : modes) {
        QPixmap pm(size);
        // A new pixmap has undefined content, so it is cleared before the glyph goes on.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(palette.color(group, QPalette::ButtonText));
        draw(p);
        // The painter has to let go of the pixmap before the icon takes it.
        p.end();
        icon.addPixmap(pm, mode);
    }
    return icon;
}

TMediaPlayerBar::TMediaPlayerBar(TCDAudioDevice* device, QWidget* parent)
    : QWidget(parent)
    , FDevice(device)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < 6; ++i) {
        const auto type = TMPBtnType(i);
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(Texts[i].ObjectName));
        b->setAccessibleName(tr(Texts[i].Name));
        b->setAccessibleDescription(tr(Texts[i].Description));
        // The window has no text field, so a letter alone is free to be a command.
        b->setShortcut(QKeySequence(tr(Texts[i].Key.Source, Texts[i].Key.Comment)));
        b->setAutoRaise(false);
        b->setFixedSize(26, 24);
        // Tab reaches the button, but a mouse click leaves the keyboard focus where it was.
        b->setFocusPolicy(Qt::TabFocus);
        connect(b, &QToolButton::clicked, this, [this, type] { ClickButton(type); });
        row->addWidget(b);
        FButtons[i] = b;
    }
    // Comes after the loop because it sets an icon on all six entries of FButtons.
    UpdateGlyphs();
}

void TMediaPlayerBar::UpdateGlyphs()
{
    for (int i = 0; i < 6; ++i) {
        const auto type = TMPBtnType(i);
        // The row's own palette: at a change of it, the buttons take theirs only after the row.
        FButtons[i]->setIcon(GlyphIcon(palette(), QSize(16, 16), [type](QPainter& p) { DrawGlyph(p, type); }));
    }
}

void TMediaPlayerBar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The glyphs are drawn in the desktop's button text colour, light or dark.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        UpdateGlyphs();
}

QToolButton* TMediaPlayerBar::Button(TMPBtnType button) const
{
    return FButtons[int(button)];
}

void TMediaPlayerBar::ClickButton(TMPBtnType button)
{
    // Click comes before the device is asked and Clicked after it, whether the action worked or
    // not, so a listener to Clicked cannot take it as a sign of success.
    Q_EMIT Click(button);
    if (!DoAction(button) && FDevice)
        TDialogs::Message(window(), TMsgKind::Error, FDevice->ErrorText());
    Q_EMIT Clicked(button);
}

void TMediaPlayerBar::UpdateButtons(bool deviceOpen, TCDMode mode, bool canEject)
{
    // Stopped leaves Play, Next and Prev usable, and Paused leaves those and also Pause and Stop.
    // Play is ruled out by mode rather than ruled in, so a mode outside the three named here still
    // allows it unless it is NotReady. Eject ignores the mode and needs only an open device or
    // canEject. A disabled button's shortcut key does nothing either.
    const bool disc = mode == TCDMode::Stopped || mode == TCDMode::Playing || mode == TCDMode::Paused;
    const bool running = mode == TCDMode::Playing || mode == TCDMode::Paused;
    Button(TMPBtnType::btPlay)->setEnabled(deviceOpen && mode != TCDMode::Playing && mode != TCDMode::NotReady);
    Button(TMPBtnType::btPause)->setEnabled(deviceOpen && running);
    Button(TMPBtnType::btStop)->setEnabled(deviceOpen && running);
    Button(TMPBtnType::btNext)->setEnabled(deviceOpen && disc);
    Button(TMPBtnType::btPrev)->setEnabled(deviceOpen && disc);
    Button(TMPBtnType::btEject)->setEnabled(deviceOpen || canEject);
}

bool TMediaPlayerBar::DoAction(TMPBtnType button)
{
    // Without a device there is nothing that can fail, so the result is true and ClickButton shows
    // no message; its two signals still go out, and an owner can act on those alone.
    if (!FDevice)
        return true;
    switch (button) {
    case TMPBtnType::btPlay: return FDevice->Play();
    case TMPBtnType::btPause:
        // Pause on a paused disc plays on, as the hardware button does.
        return FDevice->Mode() == TCDMode::Paused ? FDevice->Resume() : FDevice->Pause();
    case TMPBtnType::btStop: return FDevice->Stop();
    case TMPBtnType::btNext: return FDevice->Next();
    case TMPBtnType::btPrev: return FDevice->Previous();
    case TMPBtnType::btEject: return FDevice->Eject();
    }
    return true;
}
