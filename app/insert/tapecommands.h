// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audiosource.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;
class TInsertDocument;
class TKorvanderSong;
struct TTapeSong;
struct TTapeSongMatch;

// The tape commands of the insert window: save, save as, open, the question before a
// changed tape is dropped, and reopening the last tape at start. The tape named last is
// remembered in "Korvand.ini".
class TTapeCommands : public QObject {
    Q_OBJECT
public:
    TTapeCommands(TInsertDocument* document, QWidget* window);

    // The tape's file, empty while the insert has never been saved or opened.
    QString FileName() const { return FFileName; }
    // The tape differs from the one last saved or opened (or from the insert as it started).
    bool IsModified() const;
    // Takes the document as it is now as the unchanged tape.
    void MarkUnchanged();

    // False when the user cancelled or the file could not be written.
    bool Save();
    bool SaveAs();
    bool SaveTo(const QString& path);
    // Asks to save a changed tape first; false when cancelled or nothing was opened.
    bool Open();
    // Opens a tape file without asking; false (after the message) when it cannot be read.
    bool OpenFile(const QString& path);
    // Yes/No/Cancel when the tape changed since it was saved; Yes saves. False when the
    // user cancelled or the save failed.
    bool QuerySave();
    // Opens the tape remembered in the settings, if it is still there.
    void ReopenLast();

    // Where a song's sound is, asked for every song when a tape is saved; a tape whose songs
    // have no source is written as version 1. The question goes with owner: once owner is
    // gone, or without one, the songs keep the sources the tape gave them when it was opened.
    using TSourceLookup = std::function<TAudioSource(const TKorvanderSong&)>;
    void SetSourceLookup(QObject* owner, TSourceLookup lookup);

Q_SIGNALS:
    void FileNameChanged(const QString& fileName);
    // After a tape was opened into the document.
    void Opened();

private:
    QByteArray Snapshot() const;
    TSourceLookup Lookup() const;
    // The message after a tape was opened: the songs not found and those found loosely.
    void TellMatches(const QList<TTapeSong>& songs, const QList<TTapeSongMatch>& matches);
    void SetFileName(const QString& path);
    void Remember(const QString& path);

    TInsertDocument* FDocument;
    QPointer<QWidget> FWindow;
    QString FFileName;
    QByteArray FSaved;
    QPointer<QObject> FLookupOwner;
    TSourceLookup FLookup;
};
