#include "aboutbox.h"
#include "cassetteinsert.h"
#include "cdplayer.h"
#include "databasefielddlg.h"
#include "dialogs.h"
#include "exceptions.h"
#include "helpwindow.h"
#include "korvanderapplication.h"
#include "korvanderform.h"
#include "singleinstance.h"
#include "splashscreen.h"

#include <QApplication>
#include <QIcon>
#include <QStringList>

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
} // namespace

int main(int argc, char** argv)
{
    TKorvanderApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("korvander"));
    app.setWindowIcon(QIcon(QStringLiteral(":/images/korvander.png")));

    // The whole command line is one music file name, blanks and all.
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    const QString commandLine = args.join(QLatin1Char(' '));

    TSingleInstance instance;
    if (instance.AnotherInstanceRunning())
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
