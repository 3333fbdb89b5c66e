// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QDialog;
class QWidget;
class TAutoFile;
class TDocumentCommands;
class TKorvanderDB;
class TModelessMessageDlg;
class TSplashScreen;

// What the main window does once the program is up: it loads the file named on the
// command line, else the last file, at the first idle moment, shows the message window
// when that fails, and offers the colour notice once the splash has handed over.
class TStartupLoader : public QObject {
    Q_OBJECT
public:
    // window parents the message window and the colour notice; execModal runs them;
    // displayDepth gives the display's bits per pixel.
    TStartupLoader(TKorvanderDB* db, TAutoFile* autoFile, TDocumentCommands* documents, const QString& commandLine,
                   QWidget* window, std::function<int(QDialog*)> execModal, std::function<int()> displayDepth);

    // Decides what is to be loaded at the first idle moment; with neither a command line
    // nor a last file the database starts untitled at once.
    void Start();
    void SetSplashScreen(TSplashScreen* splash) { FSplash = splash; }

    // One pass of the work done when the message queue runs empty (called by the event
    // loop; tests call it directly).
    void Idle();
    bool InIdle() const { return FInIdle; }
    bool CommandLinePending() const { return FCommandLinePending; }
    bool LastFilePending() const { return FLastFilePending; }
    bool ColorNoticePending() const { return FColorNoticePending; }
    // The message window of a failed load while it is up.
    TModelessMessageDlg* StartupMessage() const { return FStartupMessage; }
    // Brings the message window in front, when it is up.
    void RaiseMessage();

Q_SIGNALS:
    // A pass of Idle() has ended.
    void IdleDone();

private:
    void ScheduleIdle();
    // True when a pass of Idle() would do something now.
    bool Ready() const;

    TKorvanderDB* FDB;
    TAutoFile* FAutoFile;
    TDocumentCommands* FDocuments;
    QString FCommandLine;
    QPointer<QWidget> FWindow;
    std::function<int(QDialog*)> FExecModal;
    std::function<int()> FDisplayDepth;
    QPointer<TSplashScreen> FSplash;
    TModelessMessageDlg* FStartupMessage = nullptr;
    bool FCommandLinePending = false;
    bool FLastFilePending = false;
    bool FColorNoticePending = false;
    bool FIdleScheduled = false;
    bool FInIdle = false;
};
