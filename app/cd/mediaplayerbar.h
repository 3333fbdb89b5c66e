// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QWidget>

#include <functional>

class QPainter;
class QPalette;
class QToolButton;
class TCDAudioDevice;
enum class TCDMode : quint8;

enum class TMPBtnType { btPlay, btPause, btStop, btNext, btPrev, btEject };

// The media player button row over a TCDAudioDevice: Play, Pause, Stop, Next, Prev and Eject.
// A click first sends Click (so the owner can note it), then carries out the button's action;
// a failed action is reported in an error box. Each button also answers a letter key (P, A,
// S, N, R, E) while its window is active.
class TMediaPlayerBar : public QWidget {
    Q_OBJECT
public:
    explicit TMediaPlayerBar(TCDAudioDevice* device, QWidget* parent = nullptr);

    QToolButton* Button(TMPBtnType button) const;
    // Does what a click on the button does (Click, then the action).
    void ClickButton(TMPBtnType button);
    // Enables the buttons that make sense in the device's mode. Eject also works on a device
    // that is not open (canEject), so that a drive or image can be changed.
    void UpdateButtons(bool deviceOpen, TCDMode mode, bool canEject = false);

    // A glyph drawn by draw (with the brush set) in the palette's button text colour, and
    // in its disabled button text colour for a disabled button.
    static QIcon GlyphIcon(const QPalette& palette, const QSize& size,
                           const std::function<void(QPainter&)>& draw);

Q_SIGNALS:
    void Click(TMPBtnType button);
    // After the button's action was carried out (or failed).
    void Clicked(TMPBtnType button);

protected:
    void changeEvent(QEvent* event) override;

private:
    bool DoAction(TMPBtnType button);
    void UpdateGlyphs();

    TCDAudioDevice* FDevice;
    QToolButton* FButtons[6] = {};
};
