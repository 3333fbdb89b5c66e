// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVector>

// The text of a cue sheet read as players read it: UTF-16 (with its byte order mark), UTF-8
// or Windows-1252; keywords in any case; quoted texts with \" for a quote inside; unknown
// lines passed over. What libcue would trip on (a time that is no time, a track outside any
// file, more tracks than a disc holds, an open quote) is refused here with its line and
// reason. A sheet that passes is written out again in the plain form (Plain) that libcue's
// grammar takes whole, so libcue never refuses it halfway.
class TCueText {
    Q_DECLARE_TR_FUNCTIONS(TCueText)
public:
    enum class TFileType { Binary, Motorola, Audio };
    struct TFile {
        QString Name; // as the sheet writes it
        TFileType Type = TFileType::Binary;
    };
    struct TTrack {
        int File = 0;     // the FILE line that holds its INDEX 01, counted from 0
        int Pregap = 0;   // PREGAP sectors: silence that no file holds
        bool HasIndex0 = false;
    };

    static constexpr int MaxTracks = 99;
    // The longest time a disc's addresses hold (99:59:74), in sectors.
    static constexpr int MaxDiscSectors = (99 * 60 + 59) * 75 + 74;

    // False with ErrorText (it names the line) when the sheet cannot be read.
    bool Read(const QByteArray& bytes);
    QString ErrorText() const { return FError; }

    const QVector<TFile>& Files() const { return FFiles; }
    const QVector<TTrack>& Tracks() const { return FTracks; }
    // The sheet for libcue, in UTF-8.
    QByteArray Plain() const { return FPlain; }

    // libcue's copy of a text written by Plain, back to the sheet's text.
    static QString FromPlain(const char* text);
    // The sheet's lines: UTF-16 or UTF-8 by a byte order mark, else each line in UTF-8 or,
    // when it is no valid UTF-8, in Windows-1252.
    static QStringList Lines(const QByteArray& bytes);

private:
    bool Fail(int line, const QString& reason);

    QString FError;
    QVector<TFile> FFiles;
    QVector<TTrack> FTracks;
    QByteArray FPlain;
};
