// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>

#ifndef KORV_TRANSLATIONS_FROM_BIN
#error "KORV_TRANSLATIONS_FROM_BIN comes from the build"
#endif

namespace {
// Picks the first language in a best-first list that the program has a translation for, and keeps
// that translation, with Qt's own where one is found, installed on the application for the
// object's lifetime. The default constructor feeds DesktopLanguages() and Folder() into the main
// one, which tries each name through Load(). GCurrent is shared by all objects: one that installs
// something stores the value it replaces and puts it back when destroyed, so objects have to go in
// the reverse order of their making.
const QString ProgramPrefix = QStringLiteral("korvander_");
QString GCurrent;

// "de_DE.UTF-8@euro" is "de_DE"; "C.UTF-8" is "C".
QString LocaleName(const QString& value)
{
    QString name = value.trimmed();
    const qsizetype end = name.indexOf(QRegularExpression(QStringLiteral("[.@]")));
    if (end >= 0)
        name.truncate(end);
    return name;
}

bool IsEnglish(const QString& name)
{
    // "en", "en_GB" and "en-GB" match, but a longer code that merely begins with the same letters,
    // such as "enm", does not.
    return name == QLatin1String("C") || name == QLatin1String("POSIX") || name == QLatin1String("en")
        || name.startsWith(QLatin1String("en_")) || name.startsWith(QLatin1String("en-"));
}

// QTranslator tries the name, then the name cut at each '_' from the end ("korvander_de_AT",
// "korvander_de", "korvander"), each with and without ".qm".
std::unique_ptr<QTranslator> Load(const QString& fileName, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    // A file that loads but holds no texts counts as not found, so that the caller goes on to the
    // next language.
    if (!translator->load(fileName, folder) || translator->isEmpty())
        return nullptr;
    return translator;
}
} // namespace

TTranslations::TTranslations() : TTranslations(DesktopLanguages(), Folder()) {}

TTranslations::TTranslations(const QStringList& languages, const QString& folder)
{
    for (const QString& language : languages) {
        // The texts in the code are English and need no file: "en:de" ends here with nothing
        // installed instead of going on to German.
        if (IsEnglish(language))
            break;
        FProgram = Load(ProgramPrefix + language, folder);
        if (!FProgram)
            continue;
        // The file found may be less specific than the name asked for: "de_AT" may have loaded
        // "korvander_de.qm", whose base name without the prefix gives "de".
        FLanguage = QFileInfo(FProgram->filePath()).completeBaseName().mid(ProgramPrefix.size());
        // "korvander.qm", the last name QTranslator tries, is no language of ours.
        if (FLanguage.isEmpty()) {
            FProgram.reset();
            continue;
        }
        FQt = Load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        break;
    }
    if (!FProgram)
        return;
    // Qt's first, so that a text of the program's own wins should both translate it.
    if (FQt)
        QCoreApplication::installTranslator(FQt.get());
    QCoreApplication::installTranslator(FProgram.get());
    // Reached only when a translation is installed. The destructor returns early on the same test,
    // so GCurrent is changed and restored in pairs.
    FPrevious = GCurrent;
    GCurrent = FLanguage;
}

TTranslations::~TTranslations()
{
    if (!FProgram)
        return;
    QCoreApplication::removeTranslator(FProgram.get());
    if (FQt)
        QCoreApplication::removeTranslator(FQt.get());
    GCurrent = FPrevious;
}

QString TTranslations::Current() { return GCurrent; }

QStringList TTranslations::DesktopLanguages(const QProcessEnvironment& environment)
{
    const auto value = [&environment](const char* name) { return environment.value(QLatin1String(name)).trimmed(); };
    QString messages = value("LC_ALL");
    if (messages.isEmpty())
        messages = value("LC_MESSAGES");
    if (messages.isEmpty())
        messages = value("LANG");
    // With none of the three variables set the locale is "C", and LANGUAGE is then not looked at.
    const QString locale = messages.isEmpty() ? QStringLiteral("C") : LocaleName(messages);
    if (locale.isEmpty() || locale == QLatin1String("C") || locale == QLatin1String("POSIX"))
        return {QStringLiteral("C")};

    QStringList languages;
    // LANGUAGE "de_AT.UTF-8:de::de_AT" gives "de_AT", "de": the empty entry is skipped and the
    // repeated name dropped, while the order of preference stays.
    for (const QString& entry : value("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString name = LocaleName(entry);
        if (!name.isEmpty() && !languages.contains(name))
            languages.append(name);
    }
    if (languages.isEmpty())
        languages.append(locale);
    return languages;
}

QString TTranslations::Folder()
{
    // The build gives the path relative to the executable's folder, not to the current one;
    // cleanPath() takes out any ".." steps.
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(KORV_TRANSLATIONS_FROM_BIN)));
}
