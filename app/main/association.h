// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Makes ".mus" files open with this program in the desktop's file managers.
//
// Installed, the package's desktop entry (named after the AppStream id), MIME type and icons
// lie in a system data folder and nothing is written into the user's home. Run from a build
// tree, where no system data folder has the entry, the freedesktop equivalents go to the
// user's folders:
//   $XDG_DATA_HOME/mime/packages/korvander.xml   the type "application/x-korvander" (*.mus)
//   $XDG_DATA_HOME/applications/org.korvander.Korvander.desktop   "<program> %f"
//   $XDG_DATA_HOME/icons/hicolor/64x64/apps/korvander.png   the entry's icon
//   $XDG_CONFIG_HOME/mimeapps.list   the entry as the type's default, only where the user
//                                    has no default of their own for the type
// When the type cannot be written nothing else is. Once a system entry exists, what an
// earlier run from a build tree (or an older version, which wrote at every start) left in
// the user's data folder is removed where it is exactly what the program wrote, since a
// per-user entry hides the package's. Every failure is silent.
class TAssociation {
public:
    // Where the user's and the system's files are looked for.
    struct TPlaces {
        QString DataHome;
        QString ConfigHome;
        // The system data folders, searched for an installed desktop entry.
        QStringList DataDirs;
        // XDG_CURRENT_DESKTOP's names, for the desktop's own mimeapps.list.
        QStringList Desktops;

        static TPlaces User();
    };

    static QString MimeType() { return QStringLiteral("application/x-korvander"); }
    // The AppStream id, also the desktop entry's name and the desktop file name set at start.
    static QString AppId() { return QStringLiteral("org.korvander.Korvander"); }
    static QString DesktopFileName() { return AppId() + QStringLiteral(".desktop"); }

    // The user's data folder, as the desktop reads it.
    static QString DataHome();
    // The user's configuration folder ($XDG_CONFIG_HOME, else ~/.config).
    static QString ConfigHome();
    // $XDG_DATA_DIRS, else /usr/local/share and /usr/share.
    static QStringList DataDirs();

    // Whether one of dataDirs holds the program's desktop entry.
    static bool InstalledIn(const QStringList& dataDirs);

    // Writes (or, installed, cleans up) the entries for programPath. Returns how many of the
    // type, the desktop entry and the default are in place as a build-tree run has them (0 to
    // 3); 0 when the program is installed. When the type's file or the entry changed,
    // update-mime-database or update-desktop-database runs over its folder in the background
    // so that the desktop picks them up (unless switched off, as most tests do). The first
    // form takes the places from the environment.
    static int Register(const QString& programPath, const QString& dataHome);
    static int Register(const QString& programPath, const TPlaces& places);
    static void SetUpdateMimeCache(bool on);

    // The Exec value: the program path quoted as desktop entries require, then " %f".
    static QString ExecLine(const QString& programPath);
};
