// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the .toc normaliser, as a sheet beside two data files. Besides the
// sanitizers it checks that what it hands libcdio is what libcdio's line reader takes: no
// CD_TEXT and no braces left, no line too long, every data file by absolute path; that the
// texts fit the tracks; and that normalising its own output changes nothing.
#include "fuzztmp.h"
#include "tocsheet.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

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

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gDir = fuzztmp::Make("korvfuzz-toc");
    WriteFile(gDir + "/a.bin", QByteArray(10 * 2352, '\x11'));
    WriteFile(gDir + "/b.wav", QByteArray(10 * 2352, '\x22'));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString sheet = QString::fromStdString(gDir + "/s.toc");
    TTocSheet toc;
    if (!toc.Read(bytes, sheet)) {
        Check(!toc.ErrorText().isEmpty() && toc.Plain().isEmpty(), "a refusal without a reason");
        return 0;
    }
    Check(toc.Tracks() >= 1 && toc.Tracks() <= 99, "track count");
    Check(toc.Titles().size() == toc.Tracks() && toc.Artists().size() == toc.Tracks(), "texts per track");
    const QByteArray plain = toc.Plain();
    for (const QByteArray& line : plain.split('\n')) {
        // libcdio takes a line's first word for its keyword; inside a string it is text.
        Check(line.split(' ').front() != "CD_TEXT", "CD_TEXT left for libcdio");
        Check(line.size() <= TTocSheet::MaxLineBytes, "a line too long for libcdio");
        Check(line.count('"') % 2 == 0, "an open quote");
        // Outside strings no brace is left.
        bool inString = false;
        for (char c : line) {
            if (c == '"')
                inString = !inString;
            else if (!inString)
                Check(c != '{' && c != '}', "a brace left");
        }
        const bool file = line.startsWith("FILE ") || line.startsWith("AUDIOFILE ") || line.startsWith("DATAFILE ");
        if (file && line.contains('"'))
            Check(line.contains(" \"/"), "a data file not named by absolute path");
    }
    for (const QString& f : toc.FilePaths())
        Check(QFile::exists(f), "a data file that is not there");
    TTocSheet again;
    Check(again.Read(plain, sheet), "its own output refused");
    Check(again.Plain() == plain && again.Tracks() == toc.Tracks(), "normalising twice changed it");
    return 0;
}
