// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include "recordchoices.h"
#include "recordsettings.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

#ifndef KORV_VERSION
#error "KORV_VERSION comes from the build"
#endif

// Turns an argument list into a TCommandLine that says what to do and carries the text to print;
// nothing is printed and the program is not ended here. Parse settles its cases in a fixed order:
// syntax errors, help, version, the file name and last the recording options, so an earlier case
// hides mistakes that a later one would find. Refusals go through one local helper, which sets the
// action and words the message. With beforeQt it reads the raw line, and a line held up only by
// Qt's own options must be parsed again after Qt has removed them.
QString TCommandLine::Version()
{
    // KORV_VERSION has to be a quoted string literal, since QStringLiteral works on literals only.
    return QStringLiteral(KORV_VERSION);
}

// Compares the name without its dashes, in exact case, as unknownOptionNames() gives it. A Qt
// option missing from this list is refused on the raw line, before Qt has a chance to take it.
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
    // first() must not be called on an empty list, hence the fixed name. Otherwise the folder is
    // dropped: /usr/bin/korvandr is shown as "korvandr" in messages.
    const QString program = arguments.isEmpty() ? QStringLiteral("korvandr") : QFileInfo(arguments.first()).fileName();
    QCommandLineParser parser;
    // The first word that is not an option ends the options, so in "Live -Demo.mus" the second
    // word stays part of the file name. An option written after the file name is not seen as one.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    // As Qt's own options are written: -platform is one option, not eight.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The descriptions stay empty because the parser's own help text is not used.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    // The value name in the third argument is what makes an option take a value. The parser checks
    // only that a value is there; its range is checked further down.
    const QCommandLineOption recordSide(QStringLiteral("record-side"), QString(), QStringLiteral("N"));
    const QCommandLineOption tape(QStringLiteral("tape"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption output(QStringLiteral("output"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption leadIn(QStringLiteral("lead-in"), QString(), QStringLiteral("SECONDS"));
    const QCommandLineOption loudness(QStringLiteral("loudness"), QString(), QStringLiteral("LUFS"));
    parser.addOption(help);
    parser.addOption(version);
    for (const QCommandLineOption& o : {recordSide, tape, output, leadIn, loudness})
        parser.addOption(o);

    TCommandLine result;
    // Works on the shared result, so fields filled in before the refusal stay filled. Callers have
    // to look at Action before they use the others.
    const auto refuse = [&result, &program](const QString& why) {
        result.Action = Refuse;
        // Both texts go in with one arg() call, so a "%1" that the user typed is not replaced in
        // its turn.
        result.Output
            = QCoreApplication::translate("TCommandLine", "%1: %2\nTry '%1 --help' for more information.\n")
                  .arg(program, why);
        return result;
    };
    // parse() reports an error by returning false, where process() would print it and end the
    // program.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        // all_of is true for an empty list, so the emptiness test matters: a bare "--tape" without
        // a value fails with no unknown name and must be refused now. "-style=fusion" alone passes
        // as Start for the moment, while "-style=fusion --bogus" is refused at once.
        if (beforeQt && !unknown.isEmpty()
            && std::all_of(unknown.begin(), unknown.end(), [](const QString& n) { return IsQtOption(n); })) {
            // Decided again once the application object has taken its options off.
            return result;
        }
        return refuse(parser.errorText());
    }
    // Tested before any value is checked, so "--help --record-side=9" shows the help instead of
    // refusing side 9.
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
                            .arg(program)
            + QCoreApplication::translate(
                  "TCommandLine",
                  "\n"
                  "Writing a side of a tape to an audio file, without a window:\n"
                  "  %1 --record-side=N --tape=FILE --output=FILE [--lead-in=SECONDS]\n"
                  "           [--loudness=LUFS] [file]\n"
                  "\n"
                  "  --record-side=N    The side to write: 1 or 2, as the insert spreads the\n"
                  "                     tape's songs.\n"
                  "  --tape=FILE        The tape file (.tape).\n"
                  "  --output=FILE      The audio file to write: .flac or .wav. Nothing is left\n"
                  "                     there when the side cannot be written.\n"
                  "  --lead-in=SECONDS  Silence before the first song, 0 to 60 (none unless\n"
                  "                     given).\n"
                  "  --loudness=LUFS    The loudness of every song, -40 to -6 (the one chosen\n"
                  "                     for recording in Korvander, -18 unless changed).\n"
                  "  file               The music file the tape's songs are in; without one, the\n"
                  "                     music file Korvander opened last.\n"
                  "It ends with 0 when the side was written, 1 when it could not be, naming the\n"
                  "song or file at fault.\n")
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
    // The shell splits an unquoted My Songs.mus into two arguments, and the blank joins them
    // again. Without a file the name is empty.
    result.FileName = parser.positionalArguments().join(QLatin1Char(' '));

    // Without --record-side the other recording options are refused instead of ignored:
    // "--tape=a.tape" alone ends with a message naming --tape.
    if (!parser.isSet(recordSide)) {
        for (const QCommandLineOption& o : {tape, output, leadIn, loudness}) {
            if (parser.isSet(o))
                return refuse(QCoreApplication::translate("TCommandLine", "--%1 is only for --record-side.")
                                  .arg(o.names().first()));
        }
        return result;
    }
    bool ok = false;
    const int side = parser.value(recordSide).toInt(&ok);
    if (!ok || (side != 1 && side != 2))
        return refuse(QCoreApplication::translate("TCommandLine", "--record-side takes side 1 or 2, not \"%1\".")
                          .arg(parser.value(recordSide)));
    // value() is empty both when the option is absent and when it is written as "--tape=", so one
    // test covers both.
    if (parser.value(tape).isEmpty())
        return refuse(QCoreApplication::translate("TCommandLine", "--record-side needs the tape: --tape=FILE."));
    if (parser.value(output).isEmpty())
        return refuse(
            QCoreApplication::translate("TCommandLine", "--record-side needs the file to write: --output=FILE."));
    result.Action = RecordSide;
    result.RecordSideNumber = side;
    result.TapeFile = parser.value(tape);
    result.OutputFile = parser.value(output);
    if (parser.isSet(leadIn)) {
        // toInt takes whole numbers only, so "2.5" is refused. When the option is absent the
        // lead-in stays 0.
        result.LeadInSeconds = parser.value(leadIn).toInt(&ok);
        if (!ok || !TRecordChoices::LeadInFits(result.LeadInSeconds))
            return refuse(QCoreApplication::translate("TCommandLine",
                                                      "--lead-in takes whole seconds from %1 to %2, not \"%3\".")
                              .arg(RecordSettings::MinLeadInSeconds)
                              .arg(RecordSettings::MaxLeadInSeconds)
                              .arg(parser.value(leadIn)));
    }
    if (parser.isSet(loudness)) {
        const double lufs = parser.value(loudness).toDouble(&ok);
        if (!ok || !TRecordChoices::LoudnessFits(lufs))
            return refuse(
                QCoreApplication::translate("TCommandLine", "--loudness takes LUFS from %1 to %2, not \"%3\".")
                    .arg(RecordSettings::MinLoudness)
                    .arg(RecordSettings::MaxLoudness)
                    .arg(parser.value(loudness)));
        // Set only when the option was given, so that the caller can tell "not given" from a
        // chosen value.
        result.Loudness = lufs;
    }
    return result;
}
