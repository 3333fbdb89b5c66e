// SPDX-License-Identifier: GPL-3.0-or-later
#include "association.h"

#include "settingspath.h"
#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
// Marks a desktop entry as one this program wrote for a build tree; an installed program
// removes such an entry. Whoever takes the entry over deletes the line.
const char* const BuildTreeMark = "X-Korvander-Build-Tree=true";
// An older version wrote its entry under this name at every start.
const char* const OlderEntryName = "korvander.desktop";

// The texts of the per-user entry and type, as the packaged files have them.
const char* const EntryName = QT_TRANSLATE_NOOP("TAssociation", "Korvander");
const char* const EntryGenericName = QT_TRANSLATE_NOOP("TAssociation", "Music Database for Cassettes");
const char* const EntryComment
    = QT_TRANSLATE_NOOP("TAssociation", "Keep a music database and print cassette inserts");
const char* const EntryKeywords
    = QT_TRANSLATE_NOOP("TAssociation", "cassette;tape;mixtape;music;database;insert;");
const char* const TypeComment = QT_TRANSLATE_NOOP("TAssociation", "Korvander Database");

bool GUpdateMimeCache = true;

bool ReadFile(const QString& path, QByteArray* content)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *content = f.readAll();
    return true;
}

bool WriteIfChanged(const QString& path, const QByteArray& content, bool* changed)
{
    *changed = false;
    QByteArray current;
    if (ReadFile(path, &current) && current == content)
        return true;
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

bool RemoveIfEqual(const QString& path, const QByteArray& content)
{
    QByteArray current;
    return ReadFile(path, &current) && current == content && QFile::remove(path);
}

// Runs update-mime-database or update-desktop-database over dir in the background: the
// desktop reads types, and GLib the programs for a type, from the caches they write.
void UpdateCache(const QString& tool, const QString& dir)
{
    if (!GUpdateMimeCache)
        return;
    const QString path = QStandardPaths::findExecutable(tool);
    if (!path.isEmpty())
        QProcess::startDetached(path, { dir });
}
void UpdateMimeCache(const QDir& home)
{
    UpdateCache(QStringLiteral("update-mime-database"), home.filePath(QStringLiteral("mime")));
}
void UpdateDesktopCache(const QDir& home)
{
    UpdateCache(QStringLiteral("update-desktop-database"), home.filePath(QStringLiteral("applications")));
}

// The language of the program's texts in the tag form of desktop entries ("de", "de_DE"),
// empty when the texts are not translated: the language the program's translation was chosen
// for, which LANGUAGE may set apart from the locale, or else the default locale's.
QString Translated(const char* english, QString* lang)
{
    const QString text = QCoreApplication::translate("TAssociation", english);
    const QLocale locale;
    if (text == QLatin1String(english))
        lang->clear();
    else if (!TTranslations::Current().isEmpty())
        *lang = TTranslations::Current();
    else
        *lang = locale.language() == QLocale::C ? QString() : locale.name();
    return text;
}

// "Key=English" and, where the program's texts are translated, "Key[lang]=translation".
QStringList LocalizedLines(const QString& key, const char* english)
{
    QStringList lines = { key + QLatin1Char('=') + QLatin1String(english) };
    QString lang;
    const QString text = Translated(english, &lang);
    if (!lang.isEmpty())
        lines.append(key + QLatin1Char('[') + lang + QStringLiteral("]=") + text);
    return lines;
}

QString XmlEscaped(const QString& text)
{
    return text.toHtmlEscaped();
}

QByteArray MimeXml()
{
    QString comments
        = QStringLiteral("    <comment>") + QLatin1String(TypeComment) + QStringLiteral("</comment>\n");
    QString lang;
    const QString text = Translated(TypeComment, &lang);
    if (!lang.isEmpty()) {
        // shared-mime-info tags its languages as desktop entries do ("pt_BR").
        comments += QStringLiteral("    <comment xml:lang=\"") + lang + QStringLiteral("\">")
            + XmlEscaped(text) + QStringLiteral("</comment>\n");
    }
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                           "  <mime-type type=\"application/x-korvander\">\n")
        + comments
        + QStringLiteral("    <glob pattern=\"*.mus\"/>\n"
                         "  </mime-type>\n"
                         "</mime-info>\n"))
        .toUtf8();
}

// A desktop entry's value of type string: backslashes and line breaks escaped.
QString EntryString(QString value)
{
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    value.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    value.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return value;
}

QByteArray DesktopEntry(const QString& programPath)
{
    QStringList lines = { QStringLiteral("[Desktop Entry]"), QStringLiteral("Type=Application") };
    lines += LocalizedLines(QStringLiteral("Name"), EntryName);
    lines += LocalizedLines(QStringLiteral("GenericName"), EntryGenericName);
    lines += LocalizedLines(QStringLiteral("Comment"), EntryComment);
    lines += {
        QStringLiteral("Exec=") + TAssociation::ExecLine(programPath),
        // Desktops hide the entry once the build tree is gone.
        QStringLiteral("TryExec=") + EntryString(programPath),
        QStringLiteral("MimeType=") + TAssociation::MimeType() + QLatin1Char(';'),
        QStringLiteral("Icon=korvander"),
        QStringLiteral("Categories=AudioVideo;Audio;"),
    };
    lines += LocalizedLines(QStringLiteral("Keywords"), EntryKeywords);
    // On X11 the windows' class (the application name) ties them to the entry.
    lines += { QStringLiteral("Terminal=false"), QStringLiteral("StartupWMClass=korvander"),
        QLatin1String(BuildTreeMark) };
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

// What an older version wrote as korvander.desktop, whatever program path it named.
bool IsOlderVersionsEntry(const QByteArray& content)
{
    static const QStringList expected
        = { QStringLiteral("[Desktop Entry]"), QStringLiteral("Type=Application"),
              QStringLiteral("Name=Korvander"), QStringLiteral("GenericName=Music Database for Cassettes"),
              QStringLiteral("Comment=Korvander Database"), QStringLiteral("Exec="),
              QStringLiteral("MimeType=application/x-korvander;"), QStringLiteral("Icon=korvander"),
              QStringLiteral("Categories=AudioVideo;Audio;"), QStringLiteral("Terminal=false"), QString() };
    QStringList lines = QString::fromUtf8(content).split(QLatin1Char('\n'));
    if (lines.size() != expected.size() || !lines[5].startsWith(expected[5]))
        return false;
    lines[5] = expected[5];
    return lines == expected;
}

bool IsSectionLine(const QString& line)
{
    return line.trimmed().startsWith(QLatin1Char('['));
}

// The type's entry in a mimeapps.list's [Default Applications]: the desktop file names, in
// order; empty when there is none.
QStringList DefaultIn(const QByteArray& list)
{
    bool inDefaults = false;
    const QString prefix = TAssociation::MimeType() + QLatin1Char('=');
    for (const QString& raw : QString::fromUtf8(list).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (IsSectionLine(line)) {
            inDefaults = line == QStringLiteral("[Default Applications]");
        } else if (inDefaults && line.startsWith(prefix)) {
            QStringList names = line.mid(prefix.size()).split(QLatin1Char(';'), Qt::SkipEmptyParts);
            for (QString& name : names)
                name = name.trimmed();
            names.removeAll(QString());
            return names;
        }
    }
    return {};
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
        for (; i < lines.size() && !IsSectionLine(lines[i]); ++i) {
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

// The user's mimeapps.list files in the order the desktop reads them.
QStringList UserMimeAppsLists(const TAssociation::TPlaces& places)
{
    QStringList lists;
    for (const QString& folder : { places.ConfigHome, places.DataHome + QStringLiteral("/applications") }) {
        for (const QString& desktop : places.Desktops)
            lists.append(folder + QLatin1Char('/') + desktop.toLower() + QStringLiteral("-mimeapps.list"));
        lists.append(folder + QStringLiteral("/mimeapps.list"));
    }
    return lists;
}

enum class TDefault { Ours, Users, None };

// Whose the type's default is. A default that names only the older version's entry was that
// version's doing, not the user's.
TDefault CurrentDefault(const TAssociation::TPlaces& places)
{
    for (const QString& path : UserMimeAppsLists(places)) {
        QByteArray content;
        if (!ReadFile(path, &content))
            continue;
        QStringList names = DefaultIn(content);
        names.removeAll(QLatin1String(OlderEntryName));
        if (names.isEmpty())
            continue;
        return names.first() == TAssociation::DesktopFileName() ? TDefault::Ours : TDefault::Users;
    }
    return TDefault::None;
}

QByteArray IconPng()
{
    QFile icon(QStringLiteral(":/images/korvander.png"));
    return icon.open(QIODevice::ReadOnly) ? icon.readAll() : QByteArray();
}

QString IconPath(const QDir& home)
{
    return home.filePath(QStringLiteral("icons/hicolor/64x64/apps/korvander.png"));
}
QString MimePath(const QDir& home)
{
    return home.filePath(QStringLiteral("mime/packages/korvander.xml"));
}

// Installed: takes back what a build-tree run or an older version left in the user's data
// folder, where it is exactly what was written.
void RemoveUserCopies(const TAssociation::TPlaces& places)
{
    const QDir home(places.DataHome);
    const QString entry = home.filePath(QStringLiteral("applications/") + TAssociation::DesktopFileName());
    QByteArray content;
    bool removed = false;
    if (ReadFile(entry, &content)
        && QString::fromUtf8(content).split(QLatin1Char('\n')).contains(QLatin1String(BuildTreeMark)))
        removed = QFile::remove(entry);
    const QString older = home.filePath(QStringLiteral("applications/") + QLatin1String(OlderEntryName));
    if (ReadFile(older, &content) && IsOlderVersionsEntry(content))
        removed = QFile::remove(older) || removed;
    if (removed)
        UpdateDesktopCache(home);
    if (RemoveIfEqual(MimePath(home), MimeXml()))
        UpdateMimeCache(home);
    const QByteArray icon = IconPng();
    if (!icon.isEmpty())
        RemoveIfEqual(IconPath(home), icon);
}
} // namespace

TAssociation::TPlaces TAssociation::TPlaces::User()
{
    TPlaces places;
    places.DataHome = TAssociation::DataHome();
    places.ConfigHome = TAssociation::ConfigHome();
    places.DataDirs = TAssociation::DataDirs();
    places.Desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return places;
}

QString TAssociation::DataHome()
{
    const QString env = qEnvironmentVariable("XDG_DATA_HOME");
    if (!env.isEmpty() && QDir::isAbsolutePath(env))
        return env;
    // Without a home folder nothing is registered, rather than in the root's /.local/share.
    const QString home = UserHomeFolder();
    return home.isEmpty() ? QString() : home + QStringLiteral("/.local/share");
}

QString TAssociation::ConfigHome()
{
    const QString env = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!env.isEmpty() && QDir::isAbsolutePath(env))
        return env;
    const QString home = UserHomeFolder();
    return home.isEmpty() ? QString() : home + QStringLiteral("/.config");
}

QStringList TAssociation::DataDirs()
{
    QStringList dirs;
    for (const QString& dir :
        qEnvironmentVariable("XDG_DATA_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(dir))
            dirs.append(dir);
    }
    if (dirs.isEmpty())
        dirs = { QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share") };
    return dirs;
}

bool TAssociation::InstalledIn(const QStringList& dataDirs)
{
    for (const QString& dir : dataDirs) {
        if (QFileInfo(QDir(dir).filePath(QStringLiteral("applications/") + DesktopFileName())).isFile())
            return true;
    }
    return false;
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
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
                || c == QLatin1Char('\\'))
                quoted += QLatin1Char('\\');
            quoted += c;
        }
        // The value's own string rules escape every backslash once more.
        quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        path = QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    return path + QStringLiteral(" %f");
}

void TAssociation::SetUpdateMimeCache(bool on)
{
    GUpdateMimeCache = on;
}

int TAssociation::Register(const QString& programPath, const QString& dataHome)
{
    TPlaces places = TPlaces::User();
    places.DataHome = dataHome;
    return Register(programPath, places);
}

int TAssociation::Register(const QString& programPath, const TPlaces& places)
{
    if (places.DataHome.isEmpty() || programPath.isEmpty())
        return 0;
    if (InstalledIn(places.DataDirs)) {
        RemoveUserCopies(places);
        return 0;
    }
    const QDir home(places.DataHome);
    bool changed = false;
    if (!WriteIfChanged(MimePath(home), MimeXml(), &changed))
        return 0;
    int inPlace = 1;
    if (changed)
        UpdateMimeCache(home);

    // The desktop entry's icon; a file manager without it shows a generic one.
    const QByteArray icon = IconPng();
    if (!icon.isEmpty())
        WriteIfChanged(IconPath(home), icon, &changed);

    if (WriteIfChanged(home.filePath(QStringLiteral("applications/") + DesktopFileName()),
            DesktopEntry(programPath), &changed)) {
        ++inPlace;
        if (changed)
            UpdateDesktopCache(home);
    }

    switch (CurrentDefault(places)) {
    case TDefault::Ours:
        return inPlace + 1;
    case TDefault::Users:
        return inPlace;
    case TDefault::None:
        break;
    }
    if (places.ConfigHome.isEmpty())
        return inPlace;
    const QString listPath = QDir(places.ConfigHome).filePath(QStringLiteral("mimeapps.list"));
    QByteArray existing;
    // A list that is there but cannot be read is never replaced.
    if (QFile::exists(listPath) && !ReadFile(listPath, &existing))
        return inPlace;
    if (WriteIfChanged(listPath, WithDefault(existing), &changed))
        ++inPlace;
    return inPlace;
}
