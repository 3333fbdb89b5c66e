// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class TCDPlayer;

// CD Device: the CD drives libcdio finds, the system's own drive, and a disc image file, one
// of which becomes "Korvand.ini" [CDAudio] Device.
class TCDDeviceDialog : public QDialog {
    Q_OBJECT
public:
    explicit TCDDeviceDialog(QWidget* parent = nullptr);

    // Shows the dialog; on OK stores the choice and has the player open it at once. True
    // when a choice was stored.
    static bool Choose(QWidget* parent, TCDPlayer* player);

    // The chosen drive or image; empty for the system's own CD drive.
    QString Choice() const;
    void SetChoice(const QString& device);
    // "Disc image file...": asks for an image and makes it the choice.
    void ChooseImageFile();
    // Stores the choice in the settings file and reopens the player's device.
    bool Apply(TCDPlayer* player) const;

    QListWidget* Devices = nullptr;

private:
    int AddEntry(const QString& text, const QString& device);
};
