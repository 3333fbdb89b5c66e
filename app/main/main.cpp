#include "aboutbox.h"
#include "cassetteinsert.h"
#include "cdplayer.h"
#include "commandline.h"
#include "databasefielddlg.h"
#include "dialogs.h"
#include "documentcommands.h"
#include "exceptions.h"
#include "helpwindow.h"
#include "korvanderapplication.h"
#include "korvanderform.h"
#include "singleinstance.h"
#include "splashscreen.h"

#include <QApplication>
#include <QIcon>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <memory>

namespace {
// A window that fails to come up ends the program, but the windows after it are still created.
template <class T>
std::unique_ptr<T> Create(bool* failed, const std::function<T*()>& make)
{
    try {
        return std::unique_ptr<T>(make());
    } catch (const Exception& e) {
        TDialogs::Message(nullptr, TMsgKind::Error, e.Message());
    } catch (const std::exception& e) {
        TDialogs::Message(nullptr, TMsgKind::Error, QString::fromLocal8Bit(e.what()));
    }
    *failed = true;
    return nullptr;
}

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
    if (early.Action != TCommandLine::Start)
        return Print(early);

    TKorvanderApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korvander"));
    app.setWindowIcon(QIcon(QStringLiteral(":/images/korvander.png")));

    // Qt has now taken its own options (-platform, -style ...) off the line.
    const TCommandLine command = TCommandLine::Parse(QCoreApplication::arguments());
    if (command.Action != TCommandLine::Start)
        return Print(command);
    const QString commandLine = command.FileName;

    TSingleInstance instance;
    if (instance.AnotherInstanceRunning(commandLine))
        return 0;

    TDialogs::SetAppCaption(QStringLiteral("Korvander for Windows"));
    THelpWindow::InstallF1Handler();

    bool failed = false;
    auto splash = Create<TSplashScreen>(&failed, [] { return new TSplashScreen; });
    if (splash)
        splash->show();
    auto cdPlayer = Create<TCDPlayer>(&failed, [] { return new TCDPlayer; });
    // Lets the splash paint before the long part of the start.
    QCoreApplication::processEvents();
    auto form = Create<TKorvanderForm>(&failed, [&] { return new TKorvanderForm(commandLine); });
    if (form && form->LibraryFailed())
        return 1;
    auto fieldDialog = Create<TDatabaseFieldDlg>(&failed, [] { return new TDatabaseFieldDlg; });
    auto insert = Create<TCassetteInsert>(&failed, [] { return new TCassetteInsert; });
    auto about = Create<TAboutBox>(&failed, [&] { return new TAboutBox(splash.get()); });
    if (failed || !form)
        return 1;

    form->SetCDPlayer(cdPlayer.get());
    form->SetAboutBox(about.get());
    form->SetFieldDialog(fieldDialog.get());
    form->SetCassetteInsert(insert.get());
    QObject::connect(form.get(), &TKorvanderForm::Closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    QObject::connect(&instance, &TSingleInstance::RaiseRequested, form.get(), [&form] {
        TSingleInstance::RestoreAndRaise(form.get());
    });
    // Queued: the questions before opening run their own event loops, not inside the socket's handler.
    QObject::connect(
        &instance, &TSingleInstance::OpenRequested, form.get(),
        [&form](const QString& fileName) {
            TSingleInstance::RestoreAndRaise(form.get());
            form->Documents()->OpenFile(fileName);
            TSingleInstance::RestoreAndRaise(form.get());
        },
        Qt::QueuedConnection);
    if (splash) {
        form->SetSplashScreen(splash.get());
        splash->SetMainWindow(form.get());
    }
    else
        form->show();

    const int result = app.exec();
    // The windows go in the reverse order of their creation; the database goes with the main window.
    about.reset();
    insert.reset();
    fieldDialog.reset();
    form.reset();
    cdPlayer.reset();
    splash.reset();
    return result;
}
