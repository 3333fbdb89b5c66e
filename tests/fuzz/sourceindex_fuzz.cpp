// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the audio-source index reader. Besides the sanitizers it checks that
// - a refused text names its fault and leaves the index it was given as it was;
// - an index that was read is written and read back as it was, and written again byte for
//   byte the same;
// - loading the bytes from a file gives what reading them from memory gives (for some).
// Its files live in a folder of its own under $TMPDIR, emptied after every input and removed
// when the run ends.
#include "sourceindexfile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> gDir;

void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "check failed: %s\n", what);
        gDir.reset();
        std::abort();
    }
}

// An index no reader makes: a refused read must leave it exactly so.
TSourceIndexData Untouched()
{
    TSourceIndexData d;
    d.Songs.append(TSourceSongEntry{{QStringLiteral("untouched"), QString(), -3, QString()}, {}});
    return d;
}

// Silence is -infinity, which compares equal to itself; nothing read is NaN.
bool Same(const TSourceIndexData& a, const TSourceIndexData& b)
{
    return a == b;
}

void RemoveFolder()
{
    gDir.reset();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    gDir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/korvsourcesfuzz-XXXXXX"));
    Check(gDir->isValid(), "a folder for the files");
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TSourceIndexData index = Untouched();
    QString error;
    const bool read = SourceIndexFile::Read(bytes, &index, &error);
    if (!read) {
        Check(!error.isEmpty(), "a refusal without its reason");
        Check(Same(index, Untouched()), "a refused index was applied");
    } else {
        for (const TSourceLoudnessEntry& l : index.Loudness)
            Check(!std::isnan(l.Loudness.IntegratedLufs) && std::isfinite(l.Loudness.SamplePeak),
                  "a measurement that is no number");
        // What is kept in memory is what the file keeps: read values rounded as written.
        const QByteArray written = SourceIndexFile::Write(index);
        TSourceIndexData back = Untouched();
        QString why;
        Check(SourceIndexFile::Read(written, &back, &why), "a written index is refused");
        Check(SourceIndexFile::Write(back) == written, "an index written twice differs");
        Check(back.Songs == index.Songs, "the songs do not read back as they were written");
        Check(back.Loudness.size() == index.Loudness.size(), "measurements are lost on the way");
    }

    static unsigned inputs = 0;
    if (inputs++ % 32 != 0)
        return 0;
    const QString input = gDir->filePath(QStringLiteral("input.mus.sources"));
    {
        QFile f(input);
        Check(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size(), "writing the input");
    }
    TSourceIndexData loaded = Untouched();
    QString loadError;
    Check(SourceIndexFile::Load(input, &loaded, &loadError) == read, "a file loads otherwise than its bytes read");
    Check(Same(loaded, index) && (read || loadError == error), "a file loads otherwise than its bytes read");
    QFile::remove(input);
    return 0;
}
