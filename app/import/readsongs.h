// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <atomic>
#include <memory>

class QProgressDialog;
class QWidget;
class TKorvanderFieldCtrl;
class TSongsGrid;
struct TAudioFilesRead;
template <typename T>
class QFutureWatcher;

// Read Songs from Files: fills the edited album from audio files (and the audio files in
// folders) named by the user or dropped onto the songs grid. The files are read off the
// window's thread, under a progress dialog whose Cancel leaves the grid as it was.
class TReadSongs : public QObject {
    Q_OBJECT
public:
    // title, artist: the album's title and artist field controls (may be null); dialogParent
    // parents the file dialog, the progress dialog and the messages.
    TReadSongs(TSongsGrid* grid, TKorvanderFieldCtrl* title, TKorvanderFieldCtrl* artist, QWidget* dialogParent,
               QObject* parent = nullptr);
    // Cancels a read that is still running and waits for it to stop.
    ~TReadSongs() override;

    // Asks for the files, then reads them.
    void ReadSongsClick();
    // Asks for a folder, then reads the audio files and cue sheets in it.
    void ReadFolderClick();
    // Nothing is read unless an album is edited in the grid (Editing of the grid's database).
    // Starts reading; ReadFinished tells the end. Then the grid holds one song row per
    // readable file, in order, and the album title and artist where their fields are empty;
    // files that cannot be read, files too long for a song and files beyond the grid's rows
    // are named in messages. False, and nothing starts, when no album is edited or a read is
    // running already.
    bool ReadFiles(const QStringList& paths);
    bool IsReading() const { return FWatcher != nullptr; }

    static QString FileFilter();

Q_SIGNALS:
    // A read has ended: the song rows it wrote, 0 when nothing was read or it was cancelled
    // (the grid is then as it was).
    void ReadFinished(int songs);

protected:
    // Local files and folders dropped on the grid while an album is edited.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsEditing() const;
    void CancelRead();
    void ShowProgress(int done);
    void Finished();
    int Fill(const TAudioFilesRead& read);

    TSongsGrid* FGrid;
    TKorvanderFieldCtrl* FTitle;
    TKorvanderFieldCtrl* FArtist;
    QWidget* FDialogParent;
    QFutureWatcher<TAudioFilesRead>* FWatcher = nullptr;
    QPointer<QProgressDialog> FProgress;
    std::shared_ptr<std::atomic_bool> FCancel;
};
