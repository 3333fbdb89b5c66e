#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <QWidget>

// Keeps a window's placement (state, position, size) in a section of the settings file
// and applies it again at the next start. Nothing happens while IniFileName is empty.
class TPlacement : public QObject {
    Q_OBJECT
public:
    // Section defaults to the owner's objectName.
    explicit TPlacement(QWidget* owner);

    QWidget* Owner() const { return FOwner; }

    // A bare file name ("Korvand.ini") lives in the settings folder; a path is used as is.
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

    // The settings keys, in the order they are written.
    static const char* const Keys[10];

private:
    QPointer<QWidget> FOwner;
    QString FIniFileName;
    QString FSection;
    bool FForceInvisible = false;
    bool FSetSize = true;
};
