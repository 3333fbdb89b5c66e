// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QVector>

#include <cstring>
#include <utility>

// Writes a .cue/.bin CD image of audio tracks of the given lengths in sectors (75 a second).
// The .bin is sparse: each track starts with ToneSectors sectors in which every 16-bit sample
// is TrackSample(track), so a test can tell from the PCM which track and where it plays; the
// rest is silence that costs no disk space.
namespace TestCDImage {

constexpr int SectorBytes = 2352;
constexpr int ToneSectors = 75;

inline qint16 TrackSample(int track) { return qint16(1000 * track); }

inline int SectorsOf(int minutes, int seconds, int frames = 0) { return (minutes * 60 + seconds) * 75 + frames; }

inline QString Msf(int lsn)
{
    return QString::asprintf("%02d:%02d:%02d", lsn / (75 * 60), lsn / 75 % 60, lsn % 75);
}

// Returns the path of the .cue file, or an empty string when it cannot be written.
// discLines go before the FILE line (TITLE, PERFORMER); trackLines[i] after TRACK i + 1.
inline QString Write(const QString& dir, const QString& baseName, const QVector<int>& trackSectors,
                     bool absoluteBin = false, const QByteArray& discLines = {},
                     const QVector<QByteArray>& trackLines = {})
{
    const QString binPath = QDir(dir).filePath(baseName + QStringLiteral(".bin"));
    const QString cuePath = QDir(dir).filePath(baseName + QStringLiteral(".cue"));
    QFile bin(binPath);
    if (!bin.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    qint64 total = 0;
    for (int n : trackSectors)
        total += n;
    if (!bin.resize(total * SectorBytes))
        return QString();
    QByteArray cue = discLines;
    cue += QStringLiteral("FILE \"%1\" BINARY\n").arg(absoluteBin ? binPath : baseName + QStringLiteral(".bin")).toUtf8();
    int start = 0;
    for (int i = 0; i < trackSectors.size(); ++i) {
        const int track = i + 1;
        cue += QString::asprintf("  TRACK %02d AUDIO\n", track).toUtf8();
        cue += trackLines.value(i);
        cue += QStringLiteral("    INDEX 01 %1\n").arg(Msf(start)).toUtf8();
        const int tone = qMin(ToneSectors, trackSectors[i]);
        QByteArray data(tone * SectorBytes, '\0');
        const qint16 sample = TrackSample(track);
        for (int k = 0; k < data.size(); k += 2)
            std::memcpy(data.data() + k, &sample, 2);
        if (!bin.seek(qint64(start) * SectorBytes) || bin.write(data) != data.size())
            return QString();
        start += trackSectors[i];
    }
    bin.close();
    QFile c(cuePath);
    if (!c.open(QIODevice::WriteOnly | QIODevice::Truncate) || c.write(cue) < 0)
        return QString();
    return cuePath;
}

// CD-Text of a .toc sheet: the album's block (discText) and one per track (trackText[i]),
// each the lines inside its LANGUAGE 0 { ... }; multiLine writes them as cdrdao does, over
// several lines with a LANGUAGE_MAP block and a binary SIZE_INFO, else each on one line.
struct TTocText {
    QString Disc;
    QVector<QString> Tracks;
    bool MultiLine = true;
};

inline QString TocTextBlock(const QString& items, bool multiLine, bool disc)
{
    if (items.isEmpty())
        return {};
    if (!multiLine) {
        QString oneLine = items;
        oneLine.replace(u'\n', u' ');
        return QStringLiteral("CD_TEXT { %1LANGUAGE 0 { %2} }\n")
            .arg(disc ? QStringLiteral("LANGUAGE_MAP { 0 : EN } ") : QString(), oneLine);
    }
    QString block = QStringLiteral("CD_TEXT {\n");
    if (disc)
        block += QStringLiteral("  LANGUAGE_MAP {\n    0 : EN\n  }\n\n");
    block += QStringLiteral("  LANGUAGE 0 {\n") + items;
    if (disc)
        block += QStringLiteral("    SIZE_INFO { 0, 0, 2, 0, 5, 0, 0, 0, 0, 0, 0, 0, 3, 3, 0, 0,\n"
                                "                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0,\n"
                                "                0, 0, 0, 0}\n");
    return block + QStringLiteral("  }\n}\n");
}

// A cdrdao .toc sheet for the .bin that Write made (same tracks); returns its path.
// startSectors[i], when given and not 0, is a START line (a pregap) in track i + 1.
inline QString WriteToc(const QString& dir, const QString& baseName, const QVector<int>& trackSectors,
                        const QVector<int>& startSectors = {}, const TTocText& text = {})
{
    QString toc = QStringLiteral("CD_DA\n") + TocTextBlock(text.Disc, text.MultiLine, true);
    int start = 0;
    for (int i = 0; i < trackSectors.size(); ++i) {
        const int n = trackSectors[i];
        toc += QStringLiteral("\n// Track %1\nTRACK AUDIO\n").arg(i + 1)
            + TocTextBlock(text.Tracks.value(i), text.MultiLine, false)
            + QStringLiteral("FILE \"%1.bin\" %2 %3\n").arg(baseName, Msf(start), Msf(n));
        if (startSectors.value(i) > 0)
            toc += QStringLiteral("START %1\n").arg(Msf(startSectors[i]));
        start += n;
    }
    const QString path = QDir(dir).filePath(baseName + QStringLiteral(".toc"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(toc.toUtf8()) < 0)
        return QString();
    return path;
}

// Turns the .bin of a sheet that Write made round to big-endian samples and names it
// MOTOROLA in the sheet, as some burning programs write their images.
inline bool MakeMotorola(const QString& cuePath)
{
    QFile cue(cuePath);
    if (!cue.open(QIODevice::ReadWrite))
        return false;
    QByteArray sheet = cue.readAll();
    const qsizetype at = sheet.indexOf("FILE \"");
    const qsizetype end = sheet.indexOf("\" BINARY", at);
    if (at < 0 || end < 0)
        return false;
    const QString bin = QDir(QFileInfo(cuePath).absolutePath()).absoluteFilePath(
        QString::fromUtf8(sheet.mid(at + 6, end - at - 6)));
    sheet.replace("\" BINARY", "\" MOTOROLA");
    if (!cue.resize(0) || !cue.seek(0) || cue.write(sheet) != sheet.size())
        return false;
    QFile f(bin);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray data = f.readAll();
    for (qsizetype k = 0; k + 1 < data.size(); k += 2)
        std::swap(data[k], data[k + 1]);
    return f.seek(0) && f.write(data) == data.size();
}

// The sample a test file holds in its every channel at a sector: the file's number and the
// sector within the file, so a reader that takes the wrong file or offset is caught.
inline qint16 FileSample(int file, int sector) { return qint16(file * 2048 + sector % 2048); }

inline QByteArray FileSectors(int file, int sectors)
{
    QByteArray data(qsizetype(sectors) * SectorBytes, '\0');
    for (int s = 0; s < sectors; ++s) {
        const qint16 v = FileSample(file, s);
        for (int k = 0; k < SectorBytes; k += 2)
            std::memcpy(data.data() + qsizetype(s) * SectorBytes + k, &v, 2);
    }
    return data;
}

// A raw image of sectors sectors of FileSample(file, ...).
inline bool WriteRaw(const QString& path, int file, int sectors)
{
    QFile f(path);
    const QByteArray data = FileSectors(file, sectors);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

inline void Put32(QByteArray& b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}
inline void Put16(QByteArray& b, quint16 v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

// A WAVE file of the same samples: CD audio (stereo, 16-bit, 44.1 kHz), or at another rate,
// which a player cannot send as it is. A LIST chunk before the data tests the chunk walk.
inline bool WriteWave(const QString& path, int file, int sectors, int rate = 44100)
{
    QByteArray pcm = FileSectors(file, sectors);
    if (rate != 44100)
        pcm.resize(qsizetype(sectors) * rate / 75 * 4);
    QByteArray b("RIFF");
    Put32(b, quint32(4 + 8 + 16 + 8 + 4 + 8 + pcm.size()));
    b.append("WAVEfmt ", 8);
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, 2);
    Put32(b, quint32(rate));
    Put32(b, quint32(rate * 4));
    Put16(b, 4);
    Put16(b, 16);
    b.append("LIST", 4);
    Put32(b, 4);
    b.append("INFO", 4);
    b.append("data", 4);
    Put32(b, quint32(pcm.size()));
    b.append(pcm);
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(b) == b.size();
}

} // namespace TestCDImage
