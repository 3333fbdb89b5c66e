// SPDX-License-Identifier: GPL-3.0-or-later
// A test fixture for the library's file operations: an emptied database, a fresh folder
// that is also the current folder (where "muserror.txt" goes), and small helpers.
#pragma once

#include "korvlib.h"
#include "musicfile_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fixture {

class FileTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // SETFILENAME(path), then SAVEDB's result.
    int SaveAs(const std::string& path);
    // The database saved to a scratch file of the folder, as bytes (expects success).
    Bytes SavedBytes();
    // Empties the database and loads the bytes from a file of the folder.
    int LoadBytes(const Bytes& bytes, const std::string& name = "in.mus");
    // Writes bytes to a file of the folder and returns its path.
    std::string Put(const std::string& name, const Bytes& bytes);
    void ExpectEmptyDatabase();
    // The names in the folder, sorted.
    std::vector<std::string> Listing() const;

    TempDir dir_;
    std::string oldCwd_;
};

} // namespace fixture
