// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordcommands.h"

#include "dialogs.h"
#include "korvandini.h"
#include "recordchoices.h"
#include "recordsidewindow.h"
#include "sessionloudnesscache.h"
#include "sidecheck.h"
#include "sidefilejob.h"
#include "sidefilewriter.h"
#include "sideoutputs.h"
#include "songarrangement.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QWidget>

#include <algorithm>

// Carries out the two commands for a side of the tape: playing it in the recording window and
// saving it to an audio file. Both take their songs from PlanOf(), which builds a new plan at each
// call, and both measure into what Cache() returns. The window and the save job are made at first
// use and kept. Saving goes on after SaveSideAsAudioFile() has returned: the job's signals drive a
// progress dialog until OnSaved() closes it and reports a failure.
TRecordCommands::TRecordCommands(QWidget* window, TSongArrangement* arrangement, QObject* parent)
    : QObject(parent)
    , FWindow(window)
    , FArrangement(arrangement)
    , FSessionCache(std::make_unique<TSessionLoudnessCache>())
{
}

TRecordCommands::~TRecordCommands()
{
    // The window plays on the outputs, and the job measures into the cache, held here.
    delete FRecordWindow.data();
    // Done while the job still exists, so that its signals can be cut off from the dialog. The job
    // has no parent and is deleted here, before the members it works with are destroyed.
    CloseProgress();
    delete FJob;
}

void TRecordCommands::SetSources(const TSidePlanBuilder& sources)
{
    // A running job or an open window goes on with the cache pointer it was handed earlier, which
    // is why the old cache must not be destroyed at this moment.
    FBuilder = sources;
}

void TRecordCommands::SetOutputs(std::unique_ptr<TSideOutputs> outputs)
{
    // The window holds on to the outputs it was made with.
    delete FRecordWindow.data();
    FOutputs = std::move(outputs);
}

TLoudnessCache* TRecordCommands::Cache() const
{
    // Not null in either case, since the constructor makes the session's cache.
    return FBuilder.Cache() ? FBuilder.Cache() : FSessionCache.get();
}

TSidePlan TRecordCommands::PlanOf(int side) const
{
    TSidePlan plan;
    plan.Side = side;
    // The arrangement may have been destroyed meanwhile, which sets the QPointer to null; the plan
    // then has its side number but no songs from the insert.
    if (FArrangement)
        plan = FBuilder.Build(*FArrangement, side);
    // Read from the settings at each call and set after Build(), which replaces the whole plan. A
    // loudness stored by the recording window's Start thus counts for the next save.
    plan.TargetLufs = TRecordChoices::Read(TKorvandIni()).Loudness;
    return plan;
}

void TRecordCommands::RecordSide(int side)
{
    // Any number but 2 counts as side 1.
    side = side == 2 ? 2 : 1;
    if (!FOutputs)
        FOutputs = TSideOutputs::System();
    if (!FRecordWindow) {
        FRecordWindow = new TRecordSideWindow(FOutputs.get(), FWindow);
        // Closing only hides the window, so that the next Record Side finds it with the output and
        // values the user left in it.
        FRecordWindow->setAttribute(Qt::WA_DeleteOnClose, false);
        if (FArrangement)
            connect(
                FArrangement, &TSongArrangement::Redistributed, FRecordWindow, &TRecordSideWindow::Refresh);
    }
    // A side that is playing is not dropped for another.
    if (FRecordWindow->SetSide(
            side, [this, side] { return PlanOf(side); }, Cache())
        || FRecordWindow->isVisible()) {
        // SetSide() refuses while a side is playing. A visible window still comes to the front
        // then, with its old side; a busy one that is hidden stays hidden.
        FRecordWindow->show();
        FRecordWindow->raise();
        FRecordWindow->activateWindow();
    }
}

bool TRecordCommands::IsSaving() const
{
    return FJob && FJob->IsRunning();
}

void TRecordCommands::SaveSideAsAudioFile(int side)
{
    if (IsSaving() || !FArrangement)
        return;
    QWidget* parent = FWindow;
    if (side != 1 && side != 2) {
        const bool one = !FArrangement->SongsOnSide(TSongArrangement::Side1).isEmpty();
        const bool two = !FArrangement->SongsOnSide(TSongArrangement::Side2).isEmpty();
        if (one && two) {
            TMessageRequest ask;
            ask.Kind = TMsgKind::Question;
            ask.Text = tr("Which side of the tape do you want to save as an audio file?");
            ask.Buttons = TMsgButtons::YesNoCancel;
            ask.ButtonTexts = { tr("Side &1"), tr("Side &2") };
            const TMsgResult r = TDialogs::Message(parent, ask);
            if (r == TMsgResult::Cancel)
                return;
            // The Yes button bears the text "Side 1" and the No button "Side 2".
            side = r == TMsgResult::Yes ? 1 : 2;
        } else {
            // With songs on neither side this gives 1, and the empty plan ends in the message
            // below.
            side = two ? 2 : 1;
        }
    }
    // From here to the file name the user may still back out: nothing is made or started before
    // all questions are answered.
    TSidePlan plan = PlanOf(side);
    if (plan.Songs.isEmpty()) {
        TDialogs::Message(
            parent, TMsgKind::Information, tr("There are no songs on side %1 to save.").arg(side));
        return;
    }
    bool silence = false;
    const QList<int> missing = TSideCheck::MissingSongs(plan);
    if (!missing.isEmpty()) {
        TMessageRequest ask;
        ask.Kind = TMsgKind::Warning;
        ask.Text = TSideCheck::MissingText(plan, missing) + QStringLiteral("\n\n")
            + (missing.size() == 1
                    ? tr("Write silence of its length in its place, so that the side keeps its time?")
                    : tr("Write silence of their length in their place, so that the side keeps its time?"));
        ask.Buttons = TMsgButtons::OkCancel;
        ask.ButtonTexts = { tr("Write Silence") };
        if (TDialogs::Message(parent, ask) != TMsgResult::Ok)
            return;
        silence = true;
    }
    const QString overrun = TSideCheck::OverrunText(plan);
    if (!overrun.isEmpty()
        && TDialogs::Message(parent, TMsgKind::Warning,
               overrun + QStringLiteral("\n\n") + tr("Save the whole side anyway?"), TMsgButtons::OkCancel)
            != TMsgResult::Ok)
        return;

    TFileRequest request;
    request.Mode = TFileRequest::Save;
    request.Title = tr("Save Side %1 as Audio File").arg(side);
    request.Filter = tr("FLAC files (*.flac);;WAV files (*.wav)");
    request.DefaultSuffix = QStringLiteral("flac");
    request.Kind = TFileKind::Export;
    const QString tape = TDialogs::CurrentFile(TFileKind::Tape);
    request.ProposedName = (tape.isEmpty() ? tr("Tape") : QFileInfo(tape).completeBaseName())
        + tr(" - side %1").arg(side) + QStringLiteral(".flac");
    const QString path = TDialogs::FileName(parent, request);
    if (path.isEmpty())
        return;
    // Tested before the job and the dialog are made, so that a file name of another kind leaves
    // nothing to undo.
    if (!TSideFileWriter::FormatOf(path)) {
        TDialogs::Message(parent, TMsgKind::Error,
            tr("%1 cannot be written: a side is written as a .wav or a .flac file.")
                .arg(QDir::toNativeSeparators(path)));
        return;
    }

    // The job is reused for later saves and Finished is connected only here; connecting it at each
    // save would call OnSaved() several times for one file.
    if (!FJob) {
        FJob = new TSideFileJob;
        connect(FJob, &TSideFileJob::Finished, this, &TRecordCommands::OnSaved);
    }
    // Members, not locals, because the progress handlers below use them after this method has
    // returned.
    FSavingSide = side;
    FSavingSongs = int(plan.Songs.size());
    FProgress = new QProgressDialog(
        tr("Measuring the loudness of side %1...").arg(side), tr("Cancel"), 0, 1000, parent);
    FProgress->setObjectName(QStringLiteral("SaveSideProgress"));
    FProgress->setMinimumWidth(parent ? parent->fontMetrics().averageCharWidth() * 60 : 360);
    FProgress->setWindowTitle(tr("Save Side %1 as Audio File").arg(side));
    FProgress->setWindowModality(Qt::WindowModal);
    // Measuring and writing each run through the bar once, so the dialog must not close or reset
    // by itself; OnSaved() ends it.
    FProgress->setAutoClose(false);
    FProgress->setAutoReset(false);
    FProgress->setMinimumDuration(400);
    connect(FProgress, &QProgressDialog::canceled, FJob, &TSideFileJob::Cancel);
    const QString shown = QDir::toNativeSeparators(path);
    // With the dialog as context, this connection cannot outlive it and does not pile up on the
    // reused job from one save to the next.
    connect(FJob, &TSideFileJob::Measuring, FProgress, [this](int song, qint64 done, qint64 total) {
        if (!FProgress)
            return;
        FProgress->setLabelText(tr("Measuring the loudness of side %1: song %2 of %3")
                                    .arg(FSavingSide)
                                    .arg(song + 1)
                                    .arg(FSavingSongs));
        // The bar counts thousandths: 441000 of 1764000 frames give 250. It stops at 999, short of
        // its end, until the job has finished. This call comes last because setValue() of a modal
        // dialog may process events, and one of them may close the dialog.
        FProgress->setValue(total > 0 ? int(std::min<qint64>(done * 1000 / total, 999)) : 0);
    });
    connect(FJob, &TSideFileJob::Writing, FProgress, [this, shown](qint64 done, qint64 total) {
        if (!FProgress)
            return;
        FProgress->setLabelText(tr("Writing side %1 to %2").arg(FSavingSide).arg(shown));
        FProgress->setValue(total > 0 ? int(std::min<qint64>(done * 1000 / total, 999)) : 0);
    });
    // Started only after the handlers are connected, so that no signal of the job is missed.
    FJob->Start(plan, path, Cache(), silence);
    FProgress->setValue(0);
}

void TRecordCommands::CloseProgress()
{
    if (!FProgress)
        return;
    // Closing the dialog would count as its Cancel.
    FProgress->disconnect();
    // deleteLater() keeps the dialog alive until the event loop runs again; without this, a late
    // signal could still reach its handlers.
    if (FJob)
        FJob->disconnect(FProgress.data());
    FProgress->reset();
    FProgress->hide();
    FProgress->deleteLater();
    // The QPointer would become null only once the dialog is deleted; cleared now, it tells the
    // handlers at once that there is none.
    FProgress = nullptr;
}

void TRecordCommands::OnSaved(bool succeeded)
{
    CloseProgress();
    // A cancel is the user's own doing and gets no message.
    if (!succeeded && !FJob->WasCancelled())
        TDialogs::Message(FWindow, TMsgKind::Error, FJob->ErrorText());
}
