#include "autofile.h"

#include "korvandini.h"

namespace {

const QString FileListSection = QStringLiteral("FileList");
const QString AutoLoadKey = QStringLiteral("AutoLoad");

} // namespace

TAutoFile::TAutoFile(QObject* owner)
    : QObject(owner)
{
}

TAutoFile::~TAutoFile() = default;

QString TAutoFile::IniPath(const QString& name)
{
    if (name.isEmpty())
        return QString();
    if (name.contains(QLatin1Char('/')))
        return name;
    // "korvand.ini" and "Korvand.ini" are one file, the program's own.
    if (name.compare(QStringLiteral("Korvand.ini"), Qt::CaseInsensitive) == 0)
        return TKorvandIni().FileName();
    return TKorvandIni::ConfigDir() + QLatin1Char('/') + name;
}

void TAutoFile::SetIniFileName(const QString& name)
{
    const QString path = IniPath(name.left(255));
    if (path.isEmpty())
        FIni.reset();
    else
        FIni = std::make_unique<TKorvandIni>(path);
}

QString TAutoFile::IniFileName() const { return FIni ? FIni->FileName() : QString(); }

QString TAutoFile::AutoLoad() const { return ReadString(FileListSection, AutoLoadKey, QString()); }

bool TAutoFile::SetAutoLoad(const QString& path) { return WriteString(FileListSection, AutoLoadKey, path); }

QString TAutoFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    return FIni ? FIni->ReadString(section, key, def) : def;
}

bool TAutoFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    return FIni && FIni->WriteString(section, key, value);
}
