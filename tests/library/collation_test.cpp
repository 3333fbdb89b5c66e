// SPDX-License-Identifier: GPL-3.0-or-later
// Orders follow the user's collation (LC_COLLATE of the environment), case-insensitively.
// Each case runs in a fresh process, because the library reads the locale once.
#include "librarytest.h"
#include "locales.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace libtest;
using Strings = std::vector<std::string>;

namespace {

// Adds the names as artists in a fresh process under the given LC_ALL and exits 0 when the
// artist list comes out as expected.
void ExpectArtistOrder(const char* locale, const Strings& added, const Strings& expected)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("LC_ALL", locale, 1);
    EXPECT_EXIT(
        {
            CLEANUPDB();
            for (const std::string& name : added)
                ADDARTIST(name.c_str());
            const Strings got = ArtistNames();
            for (const std::string& name : got)
                fprintf(stderr, "[%s]", name.c_str());
            std::exit(got == expected ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << locale;
}

TEST(Collation, CodepointOrderUnderCUtf8)
{
    // Characters of one, two and three UTF-8 bytes (e, \xE9 U+00E9, \x8C U+0152 folded to
    // U+0153, \x80 U+20AC, \x99 U+2122): their code points decide, however they are stored.
    ExpectArtistOrder("C.UTF-8", { "\x99", "Zebra", "\x80uro", "\xE9lan", "\x8Cuvre", "Eagle", "apple" },
        { "apple", "Eagle", "Zebra", "\xE9lan", "\x8Cuvre", "\x80uro", "\x99" });
}

TEST(Collation, UserLocaleOrdersAccentsWithTheirLetters)
{
    if (!ProvideEnglishLocale())
        GTEST_SKIP() << "en_US.UTF-8 cannot be provided on this machine";
    ExpectArtistOrder("en_US.UTF-8", { "Zebra", "\xE9lan", "Eagle", "apple", "\xC9LAN" },
        { "apple", "Eagle", "\xC9LAN", "Zebra" });
}

} // namespace
