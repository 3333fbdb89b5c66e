#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QWidget;

// One running program per user. The first start listens on a local socket; a later
// start asks it to restore and raise its main window, then ends.
class TSingleInstance : public QObject {
    Q_OBJECT
public:
    // name: the socket's name; empty gives the per-user default.
    explicit TSingleInstance(const QString& name = QString(), QObject* parent = nullptr);
    ~TSingleInstance() override;

    // True when another instance answered and was asked to raise its window; this
    // instance should then end. Otherwise this instance starts listening (a socket left
    // behind by a crashed instance is taken over) and false is returned.
    bool AnotherInstanceRunning();
    bool IsListening() const;

    QString ServerName() const { return FName; }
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

private:
    void NewConnection();

    QString FName;
    QLocalServer* FServer = nullptr;
};
