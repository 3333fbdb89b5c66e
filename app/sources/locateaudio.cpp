// SPDX-License-Identifier: GPL-3.0-or-later
#include "locateaudio.h"

#include "audiodecoder.h"
#include "audiofiles.h"
#include "cuesheet.h"
#include "dialogs.h"
#include "guardedcommand.h"
#include "helpcontext.h"
#include "hint.h"
#include "korvanderdb.h"
#include "korvandersong.h"
#include "notifylink.h"
#include "songselector.h"
#include "songsgrid.h"
#include "sourceindex.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QMenu>
#include <QMimeData>
#include <QProgressDialog>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <memory>

namespace {
// A short measurement shows no dialog at all.
constexpr int ProgressDelayMs = 400;

// Rounds to the nearest second: 89,500 ms gives 90 seconds and "1:30", 89,499 ms gives "1:29".
// Minutes are not folded into hours, so one hour reads "60:00".
QString Clock(qint64 ms)
{
    const qint64 seconds = (ms + 500) / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Carries the result from the worker thread back through the future. Ms stays -1 unless the
// measuring succeeded, so a negative value means Error holds the reason.
struct TMeasured {
    qint64 Ms = -1;
    QString Error;
};
} // namespace

TLocateAudio::TLocateAudio(TSourceIndex* index, TSongsGrid* grid, TSongSelector* songs, QWidget* dialogParent,
                           QObject* owner)
    : QObject(owner)
    , FIndex(index)
    , FGrid(grid)
    , FSongs(songs)
    , FDialogParent(dialogParent)
    , FLink(new TNotifyLink(this))
    , FCommand(new QAction(tr("&Locate Audio File..."), this))
{
    FCommand->setObjectName(QStringLiteral("LocateAudioFileItem"));
    SetHint(FCommand, tr("Choose the audio file that holds the song's sound."));
    SetHelpContext(FCommand, 250);
    FCommand->setEnabled(false);
    // FTarget is read when the command is triggered, not when it is connected, so the command acts
    // on the row recorded by the latest context-menu event.
    ConnectCommand(FCommand, &QAction::triggered, this, [this] { Locate(FTarget); });
    // After any of these four events the same row number may stand for another song. The count is
    // compared only for equality: code that is about to let events run notes it first and hands it
    // to StillThere afterwards.
    FLink->OnNotify = [this](TKorvanderDB*, TKorvanderDBEventInfo* info) {
        switch (info->Event) {
        case deCleared:
        case deLoaded:
        case deAlbumChanged:
        case deEditingChanged:
            ++FRowChanges;
            break;
        default:
            break;
        }
    };
    if (index)
        FLink->SetDataSource(index->DB());

    // The grid's drops come here before Read Songs sees them: whoever filters last hears first.
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(grid), static_cast<QAbstractItemView*>(songs)}) {
        if (!view)
            continue;
        // The view and its viewport are both watched, because a menu asked for by keyboard can
        // arrive at the view while mouse and drag events arrive at the viewport. eventFilter tells
        // the two apart by comparing watched with view.
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        // A widget that does not accept drops gets no drag events, and the filter would then have
        // nothing to see.
        view->viewport()->setAcceptDrops(true);
    }
    if (grid) {
        if (!grid->PopupMenu()->isEmpty())
            grid->PopupMenu()->addSeparator();
        grid->PopupMenu()->addAction(FCommand);
    }
    if (songs) {
        songs->PopupMenu()->addSeparator();
        songs->PopupMenu()->addAction(FCommand);
    }
}

TLocateAudio::~TLocateAudio() = default;

QString TLocateAudio::FileFilter()
{
    // Suffixes such as wav and flac would give "Audio files (*.wav *.flac);;All files (*)".
    QStringList patterns;
    for (const QString& s : AudioFileSuffixes())
        patterns.append(QStringLiteral("*.") + s);
    return tr("Audio files (%1);;All files (*)").arg(patterns.join(u' '));
}

bool TLocateAudio::Editing() const
{
    return FIndex && FIndex->DB() && FIndex->DB()->Editing();
}

// What a row means depends on the mode: a row number while an album is edited, a record handle
// otherwise. A point that hits no usable row gives an empty target, which IsValid refuses.
TLocateAudio::TTarget TLocateAudio::TargetAt(QObject* view, const QPoint& viewportPos) const
{
    TTarget target;
    int row = 0;
    if (FGrid && view == FGrid) {
        if (!FGrid->CellAt(viewportPos, nullptr, &row))
            return target;
        // Grid rows include the fixed ones, song numbers start at 1. With one fixed row, row 1 is
        // song 1, and row 0 gives 0, which the range check below turns away.
        const int n = row - FGrid->FixedRows() + 1;
        if (Editing()) {
            // A typed song; an empty row is none yet.
            if (n >= 1 && n <= FGrid->SongCount() && !FGrid->SongTitle(n).trimmed().isEmpty())
                target.GridSong = n;
        } else if (const TKorvanderRecord* song = FGrid->RecordAt(row)) {
            // The stored song the row shows.
            target.Song = song->Handle();
        }
    } else if (FSongs && view == FSongs && !Editing()) {
        // The lists keep still while an album is edited, and so does what their rows stand for.
        if (!FSongs->CellAt(viewportPos, nullptr, &row))
            return target;
        // A row whose record is not a song fails the cast and leaves the target empty.
        if (const auto* song = dynamic_cast<const TKorvanderSong*>(FSongs->RecordAt(row)))
            target.Song = song->Handle();
    }
    return target;
}

// Turns the current row into a point, the centre of its first cell, and asks TargetAt, so keyboard
// and mouse follow the same rules.
TLocateAudio::TTarget TLocateAudio::CurrentTarget(QObject* view) const
{
    auto* grid = qobject_cast<TControlGrid*>(view);
    if (!grid)
        return {};
    // Row() counts the fixed rows but the model does not, hence the subtraction.
    const QRect cell = grid->visualRect(grid->Model()->index(grid->Row() - grid->FixedRows(), 0));
    return TargetAt(view, cell.center());
}

QString TLocateAudio::DroppedFile(const QMimeData* mime)
{
    // Exactly one local file is accepted. With several there would be no telling which one is
    // meant for the row.
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1 || !mime->urls().first().isLocalFile())
        return QString();
    const QString path = mime->urls().first().toLocalFile();
    const QFileInfo info(path);
    // Folders, cue sheets and other files are songs to read, not one song's sound.
    if (!info.isFile() || TCueSheet::IsCueSheetName(path)
        || !AudioFileSuffixes().contains(info.suffix().toLower()))
        return QString();
    return info.absoluteFilePath();
}

// Returns true only for a drag or drop it has accepted. Everything else goes on to the view,
// including the context-menu event, which here just prepares the command before the menu opens.
bool TLocateAudio::eventFilter(QObject* watched, QEvent* event)
{
    // Only these events reach the views' classes below: the others also come while a view is
    // being destroyed, when it is no longer the class it was.
    switch (event->type()) {
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        break;
    default:
        return QObject::eventFilter(watched, event);
    }
    // An event of a viewport is traced back to its view; for an event of the view itself, view
    // stays equal to watched.
    QObject* view = watched;
    if (FGrid && watched == FGrid->viewport())
        view = FGrid;
    else if (FSongs && watched == FSongs->viewport())
        view = FSongs;
    switch (event->type()) {
    case QEvent::ContextMenu: {
        auto* e = static_cast<QContextMenuEvent*>(event);
        // The mouse asks for the row under it (a right-click leaves the current row where it
        // was); the keyboard for the current row.
        FTarget = e->reason() == QContextMenuEvent::Mouse && watched != view ? TargetAt(view, e->pos())
                                                                            : CurrentTarget(view);
        // FTarget has been replaced even when no valid row was found, so the command cannot act on
        // a row from an earlier menu.
        FCommand->setEnabled(FTarget.IsValid());
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // TargetAt expects viewport coordinates, so a drag that reaches the view itself is left
        // alone.
        if (watched == view)
            break;
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
        auto* e = static_cast<QDragMoveEvent*>(event);
        if (DroppedFile(e->mimeData()).isEmpty() || !TargetAt(view, e->position().toPoint()).IsValid())
            break;
        // Accepting and returning true keeps the drag from the view. The break above leaves it to
        // whoever else handles drops.
        e->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        if (watched == view)
            break;
        auto* e = static_cast<QDropEvent*>(event);
        const QString path = DroppedFile(e->mimeData());
        const TTarget target = TargetAt(view, e->position().toPoint());
        if (path.isEmpty() || !target.IsValid())
            break;
        e->acceptProposedAction();
        // The drop ends first; the questions come after it, as the file manager waits for it.
        const quint64 changes = FRowChanges;
        // Target and path are captured by value because the event and its mime data end with the
        // drop. Other events may run before the timer fires, so the target is checked again then.
        // With this as context, the call is dropped if the object is destroyed first.
        QTimer::singleShot(0, this, [this, target, path, changes] {
            if (StillThere(target, changes))
                RunGuarded([&] { Take(target, path); });
        });
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool TLocateAudio::StillThere(const TTarget& target, quint64 rowChanges) const
{
    if (!FIndex || !FIndex->DB())
        return false;
    // A grid song is only a position, so any counted change since rowChanges was read makes it
    // doubtful and it is given up. For a stored song the handle decides and rowChanges plays no
    // part.
    if (target.GridSong > 0)
        return rowChanges == FRowChanges && Editing() && FGrid && target.GridSong <= FGrid->SongCount();
    // A handle of a deleted song is never given to another, so a song still listed is that song.
    for (const TKorvanderSong* song : FIndex->DB()->GetAllSongs())
        if (song->Handle() == target.Song)
            return true;
    return false;
}

// Translates a song number, counted from 1, into the kind of target the present mode needs. A
// number out of range, or a row without a record, gives an invalid target, which Locate and Take
// answer with false.
TLocateAudio::TTarget TLocateAudio::GridTarget(int n) const
{
    if (!FGrid || n < 1 || n > FGrid->SongCount())
        return {};
    if (Editing())
        return {n, 0};
    const TKorvanderRecord* song = FGrid->RecordAt(FGrid->SongRow(n));
    return {0, song ? song->Handle() : 0};
}

bool TLocateAudio::LocateGridSong(int n)
{
    return Locate(GridTarget(n));
}

bool TLocateAudio::LocateSong(quint32 song)
{
    return Locate({0, song});
}

bool TLocateAudio::TakeForGridSong(int n, const QString& path)
{
    return Take(GridTarget(n), path);
}

bool TLocateAudio::TakeForSong(quint32 song, const QString& path)
{
    return Take({0, song}, path);
}

bool TLocateAudio::Locate(const TTarget& target)
{
    if (!target.IsValid() || !FIndex)
        return false;
    TFileRequest request;
    request.Mode = TFileRequest::Open;
    request.Kind = TFileKind::Audio;
    request.Title = tr("Locate Audio File");
    request.Filter = FileFilter();
    // The file it has now, when it has one.
    const TAudioSource now = target.GridSong > 0 ? FGrid->SongSource(target.GridSong) : FIndex->Source(target.Song);
    // A file that has gone is not offered as the starting point.
    if (!now.IsEmpty() && QFileInfo(now.Path).isFile())
        request.InitialPath = now.Path;
    // The dialog lets events run, so the count is noted before it opens and compared when it
    // returns.
    const quint64 changes = FRowChanges;
    const QString path = TDialogs::FileName(FDialogParent, request);
    if (path.isEmpty() || !StillThere(target, changes))
        return false;
    return Take(target, QFileInfo(path).absoluteFilePath());
}

// Decodes on a worker thread while a local event loop keeps the window alive. It returns only once
// the worker has finished, after a cancel too. Since events run meanwhile, callers must check
// their target again afterwards.
qint64 TLocateAudio::MeasuredLength(const QString& path, QString* error, bool* cancelled)
{
    // The worker and the Cancel handler share this flag. It is atomic because they run on
    // different threads, and shared ownership keeps it alive for whichever needs it last.
    auto cancel = std::make_shared<std::atomic_bool>(false);
    QFutureWatcher<TMeasured> watcher;
    QEventLoop loop;
    // Connected before the future is set, so a very quick measurement cannot finish unheard.
    connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run([path, cancel] {
        TMeasured m;
        TAudioDecoder::TLength length;
        if (TAudioDecoder::Measure(path, length, &m.Error, cancel.get()))
            m.Ms = length.Milliseconds();
        return m;
    }));
    if (!watcher.isFinished()) {
        // Window-modal: the window keeps painting, but the song is not changed under the measuring.
        QProgressDialog progress(tr("Measuring \"%1\"...").arg(QFileInfo(path).fileName()), tr("Cancel"), 0, 0,
                                 FDialogParent);
        progress.setObjectName(QStringLiteral("LocateAudioProgress"));
        progress.setWindowTitle(tr("Locate Audio File"));
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(ProgressDelayMs);
        // With a range of 0 to 0 the value 0 is also the maximum, which automatic reset and close
        // would take as the end of the work.
        progress.setAutoReset(false);
        progress.setAutoClose(false);
        connect(&progress, &QProgressDialog::canceled, &loop, [cancel] { cancel->store(true); });
        // Starts the clock for the minimum duration.
        progress.setValue(0);
        // Asked again because the work may have ended while the dialog was set up. A quit given
        // before exec has no effect, so entering the loop too late would wait for ever.
        if (!watcher.isFinished())
            loop.exec();
        // The Cancel handler was connected with loop as its context, so this removes it. A
        // canceled signal from the closing dialog can no longer spoil a finished result.
        progress.disconnect(&loop);
    }
    const TMeasured m = watcher.result();
    *cancelled = cancel->load();
    if (m.Ms < 0 && error)
        *error = m.Error;
    // A cancel wins even when the worker still reached a length.
    return *cancelled ? -1 : m.Ms;
}

// Dialog, drop and direct calls all end here. The target is checked on entry, after the measuring
// and after the question, since each wait may let the database change.
bool TLocateAudio::Take(const TTarget& target, const QString& path)
{
    if (!target.IsValid() || !FIndex || !FIndex->DB())
        return false;
    TKorvanderDB* db = FIndex->DB();
    QString title;
    int seconds = 0;
    if (target.GridSong > 0) {
        // A row of the album being edited.
        if (!FGrid || !Editing() || target.GridSong > FGrid->SongCount())
            return false;
        // Title and time are read before the measuring; the question below uses these values.
        title = FGrid->SongTitle(target.GridSong);
        seconds = FGrid->SongTime(target.GridSong);
    } else {
        const TKorvanderSong song(db, target.Song);
        title = song.GetTitle();
        seconds = song.GetTime();
    }

    const quint64 changes = FRowChanges;
    QString error;
    bool cancelled = false;
    const qint64 ms = MeasuredLength(path, &error, &cancelled);
    if (cancelled || !StillThere(target, changes))
        return false;
    // Cancelling has been dealt with above, so a negative length here is a failure to decode and
    // the user is told why.
    if (ms < 0) {
        TDialogs::Message(FDialogParent, TMsgKind::Warning,
                          tr("\"%1\" cannot be used as the song's sound: %2").arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    // A song without a time takes any file; one with a time, a file about as long.
    if (seconds > 0 && std::abs(ms - qint64(seconds) * 1000) > ToleranceMs) {
        // For a song of 3:00, a file of 182,000 ms is exactly 2,000 ms off and is taken silently;
        // 182,001 ms brings the question.
        const QString question = tr("The audio file \"%1\" plays %2, but the song \"%3\" is %4 long.\n"
                                    "Take this file for the song anyway?")
                                     .arg(QFileInfo(path).fileName(), Clock(ms), title, Clock(qint64(seconds) * 1000));
        if (TDialogs::Message(FDialogParent, TMsgKind::Question, question, TMsgButtons::YesNo) != TMsgResult::Yes
            || !StillThere(target, changes))
            return false;
    }
    // Start 0 and end -1 stand for the whole file, from its beginning to its end.
    const TAudioSource source{path, 0, -1};
    if (target.GridSong > 0)
        FGrid->SetSongSource(target.GridSong, source);
    else
        FIndex->SetSource(target.Song, source);
    // Also true when the stored song already had this very source, where SetSource changes
    // nothing.
    return true;
}
