// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"
#include "dialogs.h"
#include "helpwindow.h"
#include "korvanderapplication.h"
#include "programwindows.h"
#include "sidefilecommand.h"
#include "singleinstance.h"
#include "translations.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QStringList>

#include <cstdio>

namespace {
int Print(const TCommandLine& command)
{
    std::fputs(command.Output.toLocal8Bit().constData(), command.Action == TCommandLine::Refuse ? stderr : stdout);
    return command.ExitCode();
}

void SetNames()
{
    QCoreApplication::setApplicationName(QStringLiteral("korvander"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.korvander.Korvander"));
}

// Writes the side file and ends: no window, no hand-over to a running Korvander.
int RecordSide(const TCommandLine& command)
{
    TSideFileCommand::TRequest request;
    request.Side = command.RecordSideNumber;
    request.TapeFile = command.TapeFile;
    request.OutputFile = command.OutputFile;
    request.LeadInSeconds = command.LeadInSeconds;
    request.Loudness = command.Loudness;
    request.MusicFile = command.FileName;
    const TSideFileCommand::TResult result = TSideFileCommand::Run(request, &TProgramWindows::RecordingSourcesFor);
    std::fputs(result.Output.toLocal8Bit().constData(), stdout);
    std::fputs(result.Errors.toLocal8Bit().constData(), stderr);
    return result.ExitCode;
}
} // namespace

int main(int argc, char** argv)
{
    // Help, version and a refused option are answered before the application object
    // exists, which needs a display.
    QStringList rawArguments;
    for (int i = 0; i < argc; ++i)
        rawArguments.append(QString::fromLocal8Bit(argv[i]));
    const TCommandLine early = TCommandLine::Parse(rawArguments, true);
    if (early.Action == TCommandLine::RecordSide) {
        // Fonts and pictures of the tape need a GUI application; it gets none of the line,
        // and a platform that needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        int qtArgc = 1;
        char* qtArgv[] = {argv[0], nullptr};
        QGuiApplication app(qtArgc, qtArgv);
        const TTranslations translations;
        SetNames();
        return RecordSide(TCommandLine::Parse(rawArguments, true));
    }
    if (early.Action != TCommandLine::Start) {
        // The translations need an application object; this one needs no display.
        QCoreApplication core(argc, argv);
        const TTranslations translations;
        return Print(TCommandLine::Parse(rawArguments, true));
    }

    TKorvanderApplication app(argc, argv);
    // The desktop's language, for every text from here on, Qt's own dialogs too.
    const TTranslations translations;
    SetNames();
    app.setWindowIcon(QIcon(QStringLiteral(":/images/korvander.png")));

    // Qt has now taken its own options (-platform, -style ...) off the line.
    const TCommandLine command = TCommandLine::Parse(QCoreApplication::arguments());
    if (command.Action == TCommandLine::RecordSide)
        return RecordSide(command);
    if (command.Action != TCommandLine::Start)
        return Print(command);
    const QString commandLine = command.FileName;

    TSingleInstance instance;
    if (instance.AnotherInstanceRunning(commandLine))
        return 0;

    // The program's name in every language.
    TDialogs::SetAppCaption(QStringLiteral("Korvander for Windows"));
    THelpWindow::InstallF1Handler();

    TProgramWindows windows(commandLine);
    if (windows.LibraryFailed() || windows.Failed())
        return 1;
    windows.AttachInstance(&instance);
    windows.Show();
    return app.exec();
}
