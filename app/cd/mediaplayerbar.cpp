/*
 * Builds a row of six tool buttons and turns their clicks into calls on a CD device. Every
 * button's clicked signal leads to ClickButton, which sends Click, runs DoAction, reports a
 * failure and then sends Clicked. The bar does not follow the device's mode by itself:
 * UpdateButtons has to be called with the new state, and until then the buttons stay enabled. The
 * device pointer is kept but never deleted here, so the device must outlive its use by the bar.
 */
#include "mediaplayerbar.h"

#include "cdaudiodevice.h"
#include "dialogs.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

namespace {

// The glyphs of the button row, drawn rather than taken from the icon theme so that the
// row looks the same on every desktop.
QIcon Glyph(TMPBtnType button, const QColor& color)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // x0 is the upright side and x1 the tip, so a tip left of the side points the arrow left, as
    // btPrev does with 13 and 5.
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
    return QIcon(pm);
}

} // namespace

TMediaPlayerBar::TMediaPlayerBar(TCDAudioDevice* device, QWidget* parent)
    : QWidget(parent)
    , FDevice(device)
{
    // The loop casts its index to TMPBtnType, so the names must stay in the enum's order, and
    // FButtons is indexed the same way.
    static const char* const Names[6] = {"Play", "Pause", "Stop", "Next", "Prev", "Eject"};
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < 6; ++i) {
        const auto type = TMPBtnType(i);
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(Names[i]));
        b->setIcon(Glyph(type, Qt::black));
        b->setAccessibleName(QLatin1String(Names[i]));
        b->setAutoRaise(false);
        b->setFixedSize(26, 24);
        b->setFocusPolicy(Qt::TabFocus);
        connect(b, &QToolButton::clicked, this, [this, type] { ClickButton(type); });
        row->addWidget(b);
        FButtons[i] = b;
    }
}

QToolButton* TMediaPlayerBar::Button(TMPBtnType button) const
{
    return FButtons[int(button)];
}

void TMediaPlayerBar::ClickButton(TMPBtnType button)
{
    Q_EMIT Click(button);
    // DoAction returns true without a device, so no error appears then and both signals are still
    // sent. After a failure Clicked follows the message, so its receivers cannot take it as a sign
    // of success.
    if (!DoAction(button) && FDevice)
        TDialogs::Message(window(), TMsgKind::Error, FDevice->ErrorText());
    Q_EMIT Clicked(button);
}

void TMediaPlayerBar::UpdateButtons(bool deviceOpen, TCDMode mode, bool canEject)
{
    const bool disc = mode == TCDMode::Stopped || mode == TCDMode::Playing || mode == TCDMode::Paused;
    const bool running = mode == TCDMode::Playing || mode == TCDMode::Paused;
    // Play stays enabled on a paused disc. Unlike Next and Prev, it is ruled out by two modes
    // rather than allowed by a list, so a mode added to TCDMode would enable it by default.
    Button(TMPBtnType::btPlay)->setEnabled(deviceOpen && mode != TCDMode::Playing && mode != TCDMode::NotReady);
    Button(TMPBtnType::btPause)->setEnabled(deviceOpen && running);
    Button(TMPBtnType::btStop)->setEnabled(deviceOpen && running);
    Button(TMPBtnType::btNext)->setEnabled(deviceOpen && disc);
    Button(TMPBtnType::btPrev)->setEnabled(deviceOpen && disc);
    Button(TMPBtnType::btEject)->setEnabled(deviceOpen || canEject);
}

bool TMediaPlayerBar::DoAction(TMPBtnType button)
{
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
    // Reached only for a value outside the enum, since every case above returns.
    return true;
}
