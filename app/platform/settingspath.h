// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The program's own settings file.
inline QString KorvandIniName() { return QStringLiteral("Korvand.ini"); }

// The path of the settings file a component is given by name. Empty gives empty (no file);
// "Korvand.ini" in any mix of case is the program's own file in the settings folder; an
// absolute path is used as it is; any other name lies in the settings folder, never in
// the current folder, which is whatever folder the program happened to start in.
QString SettingsFilePath(const QString& name);

// The user's home folder: $HOME when it names one, else the home the password database
// gives this user (a program started without HOME, as services and "env -u HOME" are).
// Empty when neither does; "/" counts as none, so that nothing is ever kept in the root.
QString UserHomeFolder();

// The folder of the settings file: $KORVANDER_CONFIG_DIR, else the program's folder under
// $XDG_CONFIG_HOME or ~/.config (as QStandardPaths names it), else, without a home folder,
// InMemorySettingsFolder().
QString SettingsFolder();

// Not a folder on disk: settings files whose path lies in it are kept in memory for as long
// as the program runs (a name Qt reads as one of its resources, never as a file).
inline QString InMemorySettingsFolder()
{
    return QStringLiteral(":memory:");
}
bool IsInMemorySettingsPath(const QString& path);
