// SPDX-License-Identifier: GPL-3.0-or-later
#include "startuploader.h"

#include "autofile.h"
#include "colornotice.h"
#include "documentcommands.h"
#include "korvanderdb.h"
#include "modelessmessagedlg.h"
#include "splashscreen.h"
#include "waitcursor.h"

#include <QAbstractEventDispatcher>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

TStartupLoader::TStartupLoader(TKorvanderDB* db, TAutoFile* autoFile, TDocumentCommands* documents,
    const QString& commandLine, QWidget* window, std::function<int(QDialog*)> execModal,
    std::function<int()> displayDepth)
    : QObject(window)
    , FDB(db)
    , FAutoFile(autoFile)
    , FDocuments(documents)
    , FCommandLine(commandLine.isEmpty() ? QString() : QFileInfo(commandLine).absoluteFilePath())
    , FWindow(window)
    , FExecModal(std::move(execModal))
    , FDisplayDepth(std::move(displayDepth))
{
    // Idle work runs whenever the event loop is about to wait.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            // The start-up message stays in front when the splash brings the window up.
            if (FWindow && FWindow->isActiveWindow())
                RaiseMessage();
            // Only work that can be done now wakes the loop again; the colour notice waits for
            // the splash's own timer or click, which wakes the loop by itself.
            if (!FInIdle && Ready())
                ScheduleIdle();
        });
    }
}

void TStartupLoader::Start()
{
    if (!FCommandLine.isEmpty())
        FCommandLinePending = true;
    else if (!FAutoFile->AutoLoad().isEmpty())
        FLastFilePending = true;
    else
        FDocuments->FileNew();
    FColorNoticePending = true;
}

bool TStartupLoader::Ready() const
{
    const bool splashGone = !FSplash || FSplash->Done();
    return FCommandLinePending || FLastFilePending || (FColorNoticePending && splashGone && !FStartupMessage);
}

void TStartupLoader::RaiseMessage()
{
    if (FStartupMessage) {
        FStartupMessage->raise();
        FStartupMessage->activateWindow();
    }
}

void TStartupLoader::ScheduleIdle()
{
    if (FIdleScheduled)
        return;
    FIdleScheduled = true;
    QTimer::singleShot(0, this, [this] {
        FIdleScheduled = false;
        Idle();
    });
}

void TStartupLoader::Idle()
{
    if (FInIdle)
        return;
    FInIdle = true;
    // The file of the command line, else the last file.
    bool load = false;
    if (FCommandLinePending) {
        FCommandLinePending = false;
        FDB->SetFileName(FCommandLine);
        load = true;
    } else if (FLastFilePending) {
        FLastFilePending = false;
        FDB->SetFileName(FAutoFile->AutoLoad());
        load = true;
    }
    if (load) {
        const QString name = FDB->FileName();
        bool loaded = false;
        {
            TWaitCursor wait;
            loaded = FDB->LoadDB();
        }
        if (!loaded) {
            FStartupMessage = new TModelessMessageDlg(FWindow);
            FStartupMessage->SetText(FDB->GetErrorText());
            FExecModal(FStartupMessage);
            delete FStartupMessage;
            FStartupMessage = nullptr;
            FDocuments->ForgetUnreadFile();
            // A file that is only missing for now (a drive not yet there) is tried again next time.
            if (!QFileInfo::exists(name))
                FDocuments->KeepLastFile(FAutoFile->AutoLoad());
        }
    }
    // The colour notice, once the splash has handed over and no message window is up.
    const bool splashGone = !FSplash || FSplash->Done();
    if (!FStartupMessage && splashGone && FColorNoticePending) {
        FColorNoticePending = false;
        TColorNotice notice(FWindow);
        if (TColorNotice::ShouldShow(FDisplayDepth()))
            FExecModal(&notice);
    }
    FInIdle = false;
    Q_EMIT IdleDone();
}
