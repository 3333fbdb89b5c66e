// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cdaudiodevice.h"
#include "mediaplayerbar.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;
class TLEDLabel;
class TPlacement;

// The CD player window, and the program's one owner of the CD audio device. Created hidden
// at start; while a CD audio device exists its one-second timer keeps the device open and
// its mode current, so IsCDReady, TrackCount and TrackSeconds answer even while hidden.
class TCDPlayer : public QWidget {
    Q_OBJECT
public:
    explicit TCDPlayer(QWidget* parent = nullptr);
    ~TCDPlayer() override;

    // A disc is in the drive: the device is open and the last mode seen is neither
    // not ready nor open.
    bool IsCDReady() const;
    // Number of tracks of the disc when ready, else 0.
    int TrackCount() const;
    // Length of track (1-based) in whole seconds (milliseconds div 1000) when ready, else 0.
    int TrackSeconds(int track) const;
    // The disc's CD-Text when ready, else empty.
    TCDText DiscText() const;

    TCDAudioDevice* Device() const { return FDevice; }
    // Why the device cannot be used now (also the display's tooltip); empty when it can.
    QString NotReadyReason() const { return FReason; }
    // The device named in the settings changed: closes the old one and opens the new one
    // at once (also a CD audio device where there was none).
    void ChangeDevice();
    bool HasDevice() const { return FHasDevice; }

    // Looks at the disc again now, whatever the timer saw last (Read Times from CD).
    void RereadDisc();

    // The timer's handler; also run at once by show and by the button row.
    void CDTimerTick();
    // The 10-second steps (only while the last mode seen is playing).
    void FastForwardClick();
    void ReverseClick();
    // The system tick count in milliseconds; tests replace it.
    void SetTickCount(std::function<quint32()> ticks);

    TLEDLabel* CDLabel = nullptr;
    QLabel* TrackLabel = nullptr;
    QLabel* TimeLabel = nullptr;
    QPushButton* FastForward = nullptr;
    QPushButton* Reverse = nullptr;
    TMediaPlayerBar* MediaPlayer = nullptr;
    QPushButton* PowerButton = nullptr;
    QTimer* CDTimer = nullptr;

Q_SIGNALS:
    // IsCDReady changed (the main window enables CD commands by it).
    void CDReadyChanged(bool ready);
    // ChangeDevice ran; hasDevice: a CD audio device exists now.
    void DeviceChanged(bool hasDevice);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void TryOpen();
    void MediaPlayerClick(TMPBtnType button);
    void MediaPlayerClicked(TMPBtnType button);
    void ShowStopped();
    // meaning: what the display's numbers count, for screen readers; empty for a state word.
    void ShowText(const QString& led, const QString& track, const QString& time,
                  const QString& meaning = QString());
    void UpdateDisplayDescription();
    void UpdateStepGlyphs();
    void NoteReady();
    void ShowNotOpen();
    void SetReason(const QString& reason);

    TCDAudioDevice* FDevice = nullptr;
    TPlacement* PlayerPlacement = nullptr;
    std::function<quint32()> FTicks;
    bool FDeviceOpen = false;
    bool FPausedByUser = false;
    bool FForceRefresh = false;
    TCDMode FLastMode = TCDMode::NotReady;
    quint32 FNextOpenAttempt = 0;
    bool FOpenAttempted = false;
    bool FHasDevice = false;
    bool FReady = false;
    QString FReason;
    QString FMeaning;
};
