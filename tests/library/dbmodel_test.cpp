// SPDX-License-Identifier: GPL-3.0-or-later
// Random building sequences checked against a literal model of the list walks: every
// insertion walks its list from the head (or, for a finished batch, from the place of the
// previous song), so the library's indexed lists must give the same orders, spellings and
// tie-breaks.
#include "librarytest.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <list>
#include <random>
#include <string>
#include <vector>

using namespace libtest;

namespace {

// Drives the library through seeded random steps and applies each step to plain std::list copies
// as well. The building methods of Model call the export, keep the handle it returns and repeat
// the change on their own lists; Check then reads the library's lists back and compares them. The
// copies match only while every change goes through Model, starting from an empty database. The
// locale is pinned because Compare knows nothing but codepoint order.
const int kPinnedLocale = (setenv("LC_ALL", "C.UTF-8", 1), 0);

// Case-insensitive order of ASCII texts under C.UTF-8.
int Compare(const std::string& a, const std::string& b)
{
    // Folding goes to lower case, which matters for brackets: '[' and ']' sort before 'a' but
    // would sort after 'A'. The casts to unsigned char are needed because std::tolower is
    // undefined for negative values.
    std::string x = a, y = b;
    for (char& c : x)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : y)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return x.compare(y);
}

// Links to artist and album are kept as handles, so an entry stays meaningful when the other lists
// change.
struct MSong {
    HSONG handle;
    std::string title;
    HARTIST artist;
    HALBUM album;
};
struct MArtist {
    HARTIST handle;
    std::string name;
};
struct MAlbum {
    HALBUM handle;
    std::string title;
};

// Mirrors the artist, album and song lists in their expected order. Calling a building export
// directly would leave the mirror behind and make the next Check fail.
class Model {
public:
    HARTIST AddArtist(const std::string& name)
    {
        const HARTIST h = ADDARTIST(name.c_str());
        auto it = artists.begin();
        while (it != artists.end() && Compare(it->name, name) < 0)
            ++it;
        // The walk stops at the first name that is not less, so an equal one can only be here.
        // Respelling it changes nothing but case, so its place in the order stays right.
        if (it != artists.end() && Compare(it->name, name) == 0) {
            it->name = name;
            EXPECT_EQ(h, it->handle);
            return it->handle;
        }
        artists.insert(it, { h, name });
        return h;
    }
    HALBUM AddAlbum(const std::string& title)
    {
        const HALBUM h = ADDALBUM(title.c_str(), nullptr, nullptr, 0, 0, 0);
        // "[]" counts as bracketed, but a lone "[" does not, because its last character is not
        // ']'. Such a title takes the ordinary walk.
        const bool bracketed = !title.empty() && title.front() == '[' && title.back() == ']';
        auto it = albums.begin();
        if (!albums.empty() && bracketed)
            it = albums.end();
        else
            while (it != albums.end() && Compare(it->title, title) < 0)
                ++it;
        albums.insert(it, { h, title });
        return h;
    }
    void AddBatch(HALBUM album, const std::vector<std::pair<std::string, std::string>>& batch)
    {
        BEGINADDSONG();
        std::list<MSong> pending;
        for (size_t i = 0; i < batch.size(); ++i) {
            // Artists are added while the batch is open, one before each song, so the library sees
            // the two kinds of call interleaved.
            const HARTIST artist = AddArtist(batch[i].second);
            const HSONG h = ADDSONG(batch[i].first.c_str(), 1, artist, album, static_cast<int16_t>(i + 1));
            auto it = pending.begin();
            while (it != pending.end() && Compare(it->title, batch[i].first) < 0)
                ++it;
            pending.insert(it, { h, batch[i].first, artist, album });
        }
        FINISHADDSONG();
        RESEQUENCESONGS();
        auto cursor = this->songs.begin();
        // Equal titles are reversed twice and so end in the order of adding. Adding "a" then "A"
        // makes pending { "A", "a" }; "A" is inserted first, and "a" starts its walk at "A", finds
        // it not less and goes before it. Starting at the previous song skips nothing, since
        // pending is sorted.
        for (const MSong& s : pending) {
            auto it = cursor;
            while (it != this->songs.end() && Compare(it->title, s.title) < 0)
                ++it;
            cursor = this->songs.insert(it, s);
        }
    }
    void DeleteAlbum(HALBUM album)
    {
        DELETEALBUM(album);
        std::vector<HARTIST> touched;
        for (auto it = songs.begin(); it != songs.end();) {
            if (it->album == album) {
                touched.push_back(it->artist);
                it = songs.erase(it);
            } else {
                ++it;
            }
        }
        albums.remove_if([album](const MAlbum& a) { return a.handle == album; });
        // Only artists who lost a song in this deletion may go. One added without songs has none
        // either, but must stay, so checking for remaining songs alone would remove too much.
        artists.remove_if([&](const MArtist& a) {
            return std::find(touched.begin(), touched.end(), a.handle) != touched.end()
                && std::none_of(
                    songs.begin(), songs.end(), [&](const MSong& s) { return s.artist == a.handle; });
        });
    }

    // A failed ASSERT leaves only this method, so the caller has to ask HasFatalFailure before it
    // goes on.
    void Check(const std::string& where) const
    {
        Handles artistHandles, albumHandles, songHandles;
        std::vector<std::string> names;
        for (const MArtist& a : artists) {
            artistHandles.push_back(a.handle);
            names.push_back(a.name);
        }
        for (const MAlbum& a : albums)
            albumHandles.push_back(a.handle);
        for (const MSong& s : songs)
            songHandles.push_back(s.handle);
        ASSERT_EQ(AllArtists(), artistHandles) << where;
        ASSERT_EQ(ArtistNames(), names) << where;
        ASSERT_EQ(AllAlbums(), albumHandles) << where;
        ASSERT_EQ(AllSongs(), songHandles) << where;
        // Song order and album order as the by-artist queries use them.
        for (const MArtist& a : artists) {
            Handles bySong, byAlbum;
            for (const MSong& s : songs)
                if (s.artist == a.handle)
                    bySong.push_back(s.handle);
            // Walking the albums rather than the songs yields each album once and in album list
            // order, however many songs the artist has on it.
            for (const MAlbum& al : albums)
                if (std::any_of(songs.begin(), songs.end(),
                        [&](const MSong& s) { return s.artist == a.handle && s.album == al.handle; }))
                    byAlbum.push_back(al.handle);
            if (bySong.empty())
                continue; // the by-artist queries require songs
            ASSERT_EQ(SongsByArtist(a.handle), bySong) << where;
            ASSERT_EQ(AlbumsByArtist(a.handle), byAlbum) << where;
        }
    }

    std::list<MArtist> artists;
    std::list<MAlbum> albums;
    std::list<MSong> songs;
    using Handles = std::vector<uint32_t>;
};

class DbModelTest : public LibraryTest, public ::testing::WithParamInterface<unsigned> { };

TEST_P(DbModelTest, RandomBuildingMatchesTheListWalks)
{
    // The output of std::mt19937 for a given seed is fixed by the standard, so a failing seed and
    // step can be repeated on any machine.
    std::mt19937 rng(GetParam());
    // Short texts over few letters make many ties, case variants and bracketed titles.
    const auto text = [&rng](const char* alphabet) {
        std::string s;
        const size_t n = 1 + rng() % 3;
        const std::string letters = alphabet;
        for (size_t i = 0; i < n; ++i)
            s += letters[rng() % letters.size()];
        return s;
    };
    Model model;
    // All albums, and those without songs yet (a batch needs new track numbers).
    std::vector<HALBUM> albums, fresh;
    // The vectors hold each handle once, so this takes out a single album and does nothing when it
    // is absent.
    const auto forget
        = [](std::vector<HALBUM>& v, HALBUM a) { v.erase(std::remove(v.begin(), v.end(), a), v.end()); };
    for (int step = 0; step < 300; ++step) {
        const unsigned op = rng() % 10;
        if (op < 2) {
            model.AddArtist(text("aAbBc"));
        } else if (op < 4) {
            albums.push_back(model.AddAlbum(text("aAb[]")));
            fresh.push_back(albums.back());
        } else if (op < 8 && !fresh.empty()) {
            std::vector<std::pair<std::string, std::string>> songs;
            // Zero is possible, so empty batches are begun and finished too. The braces below
            // evaluate the title before the artist, which keeps the random sequence defined.
            const size_t n = rng() % 6;
            for (size_t i = 0; i < n; ++i)
                songs.push_back({ text("aAbB"), text("aAbBc") });
            const HALBUM album = fresh[rng() % fresh.size()];
            model.AddBatch(album, songs);
            forget(fresh, album);
        } else if (op >= 8 && !albums.empty() && rng() % 2 == 0) {
            const HALBUM album = albums[rng() % albums.size()];
            model.DeleteAlbum(album);
            // The handle must leave both lists, or a later step could pass a freed album to
            // ADDSONG or DELETEALBUM.
            forget(albums, album);
            forget(fresh, album);
        }
        model.Check("seed " + std::to_string(GetParam()) + " step " + std::to_string(step));
        if (HasFatalFailure())
            return;
    }
}

// The end of Range is exclusive, so the seeds are 1 to 8, each running up to 300 steps.
INSTANTIATE_TEST_SUITE_P(Seeds, DbModelTest, ::testing::Range(1u, 9u));

} // namespace
