// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A temporary folder for one fuzzing process, removed when the process ends normally (at
// the end of -max_total_time or -runs) and by a target's own failed check; a crash that the
// sanitizers catch ends the process at once and leaves it (the fuzzer saved the input).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace fuzztmp {

inline std::string& Folder()
{
    static std::string folder;
    return folder;
}

inline void Remove()
{
    if (!Folder().empty()) {
        std::error_code ec;
        std::filesystem::remove_all(Folder(), ec);
        Folder().clear();
    }
}

// Makes the folder (under $TMPDIR) once; aborts when it cannot.
inline const std::string& Make(const char* prefix)
{
    if (Folder().empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        Folder() = buf.data();
        std::atexit(Remove);
    }
    return Folder();
}

} // namespace fuzztmp
