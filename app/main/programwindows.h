// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sideplanbuilder.h"

#include <QObject>
#include <QString>

#include <memory>

class TAboutBox;
class TCassetteInsert;
class TCDPlayer;
class TDatabaseFieldDlg;
class TKorvanderForm;
class TKorvanderDB;
class TRecordCommands;
class TSourceIndex;
class TSingleInstance;
class TSplashScreen;

// The program's windows, created in their start order, and their end: closing the main
// window closes every other window of the program and ends the event loop, whatever those
// windows would do with a close of their own (the insert only hides).
class TProgramWindows : public QObject {
    Q_OBJECT
public:
    // Creates the windows; a window that fails shows its message and the rest are still created.
    // withSplash false starts without the splash (the main window is shown at once by Show()).
    TProgramWindows(const QString& commandLine, bool withSplash = true);
    ~TProgramWindows() override;

    // True when a window failed to come up or the library could not be loaded.
    bool Failed() const { return FFailed; }
    bool LibraryFailed() const;

    // Hands the instance's requests (raise, open a file) to the main window; the instance
    // stops listening when the main window closes, so a closing copy never takes a file.
    void AttachInstance(TSingleInstance* instance);
    // The splash, or else the main window.
    void Show();

    TKorvanderForm* Form() const { return FForm.get(); }
    TCassetteInsert* Insert() const { return FInsert.get(); }
    TCDPlayer* CDPlayer() const { return FCDPlayer.get(); }

    // Closes everything but the main window, then ends the event loop with status 0.
    void Shutdown();

    // Where recording a side (the window, the side file, the command line) finds each song's
    // sound: the audio-source index of the database (a tape's own sources stand in for songs
    // it lacks), with the measurements kept in it.
    static TSidePlanBuilder RecordingSources(TSourceIndex* index, TLoudnessCache* cache);
    // The same for a database of its own, as the command line opens one: the index follows
    // the database's load and keeps the measurements beside its music file when the builder
    // goes.
    static TSidePlanBuilder RecordingSourcesFor(TKorvanderDB* db);

private:
    bool FFailed = false;
    TSingleInstance* FInstance = nullptr;
    std::unique_ptr<TSplashScreen> FSplash;
    std::unique_ptr<TCDPlayer> FCDPlayer;
    std::unique_ptr<TKorvanderForm> FForm;
    std::unique_ptr<TDatabaseFieldDlg> FFieldDialog;
    std::unique_ptr<TCassetteInsert> FInsert;
    std::unique_ptr<TLoudnessCache> FLoudness;
    std::unique_ptr<TRecordCommands> FRecording;
    std::unique_ptr<TAboutBox> FAbout;
};
