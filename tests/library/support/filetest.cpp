// SPDX-License-Identifier: GPL-3.0-or-later
#include "filetest.h"

#include <algorithm>
#include <climits>
#include <filesystem>

#include <unistd.h>

namespace fixture {

// Each test runs inside its own temporary folder on a freshly reset database, and the helpers pass
// bytes between that folder and the library.
void FileTest::SetUp()
{
    ResetDatabase();
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    oldCwd_ = cwd;
    ASSERT_EQ(chdir(dir_.Path().c_str()), 0);
}

// Leaves the folder before the destructor of dir_ removes it.
void FileTest::TearDown()
{
    ResetDatabase();
    EXPECT_EQ(chdir(oldCwd_.c_str()), 0);
}

int FileTest::SaveAs(const std::string& path)
{
    SETFILENAME(path.c_str());
    return SAVEDB();
}

Bytes FileTest::SavedBytes()
{
    const std::string path = dir_.File("saved.mus");
    // A failed save is reported with the library's error text, but the read is still tried.
    EXPECT_EQ(SaveAs(path), 1) << GETERRORTEXT();
    return ReadFileBytes(path);
}

int FileTest::LoadBytes(const Bytes& bytes, const std::string& name)
{
    // Emptied first, so what is found afterwards comes from the file.
    ResetDatabase();
    return LOADDB(Put(name, bytes).c_str());
}

std::string FileTest::Put(const std::string& name, const Bytes& bytes)
{
    WriteFileBytes(dir_.File(name), bytes);
    return dir_.File(name);
}

void FileTest::ExpectEmptyDatabase()
{
    EXPECT_EQ(GETARTISTCOUNT(), 0);
    EXPECT_EQ(GETALBUMCOUNT(), 0);
    EXPECT_EQ(GETSONGCOUNT(), 0);
    EXPECT_EQ(GETDBCHANGED(), 0);
}

std::vector<std::string> FileTest::Listing() const
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_.Path()))
        names.push_back(e.path().filename().string());
    // Directory iteration has no defined order; sorting makes lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace fixture
