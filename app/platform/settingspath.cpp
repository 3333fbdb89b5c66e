#include "settingspath.h"

#include "korvandini.h"

#include <QDir>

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
