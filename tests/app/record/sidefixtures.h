// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../cd/cdimage.h"
#include "../import/audiofixtures.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

// Songs for the recording tests: 16-bit stereo WAV files of any signal, FLAC made from them,
// and a CD image whose every sample is loud enough to tell its tracks from silence.
namespace TestSide {

constexpr int Rate = 44100;
constexpr double Pi = 3.14159265358979323846;

// The value of a frame's channel, 1.0 = full scale.
using TSignal = std::function<double(qint64 frame, int channel)>;

inline qint16 ToSample(double v)
{
    return qint16(std::lrint(std::clamp(v * 32768.0, -32768.0, 32767.0)));
}

inline bool WriteWav(
    const QString& path, qint64 frames, const TSignal& signal, int rate = Rate, int channels = 2)
{
    using namespace TestAudio;
    QByteArray fmt;
    Put16(fmt, 1);
    Put16(fmt, quint16(channels));
    Put32(fmt, quint32(rate));
    Put32(fmt, quint32(rate * channels * 2));
    Put16(fmt, quint16(channels * 2));
    Put16(fmt, 16);
    QByteArray pcm;
    pcm.reserve(frames * channels * 2);
    for (qint64 f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            Put16(pcm, quint16(ToSample(signal(f, c))));
    QByteArray body("WAVE");
    Chunk(body, "fmt ", fmt);
    Chunk(body, "data", pcm);
    QByteArray file;
    Chunk(file, "RIFF", body);
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(file) == file.size();
}

// A FLAC file of the same samples, through the flac program.
inline bool WriteFlac(const QString& path, qint64 frames, const TSignal& signal)
{
    const QString wav = path + QStringLiteral(".src.wav");
    if (!WriteWav(wav, frames, signal))
        return false;
    const bool ok = TestAudio::RunTool(TestAudio::Encoder(QStringLiteral("flac")),
        { QStringLiteral("--silent"), QStringLiteral("-f"), QStringLiteral("-o"), path, wav });
    QFile::remove(wav);
    return ok && QFile::exists(path);
}

// A square wave of the given peak that is never zero, so a song's every frame stands out
// from the silence around it.
inline TSignal Square(double peak, int period = 128)
{
    return [peak, period](qint64 f, int) { return (f % period) < period / 2 ? peak : -peak; };
}

inline TSignal Sine(double peak, double hz)
{
    return [peak, hz](qint64 f, int) { return peak * std::sin(2 * Pi * hz * double(f) / Rate); };
}

// A quiet tone with one loud click a second: far below the target loudness, but its peak
// stops the gain long before the target.
inline TSignal QuietWithClicks(double tonePeak, double clickPeak)
{
    const TSignal tone = Sine(tonePeak, 1000);
    return [tone, clickPeak](qint64 f, int c) { return f % Rate == Rate / 2 ? clickPeak : tone(f, c); };
}

// A .cue/.bin image of tracks of the given sectors; each sample of track t is 1000 * t in
// both channels, so every frame of a track is sound.
inline QString WriteLoudImage(const QString& dir, const QString& baseName, const QVector<int>& sectors)
{
    const QString bin = QDir(dir).filePath(baseName + QStringLiteral(".bin"));
    QFile b(bin);
    if (!b.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    QByteArray cue = QStringLiteral("FILE \"%1.bin\" BINARY\n").arg(baseName).toUtf8();
    int start = 0;
    for (int i = 0; i < sectors.size(); ++i) {
        const int track = i + 1;
        cue += QString::asprintf("  TRACK %02d AUDIO\n    INDEX 01 ", track).toUtf8()
            + TestCDImage::Msf(start).toUtf8() + '\n';
        QByteArray data(qsizetype(sectors[i]) * TestCDImage::SectorBytes, '\0');
        const qint16 v = TestCDImage::TrackSample(track);
        for (qsizetype k = 0; k < data.size(); k += 2) {
            data[k] = char(v & 0xFF);
            data[k + 1] = char((v >> 8) & 0xFF);
        }
        if (b.write(data) != data.size())
            return QString();
        start += sectors[i];
    }
    b.close();
    const QString path = QDir(dir).filePath(baseName + QStringLiteral(".cue"));
    QFile c(path);
    if (!c.open(QIODevice::WriteOnly | QIODevice::Truncate) || c.write(cue) != cue.size())
        return QString();
    return path;
}

} // namespace TestSide
