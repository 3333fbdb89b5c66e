// SPDX-License-Identifier: GPL-3.0-or-later
// Builds a music file from a readable catalogue (demo.txt) through the library's own
// building operations, so the demo file is exactly what the program would have saved.
//
//   makedemo demo.txt demo.mus           writes demo.mus
//   makedemo --check demo.txt demo.mus   builds into a temporary file and fails unless
//                                        it equals demo.mus byte for byte
//
// The file is always built in the C.UTF-8 collation, so it is the same whatever locale
// makedemo runs in; the library sorts it into the user's collation when it is opened.
#include "korvlib.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
// Time is in seconds, 1 to 32767, as ParseTime leaves it. An empty Artist means the song has none
// of its own, and Build then uses the album's.
struct TSong {
    std::string Title;
    int Time = 0;
    std::string Artist;
};

// Media and Genre are item positions counted from 1, with 0 for a line that was left out. Genre
// counts in the catalogue's ChoiceItems. Line is where the album began, so the check at the end of
// Read can still point to it.
struct TAlbum {
    std::string Title;
    std::string Artist;
    int Media = 0;
    int Genre = 0;
    std::string Year;
    std::vector<TSong> Songs;
    int Line = 0;
};

// An empty ChoiceName or TextName means the catalogue defines no such field. Both names also serve
// as line keys while reading, so a field has to be defined before an album can use it.
struct TCatalogue {
    std::string ChoiceName;
    std::vector<std::string> ChoiceItems;
    std::string TextName;
    std::vector<TAlbum> Albums;
};

// Ends the process, so callers need no error path and code after a failed check can rely on it.
// Read does all its work before main makes the temporary directory, so an exit here leaves nothing
// behind on disk.
[[noreturn]] void Fail(const std::string& file, int line, const std::string& what)
{
    std::cerr << file << ":" << line << ": " << what << "\n";
    std::exit(1);
}

std::string Trim(const std::string& s)
{
    // With \r in the set, a catalogue with CRLF line ends reads the same as one with LF.
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return std::string();
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Empty pieces between separators are kept, but nothing follows a last separator: "a||b" gives
// three parts, "a|b|" gives two, and an empty string gives none.
std::vector<std::string> Split(const std::string& s, char sep)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep))
        parts.push_back(Trim(part));
    return parts;
}

// The library keeps Windows-1252 bytes; the catalogue is UTF-8.
std::string ToWin1252(const std::string& utf8, const std::string& file, int line)
{
    // The entry at index k is the Unicode value of byte 0x80 + k; 0 marks a byte without a
    // character.
    static const char16_t high[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                      0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        unsigned code = 0;
        int extra = 0;
        if (c < 0x80) {
            code = c;
        } else if ((c & 0xE0) == 0xC0) {
            // The lead byte gives the top bits and each following byte adds six. For C3 A9, 0xC3 &
            // 0x1F is 3, and (3 << 6) | 0x29 is 0xE9, which goes out as a single byte.
            code = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            code = c & 0x0F;
            extra = 2;
        } else {
            // Reached by lead bytes of four-byte sequences, whose characters lie beyond everything
            // in the table, and by a continuation byte with no lead before it.
            Fail(file, line, "text is not UTF-8 that Windows-1252 can hold");
        }
        for (int k = 1; k <= extra; ++k) {
            // The bounds test comes first, so a sequence cut off at the end of the line is
            // reported without reading past the text.
            if (i + k >= utf8.size() || (static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80)
                Fail(file, line, "broken UTF-8");
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        i += extra + 1;
        // These codes have the same value in both encodings. 0x80 to 0x9F do not and fall through
        // to the table, where no entry matches them.
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            out += static_cast<char>(code);
            continue;
        }
        bool found = false;
        for (int k = 0; k < 32; ++k) {
            if (high[k] != 0 && high[k] == code) {
                // The position in the table gives the byte: 0x2019 stands at index 18, so it
                // becomes 0x80 + 18 = 0x92.
                out += static_cast<char>(0x80 + k);
                found = true;
            }
        }
        if (!found)
            Fail(file, line, "a character that Windows-1252 cannot hold");
    }
    return out;
}

int ParseTime(const std::string& text, const std::string& file, int line)
{
    const auto colon = text.find(':');
    // Exactly two characters must follow the colon: in "3:45" the colon is at 1 and 4 - 1 is 3.
    // The minutes may have more than two digits.
    if (colon == std::string::npos || colon == 0 || text.size() - colon != 3)
        Fail(file, line, "time must be m:ss");
    int minutes = 0;
    for (size_t i = 0; i < colon; ++i) {
        if (text[i] < '0' || text[i] > '9')
            Fail(file, line, "time must be m:ss");
        minutes = minutes * 10 + (text[i] - '0');
    }
    const char s1 = text[colon + 1], s2 = text[colon + 2];
    if (s1 < '0' || s1 > '5' || s2 < '0' || s2 > '9')
        Fail(file, line, "seconds must be 00 to 59");
    // "3:45" gives 3 * 60 + 4 * 10 + 5 = 225.
    const int seconds = minutes * 60 + (s1 - '0') * 10 + (s2 - '0');
    // Build passes the time on as int16_t, so 546:07, which is 32767 seconds, is the longest that
    // fits. 0:00 is refused.
    if (seconds <= 0 || seconds > 32767)
        Fail(file, line, "time out of range");
    return seconds;
}

// Runs on text already converted to Windows-1252, so a byte is a character and an accented letter
// counts once.
void CheckLength(const std::string& text, size_t max, const std::string& file, int line)
{
    if (text.empty() || text.size() > max)
        Fail(file, line, "\"" + text + "\" must have 1 to " + std::to_string(max) + " characters");
}

// Works line by line with the latest album as the current one: artist, media, field values and
// songs go to the back of Albums. A repeated key overwrites the earlier value.
TCatalogue Read(const std::string& file)
{
    std::ifstream in(file);
    if (!in)
        Fail(file, 0, "cannot open");
    // The order matters, since the position plus 1 is what goes into the music file. It has to
    // match the library's own media list.
    static const char* const media[] = {"CD", "LP", "Cassette", "DAT", "45", "3\" CD"};
    TCatalogue cat;
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        const std::string text = Trim(raw);
        // Comment lines are skipped before the conversion, so they may hold characters that
        // Windows-1252 lacks.
        if (text.empty() || text[0] == '#')
            continue;
        const std::string s = ToWin1252(text, file, line);
        const auto colon = s.find(':');
        // Only the first colon splits the line, so an album title may contain colons. A line
        // without one gets an empty key and, unless it is a song, ends at the last branch as
        // unreadable.
        const std::string key = colon == std::string::npos ? std::string() : s.substr(0, colon);
        const std::string value = colon == std::string::npos ? std::string() : Trim(s.substr(colon + 1));
        // Songs are recognised before any key, because the colon in their time would otherwise
        // split them: "1. Intro | 3:45" would get the key "1. Intro | 3". With no bar, find
        // returns the largest value, so the line still counts as a song and gets the message about
        // the song format.
        if (!s.empty() && s[0] >= '0' && s[0] <= '9' && s.find(". ") != std::string::npos
            && s.find(". ") < s.find('|')) {
            if (cat.Albums.empty())
                Fail(file, line, "song before the first album");
            TAlbum& album = cat.Albums.back();
            const int track = std::atoi(s.c_str());
            // Gaps and repeats are refused because Build does not pass these numbers on: it counts
            // the tracks again from 1.
            if (track != static_cast<int>(album.Songs.size()) + 1)
                Fail(file, line, "tracks must count up from 1");
            if (track > 100)
                Fail(file, line, "at most 100 songs an album");
            const auto parts = Split(s.substr(s.find(". ") + 2), '|');
            if (parts.size() < 2 || parts.size() > 3)
                Fail(file, line, "a song is: N. title | m:ss [| artist]");
            TSong song;
            song.Title = parts[0];
            CheckLength(song.Title, 49, file, line);
            song.Time = ParseTime(parts[1], file, line);
            if (parts.size() == 3) {
                song.Artist = parts[2];
                CheckLength(song.Artist, 49, file, line);
            }
            album.Songs.push_back(song);
        } else if (key == "field") {
            if (value.rfind("choice ", 0) == 0) {
                const auto eq = value.find('=');
                if (eq == std::string::npos)
                    Fail(file, line, "a choice field is: field: choice Name = item, item");
                // 7 is the length of "choice ". In "choice Genre = Rock, Jazz" the equals sign is
                // at 13, so six characters, "Genre ", are taken and trimmed.
                cat.ChoiceName = Trim(value.substr(7, eq - 7));
                CheckLength(cat.ChoiceName, 20, file, line);
                cat.ChoiceItems = Split(value.substr(eq + 1), ',');
                if (cat.ChoiceItems.empty() || cat.ChoiceItems.size() > 10)
                    Fail(file, line, "a choice field has 1 to 10 items");
                // This also catches an empty item between two commas, which Split keeps.
                for (const auto& item : cat.ChoiceItems)
                    CheckLength(item, 14, file, line);
            } else if (value.rfind("text ", 0) == 0) {
                cat.TextName = Trim(value.substr(5));
                CheckLength(cat.TextName, 20, file, line);
            } else {
                Fail(file, line, "field: choice ... or field: text ...");
            }
        } else if (key == "album") {
            TAlbum album;
            album.Title = value;
            album.Line = line;
            CheckLength(album.Title, 49, file, line);
            // The album is stored with only its title; the lines that follow fill it in through
            // back().
            cat.Albums.push_back(album);
        } else if (!cat.Albums.empty() && key == "artist") {
            cat.Albums.back().Artist = value;
            CheckLength(value, 49, file, line);
        } else if (!cat.Albums.empty() && key == "media") {
            int found = 0;
            for (int i = 0; i < 6; ++i) {
                if (value == media[i])
                    found = i + 1;
            }
            // 0 can mean "not found" because positions count from 1: "LP" gives 2.
            if (!found)
                Fail(file, line, "unknown media \"" + value + "\"");
            cat.Albums.back().Media = found;
        } else if (!cat.Albums.empty() && !cat.ChoiceName.empty() && key == cat.ChoiceName) {
            int found = 0;
            for (size_t i = 0; i < cat.ChoiceItems.size(); ++i) {
                if (value == cat.ChoiceItems[i])
                    found = static_cast<int>(i) + 1;
            }
            if (!found)
                Fail(file, line, "\"" + value + "\" is not an item of " + cat.ChoiceName);
            cat.Albums.back().Genre = found;
        } else if (!cat.Albums.empty() && !cat.TextName.empty() && key == cat.TextName) {
            CheckLength(value, 25, file, line);
            cat.Albums.back().Year = value;
        } else {
            Fail(file, line, "cannot read this line");
        }
    }
    // Checked only after the last line, since the artist line may come before or after the songs.
    for (const TAlbum& album : cat.Albums) {
        if (album.Artist.empty() || album.Songs.empty())
            Fail(file, album.Line, "an album needs an artist and at least one song");
    }
    return cat;
}

bool Build(const TCatalogue& cat, const std::string& out)
{
    DBINIT();
    if (!cat.ChoiceName.empty()) {
        // The items go in before the name and count. Setting those runs the library's field
        // clean-up, which drops a choice field whose first item is still empty.
        for (size_t i = 0; i < cat.ChoiceItems.size(); ++i)
            SETUSERCHOICEFIELDITEM(1, static_cast<int16_t>(i), cat.ChoiceItems[i].c_str());
        SETUSERCHOICEFIELDINFO(1, cat.ChoiceName.c_str(), static_cast<int16_t>(cat.ChoiceItems.size()));
    }
    if (!cat.TextName.empty())
        SETUSERTEXTFIELDINFO(1, cat.TextName.c_str(), 1);
    for (const TAlbum& a : cat.Albums) {
        const HALBUM album = ADDALBUM(a.Title.c_str(), a.Year.c_str(), "", static_cast<int16_t>(a.Media),
                                      static_cast<int16_t>(a.Genre), 0);
        if (!album) {
            std::cerr << "the library refused the album " << a.Title << ": " << GETERRORTEXT() << "\n";
            return false;
        }
        BEGINADDSONG();
        int16_t track = 0;
        for (const TSong& s : a.Songs) {
            const HARTIST artist = ADDARTIST((s.Artist.empty() ? a.Artist : s.Artist).c_str());
            // A missing artist stops the test before ADDSONG is called. track is raised before
            // use, so each album's songs are numbered from 1.
            if (!artist || !ADDSONG(s.Title.c_str(), static_cast<int16_t>(s.Time), artist, album, ++track)) {
                std::cerr << "the library refused a song of " << a.Title << ": " << GETERRORTEXT() << "\n";
                return false;
            }
        }
        FINISHADDSONG();
    }
    RESEQUENCEARTISTS();
    RESEQUENCEALBUMS();
    RESEQUENCESONGS();
    // SAVEDB takes no path, so the name must be set before it.
    SETFILENAME(out.c_str());
    if (!SAVEDB()) {
        std::cerr << "cannot save " << out << ": " << GETERRORTEXT() << "\n";
        return false;
    }
    CLEANUPDB();
    return true;
}

// A file that cannot be opened gives an empty string, so with --check a missing music file counts
// as different from the one just built.
std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

int main(int argc, char** argv)
{
    // Before the library's first call, which reads the collation once.
    setenv("LC_ALL", "C.UTF-8", 1);
    // argv[1] is read only when there are four arguments. Any other set of four falls through to
    // the usage message and exit code 2; failures give 1.
    const bool check = argc == 4 && std::string(argv[1]) == "--check";
    if (argc != 3 && !check) {
        std::cerr << "usage: makedemo [--check] catalogue.txt music.mus\n";
        return 2;
    }
    const std::string source = argv[check ? 2 : 1];
    const std::string target = argv[check ? 3 : 2];
    const TCatalogue cat = Read(source);
    if (!check) {
        if (!Build(cat, target))
            return 1;
        size_t songs = 0;
        for (const TAlbum& a : cat.Albums)
            songs += a.Songs.size();
        std::cout << target << ": " << cat.Albums.size() << " albums, " << songs << " songs\n";
        return 0;
    }
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char dir[] = "/tmp/makedemoXXXXXX";
    if (!mkdtemp(dir)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string built = std::string(dir) + "/demo.mus";
    const bool ok = Build(cat, built);
    // The result is kept in a variable so that the temporary file can be removed before anything
    // is reported. A failed build is never compared.
    const bool same = ok && Contents(built) == Contents(target);
    // The file goes first, because rmdir removes only an empty directory.
    std::remove(built.c_str());
    rmdir(dir);
    if (!same)
        std::cerr << target << " is not what " << source << " gives; run the demo_mus target\n";
    return same ? 0 : 1;
}
