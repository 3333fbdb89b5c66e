// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstring>

// Audio files written by the tests: WAV by hand, the other formats through the Debian
// encoders (flac, oggenc, lame, and ffmpeg for AAC) when they are installed.
namespace TestAudio {

struct TTags {
    QString Title;
    QString Artist;
    QString Album;
    int Track = 0;
    int Disc = 0;
    // RIFF INFO texts as Windows-1252 bytes instead of UTF-8 (what Windows tools write).
    bool Win1252 = false;
    // The RIFF INFO key of the track: "IPRT" as TagLib writes it, or "ITRK" as Windows tools do.
    const char* TrackKey = "IPRT";
};

// What the samples hold.
enum class TSignal {
    Square,     // a loud square wave, which encoders keep
    QuietStart, // silence for the first quarter, then the square wave: a VBR encoder's bit rate changes
    Pattern,    // a value of its own for every frame and channel, to compare decoded samples with
};

// The Pattern's sample of a frame and channel.
inline qint16 PatternSample(qint64 frame, int channel)
{
    return qint16(((frame * 37 + channel * 5003) % 30011) - 15005);
}

inline qint16 SignalSample(TSignal signal, qint64 frame, qint64 frames, int channel, int rate)
{
    switch (signal) {
    case TSignal::Pattern: return PatternSample(frame, channel);
    case TSignal::QuietStart:
        if (frame < frames / 4)
            return 0;
        break;
    case TSignal::Square: break;
    }
    // About 345 Hz at 44.1 kHz; slower rates give lower tones.
    const qint64 period = std::max(2, rate / 345);
    return (frame % period) < period / 2 ? qint16(0x1000) : qint16(-0x1000);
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
inline void Chunk(QByteArray& b, const char* id, const QByteArray& data)
{
    b.append(id, 4);
    Put32(b, quint32(data.size()));
    b.append(data);
    if (data.size() % 2)
        b.append('\0');
}

// Windows-1252 bytes of a text (characters outside it become '?').
inline QByteArray ToWin1252(const QString& text)
{
    static const char16_t high[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                      0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
                                      0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    QByteArray out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        char b = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
            b = char(u);
        else
            for (int i = 0; i < 32; ++i)
                if (high[i] == u && u != 0)
                    b = char(0x80 + i);
        out.append(b);
    }
    return out;
}

// The RIFF INFO list of the tags, empty when there are none.
inline QByteArray InfoList(const TTags& tags)
{
    QByteArray info("INFO");
    auto text = [&info, &tags](const char* id, const QString& value) {
        if (!value.isEmpty())
            Chunk(info, id, (tags.Win1252 ? ToWin1252(value) : value.toUtf8()) + '\0');
    };
    text("INAM", tags.Title);
    text("IART", tags.Artist);
    text("IPRD", tags.Album);
    text(tags.TrackKey, tags.Track > 0 ? QString::number(tags.Track) : QString());
    return info.size() > 4 ? info : QByteArray();
}

// A PCM WAV file of exactly `frames` frames (8 or 16 bits), its tags in a LIST INFO chunk
// after the data.
inline bool WriteWavFrames(const QString& path, qint64 frames, int rate, int channels = 1,
                           TSignal signal = TSignal::Square, const TTags& tags = {}, int bits = 16)
{
    const int bytes = bits / 8;
    QByteArray fmt;
    Put16(fmt, 1);
    Put16(fmt, quint16(channels));
    Put32(fmt, quint32(rate));
    Put32(fmt, quint32(rate * channels * bytes));
    Put16(fmt, quint16(channels * bytes));
    Put16(fmt, quint16(bits));
    QByteArray pcm(frames * channels * bytes, '\0');
    char* p = pcm.data();
    for (qint64 f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) {
            const qint16 v = SignalSample(signal, f, frames, c, rate);
            if (bytes == 1) {
                *p++ = char(quint8((v >> 8) + 128));
            } else {
                *p++ = char(v & 0xFF);
                *p++ = char((v >> 8) & 0xFF);
            }
        }
    QByteArray body("WAVE");
    Chunk(body, "fmt ", fmt);
    Chunk(body, "data", pcm);
    if (const QByteArray info = InfoList(tags); !info.isEmpty())
        Chunk(body, "LIST", info);
    QByteArray file;
    Chunk(file, "RIFF", body);
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(file) == file.size();
}

// A mono 16-bit WAV file of `ms` milliseconds at 8000 Hz, its tags in a LIST INFO chunk.
inline bool WriteWav(const QString& path, int ms, const TTags& tags = {}, int rate = 8000)
{
    return WriteWavFrames(path, qint64(rate) * ms / 1000, rate, 1, TSignal::Square, tags);
}

// The encoder program for a suffix ("flac", "ogg", "mp3", "aac", "opus", "m4a", "wma"), empty when it is not installed.
inline QString Encoder(const QString& suffix)
{
    const QString program = suffix == QLatin1String("flac") ? QStringLiteral("flac")
        : suffix == QLatin1String("ogg")                      ? QStringLiteral("oggenc")
        : suffix == QLatin1String("aac") || suffix == QLatin1String("opus") || suffix == QLatin1String("m4a")
            || suffix == QLatin1String("wma")
        ? QStringLiteral("ffmpeg")
                                                              : QStringLiteral("lame");
    return QStandardPaths::findExecutable(program);
}

inline bool RunTool(const QString& program, const QStringList& args, QByteArray* output = nullptr)
{
    QProcess p;
    // The encoders read their arguments in the locale's character set; a bare machine may
    // have none but ASCII, which would turn the tags' accents into "#".
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    if (!output)
        p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, args);
    if (!p.waitForStarted(30000))
        return false;
    p.closeWriteChannel();
    QByteArray out;
    // Read as it comes, so a large output does not fill the pipe; no tool here takes minutes.
    for (int waited = 0; !p.waitForFinished(100) && p.state() != QProcess::NotRunning; waited += 100) {
        out += p.readAllStandardOutput();
        if (waited > 120000) {
            p.kill();
            p.waitForFinished();
            return false;
        }
    }
    out += p.readAllStandardOutput();
    if (output)
        *output = out;
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// How a file is encoded.
struct TEncoding {
    int Rate = 44100;
    int Channels = 2;
    TSignal Signal = TSignal::Square;
    QStringList Extra; // further arguments for the encoder (lame: "-V", "2", "-t" for VBR without a Xing frame)
};

// Encodes `frames` frames with tags (none for the formats the ffmpeg program makes).
inline bool WriteEncodedFrames(const QString& path, const QString& suffix, qint64 frames, const TTags& tags,
                               const TEncoding& how = {})
{
    const QString wav = path + QStringLiteral(".src.wav");
    if (!WriteWavFrames(wav, frames, how.Rate, how.Channels, how.Signal))
        return false;
    QStringList args;
    if (suffix == QLatin1String("flac")) {
        args << QStringLiteral("--silent") << QStringLiteral("-f");
        auto tag = [&args](const QString& key, const QString& value) {
            if (!value.isEmpty())
                args << QStringLiteral("-T") << key + u'=' + value;
        };
        tag(QStringLiteral("TITLE"), tags.Title);
        tag(QStringLiteral("ARTIST"), tags.Artist);
        tag(QStringLiteral("ALBUM"), tags.Album);
        tag(QStringLiteral("TRACKNUMBER"), tags.Track ? QString::number(tags.Track) : QString());
        tag(QStringLiteral("DISCNUMBER"), tags.Disc ? QString::number(tags.Disc) : QString());
        args << how.Extra << QStringLiteral("-o") << path << wav;
    } else if (suffix == QLatin1String("ogg")) {
        args << QStringLiteral("-Q") << QStringLiteral("-t") << tags.Title << QStringLiteral("-a") << tags.Artist
             << QStringLiteral("-l") << tags.Album << QStringLiteral("-N") << QString::number(tags.Track) << how.Extra
             << QStringLiteral("-o") << path << wav;
    } else if (Encoder(suffix).endsWith(QLatin1String("ffmpeg"))) {
        // Codec and container for each suffix the ffmpeg program makes.
        const QString codec = suffix == QLatin1String("opus") ? QStringLiteral("libopus")
            : suffix == QLatin1String("wma")                  ? QStringLiteral("wmav2")
                                                              : QStringLiteral("aac");
        const QString format = suffix == QLatin1String("aac") ? QStringLiteral("adts")
            : suffix == QLatin1String("opus")                 ? QStringLiteral("ogg")
            : suffix == QLatin1String("wma")                  ? QStringLiteral("asf")
                                                              : QStringLiteral("ipod");
        args << QStringLiteral("-v") << QStringLiteral("error") << QStringLiteral("-y") << QStringLiteral("-i") << wav
             << QStringLiteral("-c:a") << codec << how.Extra << QStringLiteral("-f") << format << path;
    } else {
        args << QStringLiteral("--quiet");
        if (!tags.Title.isEmpty() || !tags.Artist.isEmpty() || !tags.Album.isEmpty() || tags.Track)
            args << QStringLiteral("--tt") << tags.Title << QStringLiteral("--ta") << tags.Artist << QStringLiteral("--tl")
                 << tags.Album << QStringLiteral("--tn") << QString::number(tags.Track);
        args << how.Extra << wav << path;
    }
    const bool ok = RunTool(Encoder(suffix), args);
    QFile::remove(wav);
    return ok && QFile::exists(path);
}

// Encodes a WAV file of `ms` milliseconds (44.1 kHz, as every encoder takes it) with tags.
inline bool WriteEncoded(const QString& path, const QString& suffix, int ms, const TTags& tags)
{
    return WriteEncodedFrames(path, suffix, qint64(44100) * ms / 1000, tags, {});
}

// Appends an ID3v1 tag whose texts are the given bytes, as an old tagger wrote them.
inline bool AppendId3v1(const QString& path, const QByteArray& title, const QByteArray& artist,
                        const QByteArray& album, int track)
{
    QByteArray tag("TAG");
    auto field = [&tag](const QByteArray& text, int size) { tag.append(text.left(size).leftJustified(size, '\0')); };
    field(title, 30);
    field(artist, 30);
    field(album, 30);
    field("2001", 4);
    field({}, 28);
    tag.append('\0');
    tag.append(char(track));
    tag.append(char(12));
    QFile f(path);
    return f.open(QIODevice::Append) && f.write(tag) == 128;
}

// The frames that the ffmpeg program decodes from a file (at its own rate), -1 without it.
inline qint64 DecodedFrames(const QString& path, int channels)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    QByteArray pcm;
    if (ffmpeg.isEmpty()
        || !RunTool(ffmpeg, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path, QStringLiteral("-f"),
                             QStringLiteral("s16le"), QStringLiteral("-acodec"), QStringLiteral("pcm_s16le"), QStringLiteral("-")},
                    &pcm))
        return -1;
    return pcm.size() / (2 * channels);
}

} // namespace TestAudio
