// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVector>

// A cdrdao .toc sheet made ready for libcdio, whose reader goes line by line: it takes only
// a one-line LANGUAGE_MAP, no binary CD-Text items (SIZE_INFO { ... } over several lines, as
// cdrdao writes them), no quote inside a text, and looks for relative file names from the
// current folder. Plain is the sheet without its CD_TEXT blocks and with every data file
// named by its absolute path (found as cue sheets find theirs); the CD-Text is read here
// instead (the first language block), texts decoded from cdrdao's escapes.
class TTocSheet {
    Q_DECLARE_TR_FUNCTIONS(TTocSheet)
public:
    // False with ErrorText when the sheet cannot be read or a data file it names is missing.
    bool Read(const QByteArray& bytes, const QString& sheetPath);
    QString ErrorText() const { return FError; }

    QByteArray Plain() const { return FPlain; }
    // The data files found, in the order the sheet names them.
    QStringList FilePaths() const { return FFiles; }
    int Tracks() const { return FTracks; }
    QString AlbumTitle() const { return FAlbumTitle; }
    QString AlbumArtist() const { return FAlbumArtist; }
    // Per track from track 1, Tracks() long; empty where the sheet gives none.
    QVector<QString> Titles() const { return FTitles; }
    QVector<QString> Artists() const { return FArtists; }

    // libcdio reads a line into a buffer of its own size: a longer line would be cut in two.
    static constexpr int MaxLineBytes = 500;

private:
    bool Fail(int line, const QString& reason);

    QString FError;
    QByteArray FPlain;
    QStringList FFiles;
    int FTracks = 0;
    QString FAlbumTitle;
    QString FAlbumArtist;
    QVector<QString> FTitles;
    QVector<QString> FArtists;
};
