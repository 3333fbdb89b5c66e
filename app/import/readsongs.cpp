// SPDX-License-Identifier: GPL-3.0-or-later
#include "readsongs.h"

#include "audiofiles.h"
#include "dialogs.h"
#include "guardedcommand.h"
#include "korvanderdb.h"
#include "songsfill.h"
#include "songsgrid.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QMimeData>
#include <QProgressDialog>
#include <QPromise>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Null data, data without URLs and data with only web links all give an empty list, which
// eventFilter takes as a drag to leave to the grid.
QStringList LocalPaths(const QMimeData* mime)
{
    QStringList paths;
    if (!mime || !mime->hasUrls())
        return paths;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    return paths;
}

// At most a screenful of names; the rest is counted.
QString NameList(const QStringList& paths)
{
    // 17 paths give 15 names and a last line "... and 2 more"; exactly 15 give no such line.
    constexpr int Shown = 15;
    QStringList names;
    for (int i = 0; i < paths.size() && i < Shown; ++i)
        names.append(QDir::toNativeSeparators(paths[i]));
    if (paths.size() > Shown)
        names.append(TReadSongs::tr("... and %1 more").arg(paths.size() - Shown));
    return names.join(u'\n');
}

// A short read shows no dialog at all.
constexpr int ProgressDelayMs = 400;

} // namespace

TReadSongs::TReadSongs(TSongsGrid* grid, TKorvanderFieldCtrl* title, TKorvanderFieldCtrl* artist,
                       QWidget* dialogParent, QObject* parent)
    : QObject(parent)
    , FGrid(grid)
    , FTitle(title)
    , FArtist(artist)
    , FDialogParent(dialogParent)
{
    // Before any reading thread parses a tag.
    InstallTagTextHandlers();
    if (FGrid) {
        // Drags over a scroll area's contents arrive at its viewport, not at the grid itself, so
        // the viewport must both accept drops and carry the filter.
        FGrid->viewport()->setAcceptDrops(true);
        FGrid->viewport()->installEventFilter(this);
    }
}

TReadSongs::~TReadSongs()
{
    // Order matters: with the signals cut first, Finished cannot reach an object being destroyed;
    // the cancel then keeps the wait short.
    if (FWatcher) {
        FWatcher->disconnect(this);
        CancelRead();
        FWatcher->waitForFinished();
    }
    // The dialog belongs to FDialogParent, not to this object; if the parent has already deleted
    // it, the QPointer is null and nothing happens.
    delete FProgress;
}

bool TReadSongs::IsEditing() const
{
    return FGrid && FGrid->DataSource() && FGrid->DataSource()->Editing();
}

QString TReadSongs::FileFilter()
{
    // The suffixes come without a dot: "a" and "b" would give "*.cue *.a *.b".
    QStringList patterns;
    for (const QString& s : AudioFileSuffixes())
        patterns.append(QStringLiteral("*.") + s);
    return tr("Audio files and cue sheets (*.cue %1);;All files (*)").arg(patterns.join(u' '));
}

void TReadSongs::ReadSongsClick()
{
    // Tested before the dialog so that nobody chooses files in vain; ReadFiles tests again, as the
    // state may differ by then.
    if (!IsEditing() || !FGrid || IsReading())
        return;
    TFileRequest request;
    request.Mode = TFileRequest::OpenMany;
    // Where audio was chosen last, for songs or for a song's sound.
    request.Kind = TFileKind::Audio;
    request.Title = tr("Read Songs from Files");
    request.Filter = FileFilter();
    const QStringList paths = TDialogs::FileNames(FDialogParent, request);
    if (!paths.isEmpty())
        ReadFiles(paths);
}

void TReadSongs::ReadFolderClick()
{
    if (!IsEditing() || !FGrid || IsReading())
        return;
    TFileRequest request;
    request.Mode = TFileRequest::Folder;
    request.Kind = TFileKind::Audio;
    request.Title = tr("Read Songs from Folder");
    const QString folder = TDialogs::FileName(FDialogParent, request);
    // The folder goes in as a list of one; ReadAudioFiles finds the files inside it.
    if (!folder.isEmpty())
        ReadFiles({folder});
}

// Starts the read on a pool thread and returns at once. Progress and the end come back as watcher
// signals on this object's thread, to ShowProgress and Finished.
bool TReadSongs::ReadFiles(const QStringList& paths)
{
    if (!IsEditing() || !FGrid || IsReading())
        return false;
    // The reading function holds its own share of the flag, so the flag outlives the reset of
    // FCancel in Finished.
    auto cancel = std::make_shared<std::atomic_bool>(false);
    FCancel = cancel;
    // From here IsReading is true and a second read is refused, until Finished clears the pointer.
    FWatcher = new QFutureWatcher<TAudioFilesRead>(this);
    // The signals are connected before setFuture, so even a read that ends at once is noticed.
    connect(FWatcher, &QFutureWatcherBase::progressValueChanged, this, &TReadSongs::ShowProgress);
    connect(FWatcher, &QFutureWatcherBase::progressRangeChanged, this,
            [this](int, int) { ShowProgress(FWatcher ? FWatcher->progressValue() : 0); });
    connect(FWatcher, &QFutureWatcherBase::finished, this, &TReadSongs::Finished);

    // A range of 0 to 0 shows a busy bar until the number of files is known.
    FProgress = new QProgressDialog(tr("Looking for audio files..."), tr("Cancel"), 0, 0, FDialogParent);
    FProgress->setObjectName(QStringLiteral("ReadSongsProgress"));
    FProgress->setWindowTitle(tr("Read Songs"));
    FProgress->setAccessibleName(tr("Reading songs from files"));
    // Window-modal: the window keeps painting and answering, but its album is not edited
    // under the reader's feet.
    FProgress->setWindowModality(Qt::WindowModal);
    // Otherwise the dialog would reset and hide itself on reaching its maximum; Finished takes it
    // down instead.
    FProgress->setAutoClose(false);
    FProgress->setAutoReset(false);
    FProgress->setMinimumDuration(ProgressDelayMs);
    connect(FProgress, &QProgressDialog::canceled, this, &TReadSongs::CancelRead);

    FWatcher->setFuture(QtConcurrent::run([paths, cancel](QPromise<TAudioFilesRead>& promise) {
        int range = -1;
        TReadProgress progress;
        progress.Cancel = cancel.get();
        progress.Report = [&promise, &range](int done, int found) {
            // The range is sent only when the count changes. Starting from -1, the reports 0 of 3,
            // 1 of 3 and 2 of 3 set it once.
            if (found != range) {
                range = found;
                promise.setProgressRange(0, found);
            }
            promise.setProgressValue(done);
        };
        promise.addResult(ReadAudioFiles(paths, progress));
    }));
    FProgress->setValue(0);
    return true;
}

void TReadSongs::CancelRead()
{
    // The flag is what stops ReadAudioFiles, since cancelling a future does not interrupt a
    // function already running. Nothing waits here: Finished still follows, except from the
    // destructor, which has disconnected it.
    if (FCancel)
        FCancel->store(true);
    if (FWatcher)
        FWatcher->cancel();
}

void TReadSongs::ShowProgress(int done)
{
    if (!FProgress || !FWatcher)
        return;
    // Until the first range arrives the maximum is 0, and the busy bar with its first label stays.
    const int found = FWatcher->progressMaximum();
    if (found <= 0)
        return;
    if (FProgress->maximum() != found)
        FProgress->setMaximum(found);
    // The label is set before the value because the dialog may be gone once setValue returns.
    FProgress->setLabelText(tr("Reading audio files: %1 of %2").arg(done).arg(found));
    // A modal progress dialog lets events through in setValue; Finished may run inside it.
    FProgress->setValue(done);
}

void TReadSongs::Finished()
{
    QFutureWatcher<TAudioFilesRead>* watcher = FWatcher;
    if (!watcher)
        return;
    // Cleared before any message is shown, so IsReading is false again and a second call returns
    // above. The watcher is deleted later because this runs from its own signal.
    FWatcher = nullptr;
    watcher->deleteLater();
    const bool cancelled = (FCancel && FCancel->load()) || watcher->isCanceled();
    FCancel.reset();
    if (FProgress) {
        // Closing the dialog would count as its Cancel; resetting it stops the timer that
        // would show it later, over the messages below.
        FProgress->disconnect(this);
        FProgress->reset();
        FProgress->hide();
        // Not deleted outright, as this may be running inside the dialog's own setValue.
        FProgress->deleteLater();
        FProgress = nullptr;
    }
    // Stays 0 unless Fill runs to its end. The returns below leave only the lambda, so
    // ReadFinished is emitted for a cancelled read too.
    int songs = 0;
    // What failed on the reading thread (out of memory) comes out of result(): it ends in an
    // error box, and the read still ends.
    RunGuarded([&] {
        if (cancelled || watcher->future().resultCount() == 0)
            return;
        const TAudioFilesRead read = watcher->result();
        // Editing may have ended meanwhile (the read started before the dialog showed).
        if (!read.Cancelled && IsEditing() && FGrid)
            songs = Fill(read);
    });
    Q_EMIT ReadFinished(songs);
}

int TReadSongs::Fill(const TAudioFilesRead& read)
{
    const QString tooLong = tr("These files are longer than a song can be (546:07) and were left out:\n%1");
    // Without tracks the grid is not touched. Unreadable and too long files each get their own
    // message, so two may follow each other.
    if (read.List.Tracks.isEmpty()) {
        if (read.Unreadable.isEmpty() && read.TooLong.isEmpty())
            TDialogs::Message(FDialogParent, TMsgKind::Warning, tr("No audio files were found."));
        if (!read.Unreadable.isEmpty())
            TDialogs::Message(FDialogParent, TMsgKind::Warning,
                              tr("None of these files could be read as an audio file:\n%1").arg(NameList(read.Unreadable)));
        if (!read.TooLong.isEmpty())
            TDialogs::Message(FDialogParent, TMsgKind::Warning, tooLong.arg(NameList(read.TooLong)));
        return 0;
    }
    TTrackList list = read.List;
    const int rows = FGrid->SongCount();
    QStringList left;
    // FillAlbum throws when there are more tracks than rows, so the list is cut first. With 20
    // rows and 23 tracks, the titles of tracks 21 to 23 go to the message.
    if (list.Tracks.size() > rows) {
        for (qsizetype i = rows; i < list.Tracks.size(); ++i)
            left.append(list.Tracks[i].Title);
        list.Tracks.resize(rows);
    }
    FillAlbum(list, *FGrid, FTitle, FArtist, FDialogParent);
    FGrid->setFocus();
    // The names are filled in last, so that a "%1" within a title is not taken for a placeholder.
    if (!left.isEmpty())
        TDialogs::Message(FDialogParent, TMsgKind::Warning,
                          tr("An album can hold no more than %1 songs. These %2 songs were not read:\n%3")
                              .arg(rows)
                              .arg(left.size())
                              .arg(NameList(left)));
    if (!read.Unreadable.isEmpty())
        TDialogs::Message(FDialogParent, TMsgKind::Warning,
                          tr("These files could not be read as audio files and were left out:\n%1")
                              .arg(NameList(read.Unreadable)));
    if (!read.TooLong.isEmpty())
        TDialogs::Message(FDialogParent, TMsgKind::Warning, tooLong.arg(NameList(read.TooLong)));
    // Counts the tracks after the cut, not the rows that FillAlbum emptied below them.
    return int(list.Tracks.size());
}

bool TReadSongs::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Drag enter and move events derive from QDropEvent, so one cast serves both.
        auto* e = static_cast<QDropEvent*>(event);
        if (LocalPaths(e->mimeData()).isEmpty())
            break;
        // Local files are answered here even when refused; returning true keeps the grid's own
        // drag handling from seeing them.
        if (IsEditing() && !IsReading())
            e->acceptProposedAction();
        else
            e->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        const QStringList paths = LocalPaths(e->mimeData());
        if (paths.isEmpty())
            break;
        // Tested again because editing may have ended, or a read begun, since the last move.
        if (!IsEditing() || IsReading()) {
            e->ignore();
            return true;
        }
        e->acceptProposedAction();
        ReadFiles(paths);
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
