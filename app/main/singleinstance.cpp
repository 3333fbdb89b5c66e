#include "singleinstance.h"

#include <QApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <unistd.h>

namespace {
const QString MainCaption = QStringLiteral("Korvander 4.0c for Windows");
const QByteArray RaiseMessage = QByteArrayLiteral("raise\n");
} // namespace

TSingleInstance::TSingleInstance(const QString& name, QObject* parent)
    : QObject(parent), FName(name.isEmpty() ? DefaultServerName() : name)
{
}

TSingleInstance::~TSingleInstance() = default;

QString TSingleInstance::DefaultServerName()
{
    // The user's runtime folder is private to the user; the uid keeps users apart when
    // there is none and the socket lands in the shared temporary folder.
    const QString name = QStringLiteral("korvander-%1").arg(::getuid());
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QDir(runtime).exists())
        return QDir(runtime).filePath(name);
    return name;
}

bool TSingleInstance::IsListening() const
{
    return FServer && FServer->isListening();
}

bool TSingleInstance::AnotherInstanceRunning()
{
    {
        QLocalSocket socket;
        socket.connectToServer(FName);
        if (socket.waitForConnected(500)) {
            socket.write(RaiseMessage);
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return true;
        }
    }
    FServer = new QLocalServer(this);
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!FServer->listen(FName)) {
        // Nobody answered, so the socket is a leftover of an instance that ended badly.
        QLocalServer::removeServer(FName);
        FServer->listen(FName);
    }
    connect(FServer, &QLocalServer::newConnection, this, &TSingleInstance::NewConnection);
    return false;
}

void TSingleInstance::NewConnection()
{
    while (QLocalSocket* socket = FServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine() == RaiseMessage) {
                    RestoreAndRaise(FindMainWindow());
                    Q_EMIT RaiseRequested();
                }
            }
        });
    }
}

bool TSingleInstance::IsMainWindowCaption(const QString& caption)
{
    return caption == MainCaption || caption.startsWith(MainCaption + QStringLiteral(" - "));
}

QWidget* TSingleInstance::FindMainWindow()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        if (w->isWindow() && IsMainWindowCaption(w->windowTitle()))
            return w;
    }
    // A [Brand] caption hides the usual one; the main window is still the one to raise.
    for (QWidget* w : windows) {
        if (w->isWindow() && w->objectName() == QStringLiteral("KorvanderForm"))
            return w;
    }
    return nullptr;
}

void TSingleInstance::RestoreAndRaise(QWidget* window)
{
    if (!window)
        return;
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    // A window still hidden behind the splash comes up only when the splash hands over.
    if (window->isVisible()) {
        window->raise();
        window->activateWindow();
    }
}
