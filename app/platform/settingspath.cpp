// SPDX-License-Identifier: GPL-3.0-or-later
#include "settingspath.h"

#include "korvandini.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <vector>

#include <pwd.h>
#include <unistd.h>

// Finds the folder for settings and turns a file name into a full path in it. SettingsFolder tries
// KORVANDER_CONFIG_DIR, then an absolute XDG_CONFIG_HOME, then .config in the user's home, and
// falls back to the in-memory folder. Relative names reach it through TKorvandIni::ConfigDir.
QString SettingsFilePath(const QString& name)
{
    if (name.isEmpty())
        return QString();
    // One file whatever its spelling, so two components never keep two copies apart.
    if (name.compare(KorvandIniName(), Qt::CaseInsensitive) == 0)
        return TKorvandIni().FileName();
    if (QDir::isAbsolutePath(name))
        return QDir::cleanPath(name);
    return QDir::cleanPath(TKorvandIni::ConfigDir() + QLatin1Char('/') + name);
}

namespace {
bool IsHome(const QString& path)
{
    // An empty or relative path is no home, and neither is the root.
    return QDir::isAbsolutePath(path) && QDir::cleanPath(path) != QStringLiteral("/");
}

QString PasswordDatabaseHome()
{
    const long hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it knows no limit.
    std::vector<char> buffer(hint > 0 ? std::size_t(hint) : 16384);
    struct passwd entry { };
    struct passwd* found = nullptr;
    int error;
    // ERANGE means the entry did not fit: the buffer doubles until it holds 1 MiB, six times from
    // 16384.
    while ((error = ::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE
        && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    // A user without an entry gives no error, only a null found.
    if (error != 0 || !found || !entry.pw_dir)
        return QString();
    // pw_dir points into buffer, so it is turned into a string before buffer goes.
    return QFile::decodeName(entry.pw_dir);
}
} // namespace

QString UserHomeFolder()
{
    const QString home = qEnvironmentVariable("HOME");
    if (IsHome(home))
        return QDir::cleanPath(home);
    const QString listed = PasswordDatabaseHome();
    return IsHome(listed) ? QDir::cleanPath(listed) : QString();
}

QString SettingsFolder()
{
    const QByteArray env = qgetenv("KORVANDER_CONFIG_DIR");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    // Qt takes the home from HOME alone and falls back to the root: only the program's part
    // of its answer is used, below a base found here.
    const QString generic = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString app = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // "/home/u/.config/korvander" under "/home/u/.config" leaves "/korvander".
    const QString own = app.startsWith(generic) ? app.mid(generic.size()) : QStringLiteral("/korvander");
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(base)) {
        const QString home = UserHomeFolder();
        if (home.isEmpty())
            return InMemorySettingsFolder();
        base = home + QStringLiteral("/.config");
    }
    // own may start with a slash; cleanPath merges the doubled one.
    return QDir::cleanPath(base + QLatin1Char('/') + own);
}

bool IsInMemorySettingsPath(const QString& path)
{
    // The slash keeps out a folder whose name merely begins the same way.
    return path == InMemorySettingsFolder() || path.startsWith(InMemorySettingsFolder() + QLatin1Char('/'));
}
