#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QWidget;
class TKorvanderFieldCtrl;
class TSongsGrid;

// Read Songs from Files: fills the edited album from audio files (and the audio files in
// folders) named by the user or dropped onto the songs grid.
class TReadSongs : public QObject {
    Q_OBJECT
public:
    // title, artist: the album's title and artist field controls (may be null); dialogParent
    // parents the file dialog and the messages.
    TReadSongs(TSongsGrid* grid, TKorvanderFieldCtrl* title, TKorvanderFieldCtrl* artist, QWidget* dialogParent,
               QObject* parent = nullptr);
    ~TReadSongs() override;

    // Whether an album is edited now; unset means no. Nothing is read otherwise.
    std::function<bool()> Editing;

    // Asks for the files, then reads them.
    void ReadSongsClick();
    // Asks for a folder, then reads the audio files and cue sheets in it.
    void ReadFolderClick();
    // One song row per readable file, in track order; the album title and artist where their
    // fields are empty. Files that cannot be read, and files beyond the grid's rows, are named
    // in a message. Returns the number of songs written.
    int ReadFiles(const QStringList& paths);

    static QString FileFilter();

protected:
    // Local files and folders dropped on the grid while an album is edited.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsEditing() const { return Editing && Editing(); }

    TSongsGrid* FGrid;
    TKorvanderFieldCtrl* FTitle;
    TKorvanderFieldCtrl* FArtist;
    QWidget* FDialogParent;
};
