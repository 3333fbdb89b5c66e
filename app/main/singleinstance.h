#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;
class QWidget;

// One running program per user. The first start listens on a local socket; a later
// start hands it the file to open (if any), asks it to raise its main window, then ends.
// Check and listen happen under a lock file beside the socket, so of two copies started at
// the same moment exactly one listens; a lock or socket left by a killed copy never blocks.
class TSingleInstance : public QObject {
    Q_OBJECT
public:
    // name: the socket's name; empty gives the per-user default.
    explicit TSingleInstance(const QString& name = QString(), QObject* parent = nullptr);
    ~TSingleInstance() override;

    // True when another instance answered and was handed fileName (unless empty) and asked
    // to raise its window; this instance should then end. Otherwise this instance starts
    // listening (a socket left behind by a crashed instance is taken over) and false is
    // returned. A relative fileName is taken from this process's current folder.
    bool AnotherInstanceRunning(const QString& fileName = QString());
    bool IsListening() const;
    // Stops taking requests: a later start then runs as a copy of its own.
    void StopListening();

    QString ServerName() const { return FName; }
    QString LockFileName() const;
    static QString DefaultServerName();

    // "Korvander 4.0c for Windows", alone or followed by " - " and a name.
    static bool IsMainWindowCaption(const QString& caption);
    // The top-level window with such a caption, else the one named "KorvanderForm"
    // (a [Brand] caption replaces the usual one), or null.
    static QWidget* FindMainWindow();
    // Restores a minimized window to its normal size and brings it to the front.
    static void RestoreAndRaise(QWidget* window);

Q_SIGNALS:
    // A later start asked for the main window (already raised when this is emitted).
    void RaiseRequested();
    // A later start was given this file (an absolute path) to open; emitted before RaiseRequested.
    void OpenRequested(const QString& fileName);

private:
    void NewConnection();
    bool HandOver(const QString& fileName);
    void Listen();

    QString FName;
    QLocalServer* FServer = nullptr;
};
