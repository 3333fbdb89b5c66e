// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "programsettings.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

// Keeps a window's placement (state, position, size) in a section of the settings file
// and applies it again at the next start. Nothing happens while IniFileName is empty.
// A window placement as the settings file holds it: the shown state, the icon and
// maximized positions, and the normal (restored) rectangle as left, top, right, bottom.
struct TWindowPlacement {
    enum TShowCmd : qint16 { Hide = 0, ShowNormal = 1, ShowMinimized = 2, ShowMaximized = 3 };
    // Restores to maximized when a minimized window is opened again.
    static constexpr qint16 RestoreToMaximized = 2;

    qint16 Flags = 0;
    qint16 ShowCmd = ShowNormal;
    int MinPosX = 0, MinPosY = 0;
    int MaxPosX = 0, MaxPosY = 0;
    int NormLeft = 0, NormTop = 0, NormRight = 0, NormBottom = 0;
    // A placement without a normal rectangle (right <= left) is not applied.
    bool IsValid() const { return NormRight > NormLeft; }
};

class TPlacement : public QObject {
    Q_OBJECT
public:
    // Section defaults to the owner's objectName.
    explicit TPlacement(QWidget* owner);

    QWidget* Owner() const { return FOwner; }

    // Taken as SettingsFilePath takes it: "Korvand.ini" is the program's own file, an
    // absolute path is used as it is, any other name lies in the settings folder.
    QString IniFileName() const { return FIniFileName; }
    void SetIniFileName(const QString& name) { FIniFileName = name.left(255); }
    QString Section() const { return FSection; }
    void SetSection(const QString& section) { FSection = section.left(255); }
    // Restore the window hidden, whatever state was saved.
    bool ForceInvisible() const { return FForceInvisible; }
    void SetForceInvisible(bool value) { FForceInvisible = value; }
    // Restore the size as well; when false only the position is restored.
    bool SetSize() const { return FSetSize; }
    void SetSetSize(bool value) { FSetSize = value; }

    // Writes the owner's current placement (called when the window is destroyed).
    virtual void SavePlacement();
    // Applies the saved placement to the owner (called when the window is created). The
    // window's state (normal, minimized, maximized) is set but the window is not shown:
    // showing it is the caller's; a hidden restore hides it.
    virtual void RestorePlacement();

    // What RestorePlacement applies: the stored values, defaults for missing keys and for
    // values that do not fit 16 bits, positions off the screen pulled back.
    TWindowPlacement ReadPlacement() const;
    // The owner's placement as SavePlacement writes it.
    TWindowPlacement CurrentPlacement() const;

    // The settings keys, in the order they are written.
    static constexpr const char* const (&Keys)[10] = ProgramSettings::PlacementKeys;

private:
    // Section, or the owner's name when none was given.
    QString SectionName() const;

    QPointer<QWidget> FOwner;
    QString FIniFileName;
    QString FSection;
    bool FForceInvisible = false;
    bool FSetSize = true;
};
