// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <memory>

#include <sys/types.h>

class QLocalServer;
class QLockFile;
class QWidget;

// One running program per user. The first start listens on a local socket; a later
// start hands it the file to open (if any), asks it to raise its main window, then ends.
// Check and listen happen under a lock file beside the socket, so of two copies started at
// the same moment exactly one listens; a lock or socket left by a killed copy never blocks.
// The socket and its lock live in a folder that only this user may enter, and a hand-over
// goes only to a copy of this user's (the peer's credentials on the connected socket) and
// is taken only from one: whatever else listens under the name counts as no running copy.
class TSingleInstance : public QObject {
    Q_OBJECT
public:
    // name: the socket's name; empty gives the per-user default.
    explicit TSingleInstance(const QString& name = QString(), QObject* parent = nullptr);
    ~TSingleInstance() override;

    // True when another instance of this user answered and was handed fileName (unless
    // empty) and asked to raise its window; this instance should then end. Otherwise this
    // instance starts listening (a socket left behind by a crashed instance, or one that
    // another user's program listens on, is taken over) and false is returned. A relative
    // fileName is taken from this process's current folder. With no private folder for the
    // socket (an empty ServerName) this instance neither hands over nor listens.
    bool AnotherInstanceRunning(const QString& fileName = QString());
    bool IsListening() const;
    // Stops taking requests: a later start then runs as a copy of its own.
    void StopListening();

    QString ServerName() const { return FName; }
    QString LockFileName() const;
    // "korvander-<uid>" in the user's runtime folder ($XDG_RUNTIME_DIR) when that is a folder
    // of the user's that nobody else may enter, else in PrivateFolder(); empty when there is
    // no such folder either.
    static QString DefaultServerName();
    // "korvander-runtime-<uid>" in the temporary folder, made with mode 0700 when it is not
    // there, its mode narrowed when it is ours but open to others; empty when it is a link,
    // not a folder, or another user's.
    static QString PrivateFolder();

    // The user whose copies are trusted with a hand-over: this process's effective user
    // unless a test says otherwise.
    void SetTrustedUser(uid_t uid) { FTrustedUser = uid; }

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
    // Another copy holds the start lock: AnotherInstanceRunning waits for it to listen or
    // hand over before it looks for a running copy itself.
    void WaitingForStart();

private:
    enum class THandOver { Done, NobodyThere, Stranger };

    void NewConnection();
    THandOver HandOver(const QString& fileName);
    bool Trusted(qintptr socketDescriptor) const;
    void Listen();

    QString FName;
    QLocalServer* FServer = nullptr;
    uid_t FTrustedUser;
};
