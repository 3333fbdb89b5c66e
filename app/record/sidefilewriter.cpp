// SPDX-License-Identifier: GPL-3.0-or-later
#include "sidefilewriter.h"

#include "sidestream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sndfile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr qint64 BlockFrames = TSideStream::SampleRate; // a second at a time
// A WAV file counts its data in 32 bits; a longer side is written as RF64, which is WAV's own
// way past 4 GB.
constexpr qint64 WavDataLimit = 0xFFFFFFFFLL - 4096;

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The mode a new file gets from open(2) under the process's umask; read from the kernel,
// since umask(2) can only be read by changing it, for every thread at once.
mode_t NewFileMode()
{
    mode_t mask = 022;
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            unsigned value = 0;
            if (std::sscanf(line, "Umask: %o", &value) == 1) {
                mask = mode_t(value);
                break;
            }
        }
        std::fclose(status);
    }
    return 0666 & ~mask;
}

struct TSndClose {
    void operator()(SNDFILE* f) const { sf_close(f); }
};

} // namespace

std::optional<TSideFileWriter::TFormat> TSideFileWriter::FormatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("wav"))
        return TFormat::Wav;
    if (suffix == QLatin1String("flac"))
        return TFormat::Flac;
    return std::nullopt;
}

bool TSideFileWriter::Fail(const QString& text)
{
    FError = text;
    return false;
}

bool TSideFileWriter::Write(
    TSideStream& stream, const QString& path, const std::atomic_bool* cancel, const TProgress& progress)
{
    FError.clear();
    FCancelled = false;
    const std::optional<TFormat> format = FormatOf(path);
    if (!format)
        return Fail(
            tr("%1 cannot be written: a side is written as a .wav or a .flac file.").arg(Shown(path)));
    if (!stream.IsPrepared())
        return Fail(tr("Side %1 has not been prepared.").arg(stream.Plan().Side));
    if (stream.Position() != 0)
        return Fail(tr("Side %1 has already been played in part; it is written from its start.")
                        .arg(stream.Plan().Side));
    const qint64 total = stream.TotalFrames();
    if (total <= 0)
        return Fail(tr("There is nothing on side %1 to write.").arg(stream.Plan().Side));

    const QFileInfo target(QFileInfo(path).absoluteFilePath());
    if (target.isDir())
        return Fail(tr("%1 cannot be written: it is a folder.").arg(Shown(target.filePath())));
    // As a save never replaces a file the user may not write.
    if (target.exists() && !target.isWritable())
        return Fail(tr("%1 cannot be written: the file is write-protected.").arg(Shown(target.filePath())));
    // The rename at the end would put the side where one of its own songs was.
    if (target.exists()) {
        const QString canonical = target.canonicalFilePath();
        for (const TSideSong& song : stream.Plan().Songs)
            if (!song.Source.IsEmpty() && QFileInfo(song.Source.Path).canonicalFilePath() == canonical)
                return Fail(tr("%1 cannot be written: it is the sound file of %2 on this side.")
                                .arg(Shown(target.filePath()), song.Title));
    }
    const QDir folder(target.absolutePath());
    if (!folder.exists())
        return Fail(tr("%1 cannot be written: the folder %2 does not exist.")
                        .arg(Shown(target.filePath()), Shown(folder.path())));

    // Hidden beside the target, so that the rename stays on one file system.
    QTemporaryFile temp(folder.filePath(QStringLiteral(".%1.XXXXXX.part").arg(target.fileName())));
    temp.setAutoRemove(true);
    if (!temp.open())
        return Fail(tr("%1 cannot be written: %2").arg(Shown(target.filePath()), temp.errorString()));
    auto failWrite = [this, &target](const QString& why) {
        return Fail(tr("%1 cannot be written: %2").arg(Shown(target.filePath()), why));
    };

    SF_INFO info {};
    info.samplerate = TSideStream::SampleRate;
    info.channels = TSideStream::Channels;
    if (*format == TFormat::Flac)
        info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    else
        info.format = (total * 4 > WavDataLimit ? SF_FORMAT_RF64 : SF_FORMAT_WAV) | SF_FORMAT_PCM_16;
    std::unique_ptr<SNDFILE, TSndClose> file(sf_open_fd(temp.handle(), SFM_WRITE, &info, SF_FALSE));
    if (!file)
        return failWrite(QString::fromUtf8(sf_strerror(nullptr)));

    std::vector<qint16> block(size_t(BlockFrames) * TSideStream::Channels);
    qint64 done = 0;
    while (done < total) {
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            FCancelled = true;
            return Fail(tr("Writing %1 was cancelled.").arg(Shown(target.filePath())));
        }
        const qint64 n = stream.Read(block.data(), BlockFrames);
        if (n < 0)
            return Fail(stream.ErrorText());
        if (n == 0)
            return failWrite(tr("the side ended early."));
        if (sf_writef_short(file.get(), block.data(), sf_count_t(n)) != sf_count_t(n))
            return failWrite(QString::fromUtf8(sf_strerror(file.get())));
        done += n;
        if (progress)
            progress(done, total);
    }
    // Closing writes what the encoder holds, and the WAV header's sizes.
    if (const int rc = sf_close(file.release()); rc != 0)
        return failWrite(QString::fromUtf8(sf_error_number(rc)));
    const int fd = temp.handle();
    // A file replaced keeps its permissions; a new one gets those of any new file.
    const QByteArray targetName = QFile::encodeName(target.filePath());
    struct stat st { };
    const mode_t mode = ::stat(targetName.constData(), &st) == 0 ? mode_t(st.st_mode & 07777) : NewFileMode();
    if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0)
        return failWrite(QString::fromLocal8Bit(std::strerror(errno)));
    if (::rename(QFile::encodeName(temp.fileName()).constData(), targetName.constData()) != 0)
        return failWrite(QString::fromLocal8Bit(std::strerror(errno)));
    temp.setAutoRemove(false);
    // The new name itself, on disk.
    const int dir = ::open(QFile::encodeName(folder.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}
