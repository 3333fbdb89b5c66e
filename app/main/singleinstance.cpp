#include "singleinstance.h"

#include "maincaption.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLockFile>
#include <QLocalSocket>
#include <QWidget>

#include <unistd.h>

namespace {
const QString MainCaption = MainWindowCaption();
const QByteArray RaiseMessage = QByteArrayLiteral("raise\n");
// Followed by the file name in UTF-8, base64-coded so that any name fits on one line.
const QByteArray OpenPrefix = QByteArrayLiteral("open ");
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

void TSingleInstance::StopListening()
{
    if (FServer)
        FServer->close();
}

QString TSingleInstance::LockFileName() const
{
    // A relative server name lives in the temporary folder, as QLocalServer puts it there.
    const QString socketPath = QDir::isAbsolutePath(FName) ? FName : QDir(QDir::tempPath()).filePath(FName);
    return socketPath + QStringLiteral(".lock");
}

bool TSingleInstance::HandOver(const QString& fileName)
{
    QLocalSocket socket;
    socket.connectToServer(FName);
    if (!socket.waitForConnected(1000))
        return false;
    if (!fileName.isEmpty())
        socket.write(OpenPrefix + QFileInfo(fileName).absoluteFilePath().toUtf8().toBase64() + '\n');
    socket.write(RaiseMessage);
    socket.waitForBytesWritten(2000);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(1000);
    return true;
}

void TSingleInstance::Listen()
{
    FServer = new QLocalServer(this);
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!FServer->listen(FName)) {
        // Under the lock nobody else is starting to listen, so a name nobody answers on is
        // a leftover of an instance that ended badly.
        QLocalServer::removeServer(FName);
        FServer->listen(FName);
    }
    connect(FServer, &QLocalServer::newConnection, this, &TSingleInstance::NewConnection);
}

bool TSingleInstance::AnotherInstanceRunning(const QString& fileName)
{
    QLockFile lock(LockFileName());
    // Only a lock whose process is gone is stale, however long a slow start holds it.
    lock.setStaleLockTime(0);
    const bool locked = lock.tryLock(10000);
    // Without the lock (an unwritable folder) the check still runs, only unguarded.
    if (HandOver(fileName))
        return true;
    Listen();
    if (locked)
        lock.unlock();
    return false;
}

void TSingleInstance::NewConnection()
{
    while (QLocalSocket* socket = FServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                const QByteArray line = socket->readLine();
                if (line == RaiseMessage) {
                    RestoreAndRaise(FindMainWindow());
                    Q_EMIT RaiseRequested();
                }
                else if (line.startsWith(OpenPrefix) && line.endsWith('\n')) {
                    const QByteArray coded = line.mid(OpenPrefix.size(), line.size() - OpenPrefix.size() - 1);
                    const QString name = QString::fromUtf8(QByteArray::fromBase64(coded));
                    if (!name.isEmpty() && QDir::isAbsolutePath(name))
                        Q_EMIT OpenRequested(name);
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
