// SPDX-License-Identifier: GPL-3.0-or-later
// The chunked arrays: the exported BigArray's sizes, chunk boundaries and index checks, and
// the internal paged file array against a plain array. The chunk sort is exercised by the
// time order of the song list (query_test); saves and loads with many strings go through the
// paged file array as well (below and musicfile_test).
#include "librarytest.h"

// The paged file array is internal to the library: its source is built into this test, with
// the library's contract exit standing in below.
#include "../../library/pagedfilearray.cpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace korv {

[[noreturn]] void AssertFailed(const char* condition, const char* module, int line) noexcept
{
    std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\nAbnormal program termination\n", condition,
        module, line);
    std::_Exit(3);
}

} // namespace korv

// What the paged file array asks of its file, counted while a test arms it; the calls pass
// straight to the system.
namespace {

struct FileCalls {
    bool armed = false;
    int reads = 0;
    int writes = 0;
    int truncates = 0;
    bool failWrites = false; // as a full disk would
};
FileCalls& fileCalls()
{
    static FileCalls calls;
    return calls;
}

} // namespace

extern "C" ssize_t pread(int fd, void* buf, size_t count, off_t offset)
{
    if (fileCalls().armed)
        ++fileCalls().reads;
    return static_cast<ssize_t>(::syscall(SYS_pread64, fd, buf, count, offset));
}

extern "C" ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset)
{
    if (fileCalls().armed) {
        ++fileCalls().writes;
        if (fileCalls().failWrites) {
            errno = ENOSPC;
            return -1;
        }
    }
    return static_cast<ssize_t>(::syscall(SYS_pwrite64, fd, buf, count, offset));
}

extern "C" int ftruncate(int fd, off_t length) noexcept
{
    if (fileCalls().armed)
        ++fileCalls().truncates;
    return static_cast<int>(::syscall(SYS_ftruncate, fd, length));
}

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

// Items of an odd size, so that an offset computed with the wrong size shows.
struct Item {
    uint32_t value;
    uint16_t check;
    uint8_t pad[6];
};
static_assert(sizeof(Item) == 12);

Item MakeItem(uint32_t value)
{
    Item item {};
    item.value = value;
    item.check = static_cast<uint16_t>(value * 40503u >> 7);
    std::memset(item.pad, static_cast<int>(value & 0xFF), sizeof item.pad);
    return item;
}

bool SameItem(const Item& a, const Item& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// A paged file array beside a plain array of what it must hold: every item stored and not
// cut off since, zero everywhere else.
class PagedModel {
public:
    explicit PagedModel(int32_t count)
        : array_(korv::PagedFileArray::Create(count, sizeof(Item)))
        , model_(static_cast<size_t>(std::max(count, 1)))
    {
    }
    bool Created() const { return array_ != nullptr; }
    korv::PagedFileArray& Array() { return *array_; }
    int32_t Count() const { return static_cast<int32_t>(model_.size()); }

    void Set(int32_t index, uint32_t value)
    {
        const Item item = MakeItem(value);
        ASSERT_TRUE(array_->Set(index, &item)) << index;
        model_[static_cast<size_t>(index)] = item;
    }
    // A run through SetRun; values from first on.
    void SetRun(int32_t index, int32_t count, uint32_t first)
    {
        std::vector<Item> items;
        for (int32_t k = 0; k < count; ++k)
            items.push_back(MakeItem(first + static_cast<uint32_t>(k)));
        ASSERT_TRUE(array_->SetRun(index, items.data(), count)) << index << " + " << count;
        std::copy(items.begin(), items.end(), model_.begin() + index);
    }
    void ExpectRun(int32_t index, int32_t count)
    {
        std::vector<Item> got(static_cast<size_t>(count));
        ASSERT_TRUE(array_->GetRun(index, got.data(), count)) << index << " + " << count;
        for (int32_t k = 0; k < count; ++k) {
            const Item& want = model_[static_cast<size_t>(index + k)];
            ASSERT_TRUE(SameItem(got[static_cast<size_t>(k)], want))
                << "item " << index + k << " of a run: " << got[static_cast<size_t>(k)].value << " instead of "
                << want.value;
        }
    }
    void Resize(int32_t count)
    {
        ASSERT_TRUE(array_->Resize(count)) << count;
        model_.resize(static_cast<size_t>(std::max(count, 1)), Item {});
        ASSERT_EQ(array_->ItemCount(), Count());
    }
    void ExpectItem(int32_t index)
    {
        Item got {};
        ASSERT_TRUE(array_->Get(index, &got)) << index;
        const Item& want = model_[static_cast<size_t>(index)];
        EXPECT_TRUE(SameItem(got, want)) << "item " << index << ": " << got.value << " instead of " << want.value;
    }
    // Every item, in an order that moves the window back and forth.
    void ExpectAll(std::mt19937& rng)
    {
        std::vector<int32_t> order(static_cast<size_t>(Count()));
        for (int32_t i = 0; i < Count(); ++i)
            order[static_cast<size_t>(i)] = i;
        std::shuffle(order.begin(), order.end(), rng);
        for (int32_t i : order) {
            ExpectItem(i);
            if (::testing::Test::HasFailure())
                return;
        }
    }

private:
    struct Free {
        void operator()(korv::PagedFileArray* a) const { korv::Free(a); }
    };
    std::unique_ptr<korv::PagedFileArray, Free> array_;
    std::vector<Item> model_;
};

TEST(PagedFileArray, ItemsWrittenInOrderReadBackInReverse)
{
    PagedModel m(3000);
    ASSERT_TRUE(m.Created());
    for (int32_t i = 0; i < 3000; ++i)
        m.Set(i, static_cast<uint32_t>(i + 1));
    for (int32_t i = 2999; i >= 0; --i)
        m.ExpectItem(i);
}

// Each case stores, shrinks and grows across the window's 1024 items and then reads every
// item back: what was cut off, and what was never stored, reads as zero.
TEST(PagedFileArray, GrowingShrinkingAndRegrowingKeepEveryItemOrZero)
{
    enum class Op { Fill, Set, Resize };
    struct Step {
        Op op;
        int32_t a = 0, b = 0; // Fill [a, b) / Set a / Resize to a
    };
    struct Case {
        const char* name;
        int32_t initial;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        { "grown past what was ever stored", 10,
            { { Op::Fill, 0, 10 }, { Op::Resize, 5000 }, { Op::Set, 4321 } } },
        { "shrunk below stored windows and grown again", 4000,
            { { Op::Fill, 0, 4000 }, { Op::Resize, 1500 }, { Op::Resize, 4000 } } },
        { "shrunk inside the changed window", 3000,
            { { Op::Fill, 0, 3000 }, { Op::Set, 2990 }, { Op::Resize, 2500 }, { Op::Resize, 3000 } } },
        { "shrunk below the window's start", 3000,
            { { Op::Fill, 2000, 3000 }, { Op::Resize, 1200 }, { Op::Resize, 3000 } } },
        { "shrunk to nothing", 2500, { { Op::Fill, 0, 2500 }, { Op::Resize, 0 }, { Op::Resize, 2500 } } },
        { "grown by the registration step", 1,
            { { Op::Resize, 512 }, { Op::Fill, 0, 512 }, { Op::Resize, 1024 }, { Op::Fill, 512, 1024 },
                { Op::Resize, 1536 }, { Op::Fill, 1024, 1100 }, { Op::Resize, 3000 } } },
        { "regrown and stored again over cut-off items", 3000,
            { { Op::Fill, 0, 3000 }, { Op::Resize, 100 }, { Op::Resize, 3000 }, { Op::Fill, 1500, 1600 },
                { Op::Set, 50 } } },
        { "stored back to front", 2100, { { Op::Set, 2099 }, { Op::Set, 1025 }, { Op::Set, 0 }, { Op::Set, 1024 } } },
    };
    uint32_t value = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 rng(7);
        PagedModel m(c.initial);
        ASSERT_TRUE(m.Created());
        for (const Step& step : c.steps) {
            switch (step.op) {
            case Op::Fill:
                for (int32_t i = step.a; i < step.b; ++i)
                    m.Set(i, value++);
                break;
            case Op::Set:
                m.Set(step.a, value++);
                break;
            case Op::Resize:
                m.Resize(step.a);
                break;
            }
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
        }
        m.ExpectAll(rng);
        EXPECT_FALSE(m.Array().Failed());
    }
}

TEST(PagedFileArray, RandomStoresRunsAndResizesMatchAPlainArray)
{
    std::mt19937 rng(2024);
    PagedModel m(1);
    ASSERT_TRUE(m.Created());
    uint32_t value = 1;
    for (int round = 0; round < 400; ++round) {
        const int kind = static_cast<int>(rng() % 12);
        const int32_t at = static_cast<int32_t>(rng() % static_cast<uint32_t>(m.Count()));
        // Runs of up to two windows, so that some span three.
        const int32_t run = std::min<int32_t>(static_cast<int32_t>(1 + rng() % 2100), m.Count() - at);
        if (kind == 0) {
            m.Resize(static_cast<int32_t>(rng() % 6000));
        } else if (kind < 5) {
            for (int32_t i = at; i < at + std::min(run, 300); ++i)
                m.Set(i, value++);
        } else if (kind < 8) {
            m.SetRun(at, run, value);
            value += static_cast<uint32_t>(run);
        } else if (kind < 10) {
            m.ExpectRun(at, run);
        } else {
            for (int k = 0; k < 20; ++k)
                m.ExpectItem(static_cast<int32_t>(rng() % static_cast<uint32_t>(m.Count())));
        }
        ASSERT_FALSE(::testing::Test::HasFailure()) << "round " << round;
    }
    m.ExpectAll(rng);
}

// A save stores its registrations in order, growing the list as it goes, and reads them back
// in order: the file is never lengthened ahead of the items, and only windows that hold
// stored items are read from it.
TEST(PagedFileArray, OnlyStoredWindowsAreWrittenAndReadBack)
{
    constexpr int32_t kItems = 10 * 1024, kGrowth = 512;
    PagedModel m(kGrowth);
    ASSERT_TRUE(m.Created());
    fileCalls() = FileCalls();
    fileCalls().armed = true;
    for (int32_t i = 0; i < kItems; ++i) {
        if (i == m.Count())
            m.Resize(m.Count() + kGrowth);
        m.Set(i, static_cast<uint32_t>(i + 1));
    }
    for (int32_t i = 0; i < kItems; ++i)
        m.ExpectItem(i);
    const FileCalls filled = fileCalls();
    // Growing further and reading what was never stored touches the file no more.
    m.Resize(3 * kItems);
    for (int32_t i = kItems; i < 3 * kItems; i += 100)
        m.ExpectItem(i);
    const FileCalls grown = fileCalls();
    fileCalls().armed = false;
    EXPECT_EQ(filled.truncates, 0);
    EXPECT_EQ(filled.writes, kItems / 1024);
    EXPECT_EQ(filled.reads, kItems / 1024);
    EXPECT_EQ(grown.truncates, 0);
    EXPECT_EQ(grown.writes, filled.writes);
    EXPECT_EQ(grown.reads, filled.reads);
}

TEST(PagedFileArray, AFailedWriteOfTheFileSticks)
{
    PagedModel m(4096);
    ASSERT_TRUE(m.Created());
    for (int32_t i = 0; i < 1024; ++i)
        m.Set(i, static_cast<uint32_t>(i + 1));
    fileCalls() = FileCalls();
    fileCalls().armed = true;
    fileCalls().failWrites = true;
    // Moving the window writes out the changed one, which fails.
    const Item item = MakeItem(99);
    EXPECT_FALSE(m.Array().Set(2000, &item));
    fileCalls() = FileCalls();
    EXPECT_TRUE(m.Array().Failed());
}

TEST(PagedFileArray, IndexesOutsideTheItemsAreContractViolations)
{
    PagedModel m(100);
    ASSERT_TRUE(m.Created());
    Item item {};
    EXPECT_CONTRACT_VIOLATION(m.Array().Get(100, &item), "index < ba->itemCnt", "BIGARRAY");
    EXPECT_CONTRACT_VIOLATION(m.Array().Set(-1, &item), "index >= 0", "BIGARRAY");
    // A run is checked item by item: one past the end fails as that item would.
    std::vector<Item> run(10);
    EXPECT_CONTRACT_VIOLATION(m.Array().GetRun(95, run.data(), 6), "index < ba->itemCnt", "BIGARRAY");
    EXPECT_CONTRACT_VIOLATION(m.Array().SetRun(91, run.data(), 10), "index < ba->itemCnt", "BIGARRAY");
}

TEST(PagedFileArray, AnUnusableTemporaryFolderGivesNoArray)
{
    const char* old = std::getenv("TMPDIR");
    const std::string keep = old ? old : "";
    setenv("TMPDIR", "/nonexistent-korvander-folder", 1);
    korv::PagedFileArray* a = korv::PagedFileArray::Create(10, 8);
    if (old)
        setenv("TMPDIR", keep.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_EQ(a, nullptr);
    korv::Free(a);
}

} // namespace
