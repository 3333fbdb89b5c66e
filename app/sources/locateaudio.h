// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QMimeData;
class QWidget;
class TKorvanderDBEventInfo;
class TNotifyLink;
class TSongSelector;
class TSongsGrid;
class TSourceIndex;

// Locate Audio File...: tells a song where its sound is. It acts on the song row whose pop-up
// menu was opened, in the songs grid or in the song list, and asks for an audio file; an
// audio file dropped on such a row is taken the same way without the dialog. A file whose
// decoded length is more than two seconds from the song's time is taken only when the user
// says so. While an album is edited, a row of the songs grid keeps its file until the album
// is stored (and loses it with Cancel Editing); a stored song has it at once, which counts
// as a change of the database that Save keeps and closing asks about.
class TLocateAudio : public QObject {
    Q_OBJECT
public:
    // songs may be null; dialogParent parents the file dialog, the progress and the messages.
    TLocateAudio(TSourceIndex* index, TSongsGrid* grid, TSongSelector* songs, QWidget* dialogParent,
                 QObject* owner = nullptr);
    ~TLocateAudio() override;

    // The command, in the pop-up menus of the songs grid and of the song list.
    QAction* Command() const { return FCommand; }

    // Asks for a file for song n of the songs grid (a row with a title while editing, a
    // stored song's row otherwise), or for a stored song. True when the song has it now.
    bool LocateGridSong(int n);
    bool LocateSong(quint32 song);
    // The same with the file chosen already, as a drop gives it.
    bool TakeForGridSong(int n, const QString& path);
    bool TakeForSong(quint32 song, const QString& path);

    // How far a file's length may be from the song's time before the user is asked.
    static constexpr qint64 ToleranceMs = 2000;
    static QString FileFilter();

protected:
    // Pop-up menus and drops of the songs grid and the song list.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A song row of the album being edited (GridSong) or a stored song (Song); neither: no
    // target.
    struct TTarget {
        int GridSong = 0;
        quint32 Song = 0;
        bool IsValid() const { return GridSong > 0 || Song != 0; }
    };
    TTarget TargetAt(QObject* view, const QPoint& viewportPos) const;
    TTarget CurrentTarget(QObject* view) const;
    TTarget GridTarget(int n) const;
    // Whether the target is still the song it was when rowChanges was read (a dialog or the
    // measuring may have let the database change).
    bool StillThere(const TTarget& target, quint64 rowChanges) const;
    bool Locate(const TTarget& target);
    bool Take(const TTarget& target, const QString& path);
    // The decoded length in milliseconds, off the window's thread with a progress dialog;
    // -1 with *error, or with *cancelled set.
    qint64 MeasuredLength(const QString& path, QString* error, bool* cancelled);
    bool Editing() const;
    // The one audio file a drag brings, or empty.
    static QString DroppedFile(const QMimeData* mime);

    QPointer<TSourceIndex> FIndex;
    QPointer<TSongsGrid> FGrid;
    QPointer<TSongSelector> FSongs;
    QPointer<QWidget> FDialogParent;
    TNotifyLink* FLink;
    QAction* FCommand;
    // The row whose menu was asked for last.
    TTarget FTarget;
    // Counts what could take a grid row's song away: the album shown or the editing changed.
    quint64 FRowChanges = 0;
};
