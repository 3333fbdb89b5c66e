// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the program was asked to do on its command line. Options come first; the rest of
// the line, blanks and all, is one music file name ("--" ends the options early).
struct TCommandLine {
    enum TAction { Start, ShowHelp, ShowVersion, Refuse, RecordSide };

    TAction Action = Start;
    // The music file to open; with RecordSide, the one the tape's songs are in.
    QString FileName;
    // RecordSide: write side RecordSideNumber of TapeFile to OutputFile, without a window.
    int RecordSideNumber = 0;
    QString TapeFile;
    QString OutputFile;
    int LeadInSeconds = 0;
    std::optional<double> Loudness;
    // The help or version text for standard output, or the refusal for standard error.
    QString Output;

    // 0 when the program starts or printed what was asked, 2 for a command line it refuses.
    int ExitCode() const { return Action == Refuse ? 2 : 0; }

    // arguments: as QCoreApplication::arguments() gives them, the program's name first.
    // beforeQt: the raw line, on which Qt's own options (-platform, -style ...) are still
    // present; they are not refused then, since the application object takes them off.
    static TCommandLine Parse(const QStringList& arguments, bool beforeQt = false);
    static QString Version();
    // Options that the application object itself understands.
    static bool IsQtOption(const QString& name);
};
