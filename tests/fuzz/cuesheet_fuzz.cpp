// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the cue sheet reader, as a sheet beside a raw image, a WAVE file
// and a MOTOROLA image. Besides the sanitizers (with leak checking, which libcue's own
// allocations are under too) it checks that
// - a sheet the text reader passes is taken whole by libcue, with as many tracks and the
//   same file names, and libcue writes nothing on standard error;
// - a loaded sheet has 1 to 99 tracks whose starts rise, ends within the longest image, and
//   the first sector of every track of a playable sheet can be read;
// - a refused sheet has a reason and leaves nothing behind.
#include "cuelib.h"
#include "cuesheet.h"
#include "cuetext.h"
#include "fuzztmp.h"

#include <QByteArray>
#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string gDir;

void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "check failed: %s\n", what);
        fuzztmp::Remove();
        std::abort();
    }
}

void WriteFile(const std::string& path, const QByteArray& bytes)
{
    QFile f(QString::fromStdString(path));
    Check(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size(), "write a file");
}

void Put32(QByteArray& b, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

// libcue's diagnostics go to standard error: catch them in a file around the parse.
bool ParseQuietly(const std::string& plain, TCueLibDisc& disc, bool& quiet)
{
    const std::string log = gDir + "/stderr.txt";
    std::fflush(stderr);
    const int saved = dup(2);
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    Check(saved >= 0 && fd >= 0, "open the log");
    dup2(fd, 2);
    close(fd);
    const bool ok = TCueLib::Parse(plain, disc);
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    struct stat st {};
    quiet = stat(log.c_str(), &st) == 0 && st.st_size == 0;
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gDir = fuzztmp::Make("korvfuzz-cue");
    WriteFile(gDir + "/a.bin", QByteArray(200 * 2352, '\x11'));
    WriteFile(gDir + "/m.bin", QByteArray(20 * 2352, '\x22'));
    QByteArray wave("RIFF");
    const QByteArray pcm(30 * 2352, '\x33');
    Put32(wave, quint32(36 + pcm.size()));
    wave.append("WAVEfmt ", 8);
    Put32(wave, 16);
    wave.append("\x01\x00\x02\x00", 4);
    Put32(wave, 44100);
    Put32(wave, 44100 * 4);
    wave.append("\x04\x00\x10\x00", 4);
    wave.append("data", 4);
    Put32(wave, quint32(pcm.size()));
    wave.append(pcm);
    WriteFile(gDir + "/b.wav", wave);
    Check(TCueLib::Available(), "libcue is there");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    TCueText text;
    if (text.Read(bytes)) {
        Check(!text.Tracks().isEmpty() && text.Tracks().size() <= TCueText::MaxTracks, "track count");
        TCueLibDisc disc;
        bool quiet = false;
        Check(ParseQuietly(text.Plain().toStdString(), disc, quiet), "libcue refused the plain sheet");
        Check(quiet, "libcue wrote on standard error");
        Check(disc.Tracks.size() == size_t(text.Tracks().size()), "libcue's track count");
        for (size_t i = 0; i < disc.Tracks.size(); ++i) {
            const TCueText::TTrack& t = text.Tracks()[qsizetype(i)];
            Check(TCueText::FromPlain(disc.Tracks[i].File.c_str()) == text.Files()[t.File].Name.trimmed(),
                  "libcue's file name");
            Check(disc.Tracks[i].Index1 >= 0, "libcue's INDEX 01");
        }
    } else {
        Check(!text.ErrorText().isEmpty(), "a refusal without a reason");
    }

    const std::string path = gDir + "/s.cue";
    WriteFile(path, bytes);
    TCueSheet sheet;
    if (sheet.Load(QString::fromStdString(path))) {
        Check(sheet.Tracks() >= 1 && sheet.Tracks() <= 99, "loaded track count");
        const QVector<int> starts = sheet.Starts();
        Check(starts.size() == sheet.Tracks() + 1, "starts");
        for (int i = 1; i < starts.size(); ++i)
            Check(starts[i] > starts[i - 1], "starts rise");
        Check(starts.front() >= 0 && starts.back() <= TCueSheet::MaxSectors, "the image's length");
        if (sheet.CanPlay()) {
            QByteArray sector(2352, '\0');
            for (int t = 0; t < sheet.Tracks(); ++t)
                Check(sheet.Read(sector.data(), starts[t], 1), "a track's first sector");
        }
    } else {
        Check(!sheet.ErrorText().isEmpty() && sheet.Tracks() == 0, "a refused sheet");
    }
    return 0;
}
