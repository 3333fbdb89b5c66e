// SPDX-License-Identifier: GPL-3.0-or-later
#include "programwindows.h"

#include "aboutbox.h"
#include "cassetteinsert.h"
#include "cdplayer.h"
#include "databasefielddlg.h"
#include "dialogs.h"
#include "exceptions.h"
#include "helpwindow.h"
#include "guardedcommand.h"
#include "korvanderform.h"
#include "recordcommands.h"
#include "singleinstance.h"
#include "korvandersong.h"
#include "sourceloudnesscache.h"
#include "sourceindex.h"
#include "splashscreen.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace {
// A window that fails to come up ends the program, but the windows after it are still created.
template <class T>
std::unique_ptr<T> Create(bool* failed, const std::function<T*()>& make)
{
    try {
        return std::unique_ptr<T>(make());
    } catch (const Exception& e) {
        TDialogs::Message(nullptr, TMsgKind::Error, e.Message());
    } catch (const std::exception& e) {
        TDialogs::Message(nullptr, TMsgKind::Error, QString::fromLocal8Bit(e.what()));
    }
    *failed = true;
    return nullptr;
}
} // namespace

TProgramWindows::TProgramWindows(const QString& commandLine, bool withSplash)
{
    if (withSplash)
        FSplash = Create<TSplashScreen>(&FFailed, [] { return new TSplashScreen; });
    if (FSplash)
        FSplash->show();
    FCDPlayer = Create<TCDPlayer>(&FFailed, [] { return new TCDPlayer; });
    // Lets the splash paint before the long part of the start.
    QCoreApplication::processEvents();
    FForm = Create<TKorvanderForm>(&FFailed, [&] { return new TKorvanderForm(commandLine); });
    if (!FForm || FForm->LibraryFailed())
        return;
    FFieldDialog = Create<TDatabaseFieldDlg>(&FFailed, [] { return new TDatabaseFieldDlg; });
    FInsert = Create<TCassetteInsert>(&FFailed, [] { return new TCassetteInsert; });
    FAbout = Create<TAboutBox>(&FFailed, [this] { return new TAboutBox(FSplash.get()); });
    if (FFailed)
        return;

    FForm->SetCDPlayer(FCDPlayer.get());
    FForm->SetAboutBox(FAbout.get());
    FForm->SetFieldDialog(FFieldDialog.get());
    FForm->SetCassetteInsert(FInsert.get());

    FRecording = std::make_unique<TRecordCommands>(FInsert.get(), FInsert->SongArrangement());
    FLoudness = std::make_unique<TSourceLoudnessCache>(FForm->SourceIndex());
    FRecording->SetSources(RecordingSources(FForm->SourceIndex(), FLoudness.get()));
    ConnectCommand(FInsert.get(), &TCassetteInsert::RecordSideRequested, FRecording.get(),
                   &TRecordCommands::RecordSide);
    ConnectCommand(FInsert.get(), &TCassetteInsert::SaveSideAudioRequested, FRecording.get(),
                   &TRecordCommands::SaveSideAsAudioFile);
    connect(FForm.get(), &TKorvanderForm::Closed, this, &TProgramWindows::Shutdown);
}

TProgramWindows::~TProgramWindows()
{
    // The windows go in the reverse order of their creation; the database goes with the main window.
    FAbout.reset();
    FRecording.reset();
    FInsert.reset();
    FFieldDialog.reset();
    FForm.reset();
    FCDPlayer.reset();
    FSplash.reset();
}

bool TProgramWindows::LibraryFailed() const
{
    return FForm && FForm->LibraryFailed();
}

void TProgramWindows::AttachInstance(TSingleInstance* instance)
{
    FInstance = instance;
    TKorvanderForm* form = FForm.get();
    connect(instance, &TSingleInstance::RaiseRequested, form, [form] { TSingleInstance::RestoreAndRaise(form); });
    // Queued: the questions before opening run their own event loops, not inside the socket's handler.
    connect(
        instance, &TSingleInstance::OpenRequested, form,
        [form](const QString& fileName) {
            TSingleInstance::RestoreAndRaise(form);
            form->OpenFile(fileName);
            TSingleInstance::RestoreAndRaise(form);
        },
        Qt::QueuedConnection);
}

TSidePlanBuilder TProgramWindows::RecordingSources(TSourceIndex* index, TLoudnessCache* cache)
{
    QPointer<TSourceIndex> guarded(index);
    return TSidePlanBuilder(
        [guarded](const TKorvanderSong& song) { return guarded ? guarded->Source(song.Handle()) : TAudioSource(); },
        cache);
}

TSidePlanBuilder TProgramWindows::RecordingSourcesFor(TKorvanderDB* db)
{
    // Measured on this run, kept for the next once the side is written.
    const std::shared_ptr<TSourceIndex> index(new TSourceIndex(db), [](TSourceIndex* i) {
        i->KeepMeasurements();
        delete i;
    });
    const auto cache = std::make_shared<TSourceLoudnessCache>(index.get());
    return TSidePlanBuilder(
        [index, cache](const TKorvanderSong& song) { return index->Source(song.Handle()); }, cache.get());
}

void TProgramWindows::Show()
{
    if (FSplash) {
        FForm->SetSplashScreen(FSplash.get());
        FSplash->SetMainWindow(FForm.get());
    } else {
        FForm->show();
    }
}

void TProgramWindows::Shutdown()
{
    // A later start now starts a copy of its own instead of handing its file to this one.
    if (FInstance)
        FInstance->StopListening();
    if (FInsert)
        FInsert->hide();
    if (FCDPlayer)
        FCDPlayer->close();
    THelpWindow::CloseIfOpen();
    // Every other window (a dialog left open, the field dialog, a message) goes as well.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        if (w != FForm.get() && w->isVisible())
            w->hide();
    }
    // exit(), not quit(): quit() asks every window again and stops at the first that refuses.
    QCoreApplication::exit(0);
}
