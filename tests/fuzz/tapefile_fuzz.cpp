// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the tape file reader. Besides the sanitizers it checks that
// - a refused text names its fault and leaves the tape it was given as it was;
// - a tape that was read is written and read back as it was (its fonts as their text), and
//   written again byte for byte the same;
// - a tape is written as version 2 exactly when one of its songs has a source, and then
//   every song line has the sixth field;
// - loading the bytes from a file gives what reading them from memory gives (for some).
// Its files live in a folder of its own under $TMPDIR, emptied after every input and
// removed when the run ends.
#include "tapefile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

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

// Fonts compare in the form a tape keeps them: Qt writes a font's sizes and spacings with
// six digits, so the extreme values of a damaged file come back rounded once.
bool SameTape(TTape a, TTape b)
{
    const auto fonts = [](TTape& t) {
        QStringList texts;
        for (TInsertDocument::TFlapText& flap : t.Flaps)
            texts << std::exchange(flap.Font, QFont()).toString();
        for (QFont& font : t.SideFonts)
            texts << std::exchange(font, QFont()).toString();
        return texts;
    };
    return fonts(a) == fonts(b) && a == b;
}

// A tape no reader makes: a refused read must leave it exactly so.
TTape Untouched()
{
    TTape t;
    t.Layout = InsertArrangement(-7);
    t.BackgroundFile = QStringLiteral("untouched");
    t.Songs.append(TTapeSong { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), 9, 9,
        { QStringLiteral("/untouched"), 1, 2 } });
    return t;
}

// Ends the run without leaving the folder behind (libFuzzer ends a timed run with exit()).
void RemoveFolder()
{
    gDir.reset();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The reader's fonts are those of the program, which has an application object.
    static QGuiApplication app(*argc, *argv);
    // A damaged font text makes Qt warn; millions of warnings would only slow the run.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    gDir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/korvtapefuzz-XXXXXX"));
    Check(gDir->isValid(), "a folder for the files");
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TTape tape = Untouched();
    QString error;
    const bool read = TapeFile::Read(bytes, &tape, &error);
    if (!read) {
        Check(!error.isEmpty(), "a refusal without its reason");
        Check(tape == Untouched(), "a refused tape was applied");
    } else {
        const QByteArray written = TapeFile::Write(tape);
        TTape back = Untouched();
        QString why;
        Check(TapeFile::Read(written, &back, &why), "a written tape is refused");
        Check(SameTape(back, tape), "a tape does not read back as it was written");
        Check(TapeFile::Write(back) == written, "a tape written twice differs");
        const bool sources = std::any_of(
            tape.Songs.begin(), tape.Songs.end(), [](const TTapeSong& s) { return !s.Source.IsEmpty(); });
        Check(written.startsWith(sources ? "Korvander Tape 2\n" : "Korvander Tape 1\n"),
            "the version written does not follow the sources");
        if (sources) {
            for (const QByteArray& l : written.split('\n'))
                Check(!l.startsWith("Song=") || l.count('\t') == 5, "a version 2 song without its sixth field");
        }
    }

    // Loading reads through a buffer of the largest tape's size, which costs far more than
    // the reading itself: every 32nd input, and the first (so a single input that is tried
    // again takes the same path), goes through a file as well.
    static unsigned inputs = 0;
    if (inputs++ % 32 != 0)
        return 0;
    const QString input = gDir->filePath(QStringLiteral("input.tape"));
    {
        QFile f(input);
        Check(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size(), "writing the input");
    }
    TTape loaded = Untouched();
    QString loadError;
    Check(TapeFile::Load(input, &loaded, &loadError) == read, "a file loads otherwise than its bytes read");
    Check(loaded == tape && (read || loadError == error), "a file loads otherwise than its bytes read");
    QFile::remove(input);
    return 0;
}
