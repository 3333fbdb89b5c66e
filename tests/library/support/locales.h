// SPDX-License-Identifier: GPL-3.0-or-later
// Locales for the tests (and benchmarks) that run the library under another collation.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <locale.h>
#include <string>
#include <system_error>

#include <unistd.h>

namespace libtest {

inline bool LocaleUsable(const char* name)
{
    locale_t l = newlocale(LC_COLLATE_MASK, name, static_cast<locale_t>(nullptr));
    if (!l)
        return false;
    freelocale(l);
    return true;
}

// Makes a UTF-8 locale available: installed, or compiled from the system's locale source
// (e.g. "en_US") into $TMPDIR; LOCPATH then points there, for this process and the children
// it starts. False when neither works.
//
// Tests run in parallel, each its own process, and each may get here first. A locale is
// therefore compiled in a folder of this process's own and moved into the shared folder
// whole, by one rename: whoever finds it there finds it complete, and a second one compiled
// at the same moment is simply dropped.
inline bool ProvideLocale(const char* name, const char* source)
{
    if (LocaleUsable(name))
        return true;
    const char* tmp = std::getenv("TMPDIR");
    // Not the folder of earlier builds, which could hold a locale cut off half-written.
    const std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/korvlib-locales-whole";
    const std::string shared = dir + "/" + name;
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    if (!std::filesystem::exists(shared)) {
        std::string work = dir + "/making-XXXXXX";
        if (!mkdtemp(work.data()))
            return false;
        const std::string made = work + "/" + name;
        const std::string cmd
            = std::string("localedef -i ") + source + " -f UTF-8 '" + made + "' >/dev/null 2>&1";
        // localedef reports warnings of the system's sources with a non-zero status.
        if (std::system(cmd.c_str()) == 0 || std::filesystem::exists(made + "/LC_COLLATE"))
            (void)::rename(made.c_str(), shared.c_str()); // fails only when another one is there
        std::filesystem::remove_all(work, ignored);
    }
    setenv("LOCPATH", dir.c_str(), 1);
    return LocaleUsable(name);
}

inline bool ProvideEnglishLocale()
{
    return ProvideLocale("en_US.UTF-8", "en_US");
}

} // namespace libtest
