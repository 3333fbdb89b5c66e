#include "association.h"

#include "settingspath.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace {
bool WriteIfChanged(const QString& path, const QByteArray& content, bool* changed)
{
    *changed = false;
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == content)
        return true;
    current.close();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(content);
    if (!f.commit())
        return false;
    *changed = true;
    return true;
}

QByteArray MimeXml()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"application/x-korvander\">\n"
        "    <comment>Korvander Database</comment>\n"
        "    <glob pattern=\"*.mus\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n");
}

QByteArray DesktopEntry(const QString& programPath)
{
    QStringList lines = {
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QStringLiteral("Name=Korvander"),
        QStringLiteral("GenericName=Music Database for Cassettes"),
        QStringLiteral("Comment=Korvander Database"),
        QStringLiteral("Exec=") + TAssociation::ExecLine(programPath),
        QStringLiteral("MimeType=") + TAssociation::MimeType() + QLatin1Char(';'),
        QStringLiteral("Icon=korvander"),
        QStringLiteral("Categories=AudioVideo;Audio;"),
        QStringLiteral("Terminal=false"),
    };
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

// Sets the type's default in mimeapps.list and keeps everything else the file holds.
QByteArray WithDefault(const QByteArray& existing)
{
    const QString section = QStringLiteral("[Default Applications]");
    const QString entry = TAssociation::MimeType() + QLatin1Char('=') + TAssociation::DesktopFileName();
    QStringList lines = QString::fromUtf8(existing).split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    int sectionAt = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed() == section) {
            sectionAt = i;
            break;
        }
    }
    if (sectionAt < 0) {
        if (!lines.isEmpty())
            lines.append(QString());
        lines.append(section);
        lines.append(entry);
    } else {
        int i = sectionAt + 1;
        bool replaced = false;
        for (; i < lines.size() && !lines[i].trimmed().startsWith(QLatin1Char('[')); ++i) {
            if (lines[i].trimmed().startsWith(TAssociation::MimeType() + QLatin1Char('='))) {
                lines[i] = entry;
                replaced = true;
            }
        }
        if (!replaced) {
            // After the section's last entry, before the blank lines that end it.
            int at = i;
            while (at > sectionAt + 1 && lines[at - 1].trimmed().isEmpty())
                --at;
            lines.insert(at, entry);
        }
    }
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}
} // namespace

QString TAssociation::DataHome()
{
    const QString env = qEnvironmentVariable("XDG_DATA_HOME");
    if (!env.isEmpty() && QDir::isAbsolutePath(env))
        return env;
    // Without a home folder nothing is registered, rather than in the root's /.local/share.
    const QString home = UserHomeFolder();
    return home.isEmpty() ? QString() : home + QStringLiteral("/.local/share");
}

QString TAssociation::ExecLine(const QString& programPath)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = false;
    for (const QChar c : programPath) {
        if (reserved.contains(c))
            quote = true;
    }
    QString path = programPath;
    path.replace(QLatin1Char('%'), QStringLiteral("%%"));
    if (quote) {
        QString quoted;
        for (const QChar c : std::as_const(path)) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
                quoted += QLatin1Char('\\');
            quoted += c;
        }
        // The value's own string rules escape every backslash once more.
        quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        path = QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    return path + QStringLiteral(" %f");
}

namespace {
bool GUpdateMimeCache = true;
}

void TAssociation::SetUpdateMimeCache(bool on) { GUpdateMimeCache = on; }

int TAssociation::Register(const QString& programPath, const QString& dataHome)
{
    if (dataHome.isEmpty() || programPath.isEmpty())
        return 0;
    const QDir home(dataHome);
    bool changed = false;
    const QString mimeDir = home.filePath(QStringLiteral("mime"));
    if (!WriteIfChanged(home.filePath(QStringLiteral("mime/packages/korvander.xml")), MimeXml(), &changed))
        return 0;
    int written = 1;
    if (changed && GUpdateMimeCache) {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
        if (!tool.isEmpty())
            QProcess::startDetached(tool, {mimeDir});
    }

    // The desktop entry's icon; a file manager without it shows a generic one.
    QFile icon(QStringLiteral(":/images/korvander.png"));
    bool iconChanged = false;
    if (icon.open(QIODevice::ReadOnly))
        WriteIfChanged(home.filePath(QStringLiteral("icons/hicolor/64x64/apps/korvander.png")), icon.readAll(),
                       &iconChanged);

    bool entryChanged = false;
    if (WriteIfChanged(home.filePath(QStringLiteral("applications/") + DesktopFileName()), DesktopEntry(programPath),
                       &entryChanged))
        ++written;

    const QString listPath = home.filePath(QStringLiteral("applications/mimeapps.list"));
    QFile list(listPath);
    QByteArray existing;
    if (list.exists()) {
        if (!list.open(QIODevice::ReadOnly))
            return written;
        existing = list.readAll();
        list.close();
    }
    bool listChanged = false;
    if (WriteIfChanged(listPath, WithDefault(existing), &listChanged))
        ++written;
    return written;
}
