#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cstring>

// Audio files written by the tests: WAV by hand, the other formats through the Debian
// encoders when they are installed.
namespace TestAudio {

struct TTags {
    QString Title;
    QString Artist;
    QString Album;
    int Track = 0;
};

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

// A mono 16-bit WAV file of `ms` milliseconds at 8000 Hz, its tags in a LIST INFO chunk.
inline bool WriteWav(const QString& path, int ms, const TTags& tags = {}, int rate = 8000)
{
    QByteArray fmt;
    Put16(fmt, 1);
    Put16(fmt, 1);
    Put32(fmt, quint32(rate));
    Put32(fmt, quint32(rate * 2));
    Put16(fmt, 2);
    Put16(fmt, 16);
    QByteArray pcm(qsizetype(rate) * ms / 1000 * 2, '\0');
    for (qsizetype i = 0; i + 1 < pcm.size(); i += 2)
        pcm[i + 1] = char((i / 2) % 64 < 32 ? 0x10 : 0xF0); // a square wave, so encoders keep it
    QByteArray info("INFO");
    auto text = [&info](const char* id, const QString& value) {
        if (!value.isEmpty())
            Chunk(info, id, value.toUtf8() + '\0');
    };
    text("INAM", tags.Title);
    text("IART", tags.Artist);
    text("IPRD", tags.Album);
    text("IPRT", tags.Track > 0 ? QString::number(tags.Track) : QString());
    QByteArray body("WAVE");
    Chunk(body, "fmt ", fmt);
    Chunk(body, "data", pcm);
    if (info.size() > 4)
        Chunk(body, "LIST", info);
    QByteArray file;
    Chunk(file, "RIFF", body);
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(file) == file.size();
}

// The encoder program for a suffix ("flac", "ogg", "mp3"), empty when it is not installed.
inline QString Encoder(const QString& suffix)
{
    const QString program = suffix == QLatin1String("flac") ? QStringLiteral("flac")
        : suffix == QLatin1String("ogg")                      ? QStringLiteral("oggenc")
                                                              : QStringLiteral("lame");
    return QStandardPaths::findExecutable(program);
}

// Encodes a WAV file of `ms` milliseconds (44.1 kHz, as every encoder takes it) with tags.
inline bool WriteEncoded(const QString& path, const QString& suffix, int ms, const TTags& tags)
{
    const QString wav = path + QStringLiteral(".src.wav");
    if (!WriteWav(wav, ms, {}, 44100))
        return false;
    QStringList args;
    if (suffix == QLatin1String("flac"))
        args << QStringLiteral("--silent") << QStringLiteral("-f") << QStringLiteral("-T")
             << QStringLiteral("TITLE=") + tags.Title << QStringLiteral("-T") << QStringLiteral("ARTIST=") + tags.Artist
             << QStringLiteral("-T") << QStringLiteral("ALBUM=") + tags.Album << QStringLiteral("-T")
             << QStringLiteral("TRACKNUMBER=%1").arg(tags.Track) << QStringLiteral("-o") << path << wav;
    else if (suffix == QLatin1String("ogg"))
        args << QStringLiteral("-Q") << QStringLiteral("-t") << tags.Title << QStringLiteral("-a") << tags.Artist
             << QStringLiteral("-l") << tags.Album << QStringLiteral("-N") << QString::number(tags.Track)
             << QStringLiteral("-o") << path << wav;
    else
        args << QStringLiteral("--quiet") << QStringLiteral("--tt") << tags.Title << QStringLiteral("--ta")
             << tags.Artist << QStringLiteral("--tl") << tags.Album << QStringLiteral("--tn")
             << QString::number(tags.Track) << wav << path;
    QProcess p;
    // The encoders read their arguments in the locale's character set; a bare machine may
    // have none but ASCII, which would turn the tags' accents into "#".
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    p.start(Encoder(suffix), args);
    const bool ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    QFile::remove(wav);
    return ok && QFile::exists(path);
}

} // namespace TestAudio
