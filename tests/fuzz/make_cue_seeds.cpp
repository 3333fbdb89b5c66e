// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the seed corpora of the cue sheet and .toc targets: the shapes of sheet that rippers
// and players write, each in a file of its own, naming the data files the targets lay out
// (a.bin, m.bin, b.wav).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Binary mode keeps the CR LF and zero bytes exactly as given, and streaming a std::string writes
// its full length, so UTF-16 text isn't cut at its first zero. A file of the same name is
// replaced.
void Put(const std::string& dir, const std::string& name, const std::string& bytes)
{
    std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
}

// Widens each byte to a two-byte unit with a zero high byte, so the input must be pure ASCII: 'R'
// (0x52) becomes 52 00 in little endian and 00 52 in big endian. The byte order mark comes first.
std::string Utf16(const std::string& ascii, bool bigEndian)
{
    std::string out = bigEndian ? std::string("\xFE\xFF") : std::string("\xFF\xFE");
    for (char c : ascii) {
        if (bigEndian)
            out += '\0';
        out += c;
        if (!bigEndian)
            out += '\0';
    }
    return out;
}

// Builds a sheet of n tracks starting step frames apart, at 75 frames a second and 4500 a minute.
// Tracks(99, 2) puts its last track at frame 196, written as 00:02:46.
std::string Tracks(int n, int step)
{
    std::string s = "FILE \"a.bin\" BINARY\n";
    char line[64];
    for (int i = 0; i < n; ++i) {
        const int at = i * step;
        std::snprintf(line, sizeof line, "  TRACK %02d AUDIO\n    INDEX 01 %02d:%02d:%02d\n", i + 1, at / 4500,
                      at / 75 % 60, at % 75);
        s += line;
    }
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_cue_seeds <cue folder> <toc folder>\n");
        return 2;
    }
    const std::string cue = argv[1];
    const std::string toc = argv[2];
    // Put opens files but makes no folders, so both must exist first; a folder that is already
    // there is fine, and a failure throws.
    std::filesystem::create_directories(cue);
    std::filesystem::create_directories(toc);

    // Reused for both UTF-16 seeds, so it must stay ASCII. Track 2 has a 10-frame gap, from INDEX
    // 00 at frame 20 to INDEX 01 at frame 30.
    const std::string one = "REM GENRE Rock\nREM DATE 1999\nPERFORMER \"The Band\"\nTITLE \"An Album\"\n"
                            "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    TITLE \"First\"\n    INDEX 01 00:00:00\n"
                            "  TRACK 02 AUDIO\n    TITLE \"Second\"\n    PERFORMER \"A Guest\"\n"
                            "    INDEX 00 00:00:20\n    INDEX 01 00:00:30\n";
    Put(cue, "one-bin.cue", one);
    // The literal is split after the byte order mark because the F of FILE is a hex digit and
    // would otherwise be read as part of the \xBF escape.
    Put(cue, "crlf-bom.cue", "\xEF\xBB\xBF" "FILE \"A.BIN\" BINARY\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n");
    Put(cue, "utf16le.cue", Utf16(one, false));
    Put(cue, "utf16be.cue", Utf16(one, true));
    Put(cue, "files.cue", "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                          "FILE \"b.wav\" WAVE\n  TRACK 02 AUDIO\n    INDEX 00 00:00:00\n    INDEX 01 00:00:10\n"
                          "FILE \"m.bin\" MOTOROLA\n  TRACK 03 AUDIO\n    PREGAP 00:02:00\n    INDEX 01 00:00:00\n"
                          "    POSTGAP 00:01:00\n");
    // The FILE line falls between the two indexes of track 2: its gap starts in a.bin and its
    // music in b.wav.
    Put(cue, "gap-before-file.cue", "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                                    "  TRACK 02 AUDIO\n    INDEX 00 00:00:30\nFILE \"b.wav\" WAVE\n"
                                    "    INDEX 01 00:00:00\n");
    Put(cue, "same-file-twice.cue", "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                                    "FILE \"a.bin\" BINARY\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n");
    // A backslash before a quote appears in both roles: inside the text in the album title, and as
    // the last character before the closing quote in the track title.
    Put(cue, "windows-path.cue", "TITLE \"12\\\" Singles\"\nFILE \"C:\\Rips\\Album\\A.bin\" BINARY\n"
                                 "  TRACK 01 AUDIO\n    TITLE \"Back\\\"\n    INDEX 01 00:00:00\n");
    // An unquoted file name, lower-case keywords and one-digit numbers.
    Put(cue, "flags-isrc.cue", "CATALOG 1234567890123\nFILE a.bin BINARY\n  TRACK 1 audio\n    FLAGS DCP PRE\n"
                               "    ISRC ABCDE1234567\n    SONGWRITER \"Someone\"\n    index 1 0:00:00\n");
    Put(cue, "99-tracks.cue", Tracks(99, 2));
    Put(cue, "20-tracks.cue", Tracks(20, 1));
    Put(cue, "data-track.cue", "FILE \"a.bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n"
                               "  TRACK 02 AUDIO\n    INDEX 01 00:00:20\n");

    Put(toc, "one-line-cd-text.toc", "CD_DA\nCD_TEXT { LANGUAGE_MAP { 0 : EN } LANGUAGE 0 { TITLE \"Album\" } }\n"
                                     "TRACK AUDIO\nFILE \"a.bin\" 00:00:00 00:00:05\n"
                                     "TRACK AUDIO\nFILE \"a.bin\" 00:00:05 00:00:05\n");
    // The doubled backslash puts the octal escape \351 into the file as four characters, not as
    // one byte.
    Put(toc, "cdrdao-cd-text.toc",
        "CD_DA\n\nCD_TEXT {\n  LANGUAGE_MAP {\n    0 : EN\n  }\n\n  LANGUAGE 0 {\n"
        "    TITLE \"The Album \\351t\\351\"\n    PERFORMER \"The \\\"Band\\\"\"\n    DISC_ID \"\"\n"
        "    SIZE_INFO { 0, 0, 2, 0, 5, 0, 0, 0, 0, 0, 0, 0, 3, 3, 0, 0,\n"
        "                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0,\n                0, 0, 0, 0}\n  }\n}\n\n"
        "// Track 1\nTRACK AUDIO\nNO COPY\nNO PRE_EMPHASIS\nTWO_CHANNEL_AUDIO\nCD_TEXT {\n  LANGUAGE 0 {\n"
        "    TITLE \"One\"\n    PERFORMER \"The Band\"\n  }\n}\nFILE \"a.bin\" 0 00:00:05\n\n"
        "// Track 2\nTRACK AUDIO\nCD_TEXT {\n  LANGUAGE 0 {\n    TITLE \"Two\"\n  }\n}\n"
        "FILE \"b.wav\" 0 00:00:05\nSTART 00:00:02\n");
    // The # marks an offset in bytes: 58800 is 25 sectors of 2352.
    Put(toc, "datafile.toc", "CD_DA\nTRACK AUDIO\nDATAFILE \"a.bin\" 00:00:05 // the first\nTRACK AUDIO\n"
                             "DATAFILE \"a.bin\" #58800 00:00:05\n");
    Put(toc, "brace-next-line.toc", "CD_DA\nCD_TEXT\n{\n  LANGUAGE 0\n  {\n    TITLE \"Album\"\n  }\n}\n"
                                    "TRACK AUDIO\nAUDIOFILE \"a.bin\" 0\n");
    return 0;
}
