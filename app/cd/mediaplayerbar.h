#pragma once

#include <QWidget>

class QToolButton;
class TCDAudioDevice;
enum class TCDMode : quint8;

enum class TMPBtnType { btPlay, btPause, btStop, btNext, btPrev, btEject };

// The media player button row over a TCDAudioDevice: Play, Pause, Stop, Next, Prev and Eject.
// A click first sends Click (so the owner can note it), then carries out the button's action;
// a failed action is reported in an error box.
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

Q_SIGNALS:
    void Click(TMPBtnType button);
    // After the button's action was carried out (or failed).
    void Clicked(TMPBtnType button);

private:
    bool DoAction(TMPBtnType button);

    TCDAudioDevice* FDevice;
    QToolButton* FButtons[6] = {};
};
