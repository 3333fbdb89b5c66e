// The exported chunked array: sizes, chunk boundaries and index checks. The chunk sort is
// exercised by the time order of the song list (query_test), the paged file array by saving
// and loading databases with many strings (below and musicfile_test).
#include "librarytest.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using namespace libtest;

namespace {

TEST(BigArray, SizesAndChunkBoundaries)
{
    struct Case {
        int32_t requested;
        int32_t lastValidIndex;
    };
    for (const Case c : { Case { 0, 0 }, Case { 1, 0 }, Case { 1023, 1022 }, Case { 1024, 1023 },
             Case { 1025, 1024 }, Case { 2048, 2047 }, Case { 5000, 4999 } }) {
        BigArray* list = BIGARRAYALLOC(c.requested);
        ASSERT_NE(list, nullptr) << c.requested;
        // Zeroed, and readable up to the last item.
        EXPECT_EQ(BAGET(list, 0), 0u);
        EXPECT_EQ(BAGET(list, c.lastValidIndex), 0u);
        EXPECT_CONTRACT_VIOLATION(BAGET(list, c.lastValidIndex + 1), "index < ba->itemCnt", "BIGARRAY");
        BIGARRAYFREE(list);
    }
}

TEST(BigArray, NegativeIndexIsAContractViolation)
{
    BigArray* list = BIGARRAYALLOC(10);
    EXPECT_CONTRACT_VIOLATION(BAGET(list, -1), "index >= 0", "BIGARRAY");
    EXPECT_CONTRACT_VIOLATION(BAGET(nullptr, 0), "ba", "BIGARRAY");
    BIGARRAYFREE(list);
}

TEST(BigArray, UnrepresentableSizesGiveNull)
{
    EXPECT_EQ(BIGARRAYALLOC(-1), nullptr);
    EXPECT_EQ(BIGARRAYALLOC(INT32_MAX), nullptr);
    BIGARRAYFREE(nullptr);
}

TEST(BigArray, QueriesFillItemsAcrossChunks)
{
    CLEANUPDB();
    for (int i = 0; i < 1500; ++i) {
        char title[16];
        std::snprintf(title, sizeof title, "%05d", i);
        ADDALBUM(title, nullptr, nullptr, 0, 0, 0);
    }
    BigArray* list = BIGARRAYALLOC(GETALBUMCOUNT());
    ASSERT_EQ(GETALLALBUMS(list), 1500);
    char buf[16];
    for (int32_t i : { 0, 1023, 1024, 1499 }) {
        GETALBUMTITLE(BAGET(list, i), buf, sizeof buf);
        char expected[16];
        std::snprintf(expected, sizeof expected, "%05d", i);
        EXPECT_STREQ(buf, expected);
    }
    BIGARRAYFREE(list);
    CLEANUPDB();
}

TEST(PagedFileArray, ManyStringsSurviveASaveAndLoad)
{
    // More than a window of string registrations, read back through a fresh load.
    const char* tmp = std::getenv("TMPDIR");
    std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/pagedXXXXXX";
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    CLEANUPDB();
    for (int a = 0; a < 30; ++a) {
        std::vector<SongSpec> songs;
        for (int s = 0; s < 100; ++s) {
            songs.push_back({ "song " + std::to_string(a * 100 + s), "artist " + std::to_string(s), 1,
                static_cast<int16_t>(s + 1) });
        }
        AddAlbumWithSongs("album " + std::to_string(a), songs);
    }
    const std::vector<std::string> before = SongTitles();
    const std::vector<std::string> albumsBefore = AlbumTitles();
    SETFILENAME((dir + "/big.mus").c_str());
    ASSERT_EQ(SAVEDB(), 1) << GETERRORTEXT();
    CLEANUPDB();
    ASSERT_EQ(LOADDB((dir + "/big.mus").c_str()), 1) << GETERRORTEXT();
    EXPECT_EQ(SongTitles(), before);
    EXPECT_EQ(AlbumTitles(), albumsBefore);
    EXPECT_EQ(GETARTISTCOUNT(), 100);
    CLEANUPDB();
    std::filesystem::remove_all(dir);
}

} // namespace
