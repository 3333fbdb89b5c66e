#pragma once

#include <QString>

// The program's own settings file.
inline QString KorvandIniName() { return QStringLiteral("Korvand.ini"); }

// The path of the settings file a component is given by name. Empty gives empty (no file);
// "Korvand.ini" in any mix of case is the program's own file in the settings folder; an
// absolute path is used as it is; any other name lies in the settings folder, never in
// the current folder, which is whatever folder the program happened to start in.
QString SettingsFilePath(const QString& name);
