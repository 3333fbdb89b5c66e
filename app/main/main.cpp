#include "commandline.h"
#include "dialogs.h"
#include "helpwindow.h"
#include "korvanderapplication.h"
#include "programwindows.h"
#include "singleinstance.h"
#include "translations.h"

#include <QApplication>
#include <QIcon>
#include <QStringList>

#include <cstdio>

namespace {
int Print(const TCommandLine& command)
{
    std::fputs(command.Output.toLocal8Bit().constData(), command.Action == TCommandLine::Refuse ? stderr : stdout);
    return command.ExitCode();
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
    if (early.Action != TCommandLine::Start) {
        // The translations need an application object; this one needs no display.
        QCoreApplication core(argc, argv);
        const TTranslations translations;
        return Print(TCommandLine::Parse(rawArguments, true));
    }

    TKorvanderApplication app(argc, argv);
    // The desktop's language, for every text from here on, Qt's own dialogs too.
    const TTranslations translations;
    QCoreApplication::setApplicationName(QStringLiteral("korvander"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.korvander.Korvander"));
    app.setWindowIcon(QIcon(QStringLiteral(":/images/korvander.png")));

    // Qt has now taken its own options (-platform, -style ...) off the line.
    const TCommandLine command = TCommandLine::Parse(QCoreApplication::arguments());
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
