#include "commandline.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

#ifndef KORV_VERSION
#error "KORV_VERSION comes from the build"
#endif

QString TCommandLine::Version()
{
    return QStringLiteral(KORV_VERSION);
}

bool TCommandLine::IsQtOption(const QString& name)
{
    static const QStringList names = {
        QStringLiteral("platform"), QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
        QStringLiteral("plugin"), QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"), QStringLiteral("reverse"), QStringLiteral("session"),
        QStringLiteral("display"), QStringLiteral("geometry"), QStringLiteral("name"), QStringLiteral("title"),
        QStringLiteral("visual"), QStringLiteral("ncols"), QStringLiteral("cmap"), QStringLiteral("nograb"),
        QStringLiteral("dograb"), QStringLiteral("style"), QStringLiteral("stylesheet"),
        QStringLiteral("widgetcount"), QStringLiteral("qmljsdebugger")};
    return names.contains(name);
}

TCommandLine TCommandLine::Parse(const QStringList& arguments, bool beforeQt)
{
    const QString program = arguments.isEmpty() ? QStringLiteral("korvandr") : QFileInfo(arguments.first()).fileName();
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    // As Qt's own options are written: -platform is one option, not eight.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    parser.addOption(help);
    parser.addOption(version);

    TCommandLine result;
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (beforeQt && !unknown.isEmpty()
            && std::all_of(unknown.begin(), unknown.end(), [](const QString& n) { return IsQtOption(n); })) {
            // Decided again once the application object has taken its options off.
            return result;
        }
        result.Action = Refuse;
        result.Output
            = QCoreApplication::translate("TCommandLine", "%1: %2\nTry '%1 --help' for more information.\n")
                  .arg(program, parser.errorText());
        return result;
    }
    if (parser.isSet(help)) {
        result.Action = ShowHelp;
        // Written out rather than QCommandLineParser's, which needs the application object
        // (and so a display) and names the running file instead of the program.
        result.Output = QCoreApplication::translate(
                            "TCommandLine",
                            "Usage: %1 [options] [file]\n"
                            "Korvander keeps a music database and prints cassette inserts.\n"
                            "\n"
                            "Options:\n"
                            "  -h, --help     Show this help and end.\n"
                            "  -v, --version  Show the program's version and end.\n"
                            "\n"
                            "Arguments:\n"
                            "  file           The music file (.mus) to open: the rest of the line,\n"
                            "                 blanks and all. A running Korvander opens it instead.\n")
                            .arg(program);
        return result;
    }
    if (parser.isSet(version)) {
        result.Action = ShowVersion;
        result.Output = QStringLiteral("korvandr %1\n").arg(Version())
            // The licence notice of GNU programs.
            + QCoreApplication::translate(
                "TCommandLine",
                "Copyright (C) 2025 the Korvander developers\n"
                "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
                "This is free software: you are free to change and redistribute it.\n"
                "There is NO WARRANTY, to the extent permitted by law.\n");
        return result;
    }
    result.FileName = parser.positionalArguments().join(QLatin1Char(' '));
    return result;
}
