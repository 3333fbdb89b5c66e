#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QVector>

#include <cstring>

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

// A cdrdao .toc sheet for the .bin that Write made (same tracks); returns its path.
inline QString WriteToc(const QString& dir, const QString& baseName, const QVector<int>& trackSectors)
{
    QString toc = QStringLiteral("CD_DA\n");
    int start = 0;
    for (int n : trackSectors) {
        toc += QStringLiteral("\nTRACK AUDIO\nFILE \"%1.bin\" %2 %3\n").arg(baseName, Msf(start), Msf(n));
        start += n;
    }
    const QString path = QDir(dir).filePath(baseName + QStringLiteral(".toc"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(toc.toUtf8()) < 0)
        return QString();
    return path;
}

} // namespace TestCDImage
