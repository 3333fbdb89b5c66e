// SPDX-License-Identifier: GPL-3.0-or-later
#include "autofile.h"

#include "korvandini.h"
#include "programsettings.h"
#include "settingspath.h"

// Reads and writes string settings through one TKorvandIni, which SetIniFileName creates or drops.
// AutoLoad and SetAutoLoad go through ReadString and WriteString, the two places that allow for
// having no file.
TAutoFile::TAutoFile(QObject* owner)
    : QObject(owner)
{
}

TAutoFile::~TAutoFile() = default;

void TAutoFile::SetIniFileName(const QString& name)
{
    // The limit of 255 characters applies to the name as given, before SettingsFilePath resolves
    // it.
    const QString path = SettingsFilePath(name.left(255));
    if (path.isEmpty())
        FIni.reset();
    else
        FIni = std::make_unique<TKorvandIni>(path);
}

QString TAutoFile::IniFileName() const { return FIni ? FIni->FileName() : QString(); }

QString TAutoFile::AutoLoad() const { return ReadString(ProgramSettings::FileListSection(), ProgramSettings::AutoLoadKey(), QString()); }

bool TAutoFile::SetAutoLoad(const QString& path) { return WriteString(ProgramSettings::FileListSection(), ProgramSettings::AutoLoadKey(), path); }

QString TAutoFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    return FIni ? FIni->ReadString(section, key, def) : def;
}

bool TAutoFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    // False both without a file and when the write fails.
    return FIni && FIni->WriteString(section, key, value);
}
