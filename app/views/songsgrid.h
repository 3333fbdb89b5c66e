// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audiosource.h"
#include "korvandergrid.h"

#include <QHash>
#include <QPointer>
#include <QString>

#include <functional>

class QMenu;

// The songs of the current album: number, title, artist (only when the songs' artists
// differ), time and, with MarkSongsUsedOnTape, an "On Tape" check box. While the database
// component edits, the grid is an entry form of at least 100 song rows (more when the
// album has more songs, so none is lost). Song numbers count from 1.
class TSongsGrid : public TKorvanderGrid {
    Q_OBJECT
public:
    explicit TSongsGrid(QWidget* parent = nullptr);
    ~TSongsGrid() override;

    enum : int { ColTitle = 1, ColArtist = 2, ColTime = 3, ColOnTape = 4, EditingRows = 100 };

    qint16 LastWidth() const { return FLastWidth; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly);
    QString IniFileName() const { return FIniFileName; }
    void SetIniFileName(const QString& name) { FIniFileName = name.left(255); }
    bool MarkSongsUsedOnTape() const { return FMarkSongsUsedOnTape; }
    void SetMarkSongsUsedOnTape(bool on);

    // Song n (from 1). ERangeError when song n has no row.
    QString SongTitle(int n) const;
    void SetSongTitle(int n, const QString& title);
    QString SongArtist(int n) const;
    void SetSongArtist(int n, const QString& artist);
    // Seconds; 0 for an empty cell, -1 for text that is not a time.
    int SongTime(int n) const;
    // 0 empties the cell.
    void SetSongTime(int n, qint32 seconds);
    bool SongOnTape(int n) const;
    void SetSongOnTape(int n, bool onTape);
    // Where song n's sound is. While editing, a row keeps what it was given (Insert and
    // Delete Song move it with the row); while browsing, a row shows its stored song's.
    TAudioSource SongSource(int n) const;
    void SetSongSource(int n, const TAudioSource& source);
    // How the grid finds a stored song's source and names one for the user; owner is what
    // the functions belong to (nothing is asked once it is gone).
    void SetSourceLookup(QObject* owner, std::function<TAudioSource(quint32 song)> lookup,
                         std::function<QString(const TAudioSource&)> describe);
    // Asks again for the sources of the songs shown (not while editing, where rows keep theirs).
    void RefreshSources();
    // The grid's pop-up menu (a right-click, the menu key or Shift+F10); an empty one stays shut.
    QMenu* PopupMenu() const { return FPopup; }
    // Number of song rows (data rows).
    int SongCount() const { return RowCount() - FixedRows(); }
    // The row of song n.
    int SongRow(int n) const { return n + FixedRows() - 1; }

    void TrimCells();
    void Renumber();
    // Makes a cell current, the whole selection, and gives it the keyboard (FocusCurrentCell).
    void SelectCell(int col, int row);

    // Minutes, a colon and exactly two digits of seconds, blanks and tabs around allowed.
    // Empty gives 0; anything else, or more than 32767 seconds, gives -1.
    static int ParseTime(const QString& text);
    static QString TimeText(qint32 seconds);

    // While browsing, only a row that shows a song has an "On Tape" box; while editing every row has one.
    bool ShowsCheckBox(int col, int row) const override;
    // A row with a source names it (and says when its file has gone).
    QString CellHint(int col, int row) const override;

    void AlbumChanged() override;
    void SongMarkChanged() override;
    void EditingChanged() override;
    void LoadItems() override;
    // The grid follows the current album, not the lists: reloads leave it alone.
    void Reload() override {}

    // Lays the columns out from the settings file now (as a width change does).
    void LayoutColumns();
    void SaveColumnWidths();
    // The settings file path of IniFileName, as SettingsFilePath makes it.
    QString IniPath() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void LoadAlbum();
    // The width the time column needs for the longest time it shows.
    int TimeColumnWidth() const;
    // Widens the time column, at the title's expense, when a time does not fit.
    void FitTimeColumn();
    int RowOf(int n, const char* message) const;

    qint16 FLastWidth = 0;
    bool FReadOnly = false;
    QString FIniFileName;
    bool FMarkSongsUsedOnTape = false;
    bool FFitting = false;
    QMenu* FPopup;
    // By grid row; rows past the last are dropped whenever the rows change.
    QHash<int, TAudioSource> FSources;
    QPointer<QObject> FLookupOwner;
    std::function<TAudioSource(quint32)> FLookup;
    std::function<QString(const TAudioSource&)> FDescribe;
};
