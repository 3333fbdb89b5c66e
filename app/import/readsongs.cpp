#include "readsongs.h"

#include "audiofiles.h"
#include "dialogs.h"
#include "songsfill.h"
#include "songsgrid.h"
#include "waitcursor.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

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
    constexpr int Shown = 15;
    QStringList names;
    for (int i = 0; i < paths.size() && i < Shown; ++i)
        names.append(QDir::toNativeSeparators(paths[i]));
    if (paths.size() > Shown)
        names.append(QStringLiteral("... and %1 more").arg(paths.size() - Shown));
    return names.join(u'\n');
}

} // namespace

TReadSongs::TReadSongs(TSongsGrid* grid, TKorvanderFieldCtrl* title, TKorvanderFieldCtrl* artist,
                       QWidget* dialogParent, QObject* parent)
    : QObject(parent)
    , FGrid(grid)
    , FTitle(title)
    , FArtist(artist)
    , FDialogParent(dialogParent)
{
    if (FGrid) {
        FGrid->viewport()->setAcceptDrops(true);
        FGrid->viewport()->installEventFilter(this);
    }
}

TReadSongs::~TReadSongs() = default;

QString TReadSongs::FileFilter()
{
    QStringList patterns;
    for (const QString& s : AudioFileSuffixes())
        patterns.append(QStringLiteral("*.") + s);
    return QStringLiteral("Audio files and cue sheets (*.cue %1);;All files (*)").arg(patterns.join(u' '));
}

void TReadSongs::ReadSongsClick()
{
    if (!IsEditing() || !FGrid)
        return;
    TFileRequest request;
    request.Mode = TFileRequest::OpenMany;
    request.Title = QStringLiteral("Read Songs from Files");
    request.Filter = FileFilter();
    const QStringList paths = TDialogs::FileNames(FDialogParent, request);
    if (!paths.isEmpty())
        ReadFiles(paths);
}

void TReadSongs::ReadFolderClick()
{
    if (!IsEditing() || !FGrid)
        return;
    TFileRequest request;
    request.Mode = TFileRequest::Folder;
    request.Title = QStringLiteral("Read Songs from Folder");
    const QString folder = TDialogs::FileName(FDialogParent, request);
    if (!folder.isEmpty())
        ReadFiles({folder});
}

int TReadSongs::ReadFiles(const QStringList& paths)
{
    if (!IsEditing() || !FGrid)
        return 0;
    TAudioFilesRead read;
    {
        TWaitCursor wait;
        read = ReadAudioFiles(paths);
    }
    if (read.List.Tracks.isEmpty()) {
        TDialogs::Message(FDialogParent, TMsgKind::Warning,
                          read.Unreadable.isEmpty()
                              ? QStringLiteral("No audio files were found.")
                              : QStringLiteral("None of these files could be read as an audio file:\n%1")
                                    .arg(NameList(read.Unreadable)));
        return 0;
    }
    TTrackList list = read.List;
    const int rows = FGrid->SongCount();
    QStringList left;
    if (list.Tracks.size() > rows) {
        for (qsizetype i = rows; i < list.Tracks.size(); ++i)
            left.append(list.Tracks[i].Title);
        list.Tracks.resize(rows);
    }
    FillAlbum(list, *FGrid, FTitle, FArtist, FDialogParent);
    FGrid->setFocus();
    if (!left.isEmpty())
        TDialogs::Message(FDialogParent, TMsgKind::Warning,
                          QStringLiteral("An album can hold no more than %1 songs. These %2 songs were not read:\n%3")
                              .arg(rows)
                              .arg(left.size())
                              .arg(NameList(left)));
    if (!read.Unreadable.isEmpty())
        TDialogs::Message(FDialogParent, TMsgKind::Warning,
                          QStringLiteral("These files could not be read as audio files and were left out:\n%1")
                              .arg(NameList(read.Unreadable)));
    return int(list.Tracks.size());
}

bool TReadSongs::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* e = static_cast<QDropEvent*>(event);
        if (LocalPaths(e->mimeData()).isEmpty())
            break;
        if (IsEditing())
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
        if (!IsEditing()) {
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
