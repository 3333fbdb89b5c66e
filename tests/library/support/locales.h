// Locales for the tests that run the library under another collation.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <locale.h>
#include <string>

namespace libtest {

// Makes en_US.UTF-8 available: installed, or compiled from the system's locale sources
// into the test's temporary folder (LOCPATH then points there, for this process and the
// children it starts). False when neither works.
inline bool ProvideEnglishLocale()
{
    if (locale_t l = newlocale(LC_COLLATE_MASK, "en_US.UTF-8", static_cast<locale_t>(nullptr))) {
        freelocale(l);
        return true;
    }
    const char* tmp = std::getenv("TMPDIR");
    const std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/korvlib-locales";
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    // Made by an earlier test: only point LOCPATH there.
    if (std::filesystem::exists(dir + "/en_US.UTF-8")) {
        setenv("LOCPATH", dir.c_str(), 1);
        if (locale_t l = newlocale(LC_COLLATE_MASK, "en_US.UTF-8", static_cast<locale_t>(nullptr))) {
            freelocale(l);
            return true;
        }
    }
    const std::string cmd = "localedef -i en_US -f UTF-8 '" + dir + "/en_US.UTF-8' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0 && !std::filesystem::exists(dir + "/en_US.UTF-8"))
        return false;
    setenv("LOCPATH", dir.c_str(), 1);
    locale_t l = newlocale(LC_COLLATE_MASK, "en_US.UTF-8", static_cast<locale_t>(nullptr));
    if (!l)
        return false;
    freelocale(l);
    return true;
}

} // namespace libtest
