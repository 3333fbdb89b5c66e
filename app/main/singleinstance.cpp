// SPDX-License-Identifier: GPL-3.0-or-later
#include "singleinstance.h"

#include "maincaption.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QWidget>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString MainCaption = MainWindowCaption();
const QByteArray RaiseMessage = QByteArrayLiteral("raise\n");
// Followed by the file name in UTF-8, base64-coded so that any name fits on one line.
const QByteArray OpenPrefix = QByteArrayLiteral("open ");
} // namespace

TSingleInstance::TSingleInstance(const QString& name, QObject* parent)
    : QObject(parent)
    , FName(name.isEmpty() ? DefaultServerName() : name)
    , FTrustedUser(::geteuid())
{
}

TSingleInstance::~TSingleInstance() = default;

namespace {
// A real folder (not a link) of this user's that nobody else may enter.
bool IsPrivateFolder(const QString& path)
{
    struct stat st { };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode)
        && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

QString SocketFileName()
{
    return QStringLiteral("korvander-%1").arg(::geteuid());
}

QString PrivateFolderPath()
{
    const QString temp = QDir::tempPath();
    return temp.isEmpty() ? QString()
                          : QDir(temp).filePath(QStringLiteral("korvander-runtime-%1").arg(::geteuid()));
}
} // namespace

QString TSingleInstance::PrivateFolder()
{
    const QString path = PrivateFolderPath();
    if (path.isEmpty())
        return QString();
    const QByteArray native = QFile::encodeName(path);
    (void)::mkdir(native.constData(), 0700);
    if (IsPrivateFolder(path))
        return path;
    // Ours but open to others (made so by hand, or under another umask): narrowed through a
    // descriptor of the folder itself, so that a link put in its place is never followed.
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return QString();
    struct stat st { };
    const bool narrowed = ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && ::fchmod(fd, 0700) == 0;
    ::close(fd);
    return narrowed && IsPrivateFolder(path) ? path : QString();
}

QString TSingleInstance::DefaultServerName()
{
    // The runtime folder is private to the user by design, but it is taken only when it is.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && IsPrivateFolder(runtime))
        return QDir(runtime).filePath(SocketFileName());
    const QString folder = PrivateFolder();
    if (folder.isEmpty()) {
        qWarning("%s",
            qPrintable(tr("Korvander has no folder of its own for the hand-over between its copies (\"%1\" "
                          "is not a folder of yours that only you may enter), so this copy runs on its "
                          "own.")
                           .arg(PrivateFolderPath())));
        return QString();
    }
    return QDir(folder).filePath(SocketFileName());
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

bool TSingleInstance::Trusted(qintptr socketDescriptor) const
{
    // The credentials the peer had when it connected or began to listen, from the kernel.
    struct ucred peer { };
    socklen_t size = sizeof peer;
    return socketDescriptor >= 0
        && ::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0
        && size == sizeof peer && peer.uid == FTrustedUser;
}

TSingleInstance::THandOver TSingleInstance::HandOver(const QString& fileName)
{
    QLocalSocket socket;
    socket.connectToServer(FName);
    if (!socket.waitForConnected(1000))
        return THandOver::NobodyThere;
    // Whoever else listens under the name is told nothing, not even that we started.
    if (!Trusted(socket.socketDescriptor())) {
        socket.abort();
        return THandOver::Stranger;
    }
    if (!fileName.isEmpty())
        socket.write(OpenPrefix + QFileInfo(fileName).absoluteFilePath().toUtf8().toBase64() + '\n');
    socket.write(RaiseMessage);
    socket.waitForBytesWritten(2000);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(1000);
    return THandOver::Done;
}

void TSingleInstance::Listen()
{
    FServer = new QLocalServer(this);
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!FServer->listen(FName)) {
        // Under the lock nobody else is starting to listen, so a name nobody of ours answers
        // on is a leftover of an instance that ended badly.
        QLocalServer::removeServer(FName);
        FServer->listen(FName);
    }
    connect(FServer, &QLocalServer::newConnection, this, &TSingleInstance::NewConnection);
}

bool TSingleInstance::AnotherInstanceRunning(const QString& fileName)
{
    if (FName.isEmpty())
        return false;
    QLockFile lock(LockFileName());
    // Only a lock whose process is gone is stale, however long a slow start holds it.
    lock.setStaleLockTime(0);
    bool locked = lock.tryLock(0);
    if (!locked && lock.error() == QLockFile::LockFailedError) {
        Q_EMIT WaitingForStart();
        locked = lock.tryLock(10000);
    }
    // Without the lock (an unwritable folder, or a copy hung while starting) the check still
    // runs, only unguarded.
    const THandOver handOver = HandOver(fileName);
    if (handOver == THandOver::Done)
        return true;
    // Another user's program under our name is no copy of ours: it is told nothing.
    if (handOver == THandOver::Stranger)
        qWarning("%s",
            qPrintable(tr("The hand-over socket \"%1\" belongs to another user; Korvander did not "
                          "hand it anything.")
                           .arg(FName)));
    Listen();
    if (locked)
        lock.unlock();
    return false;
}

void TSingleInstance::NewConnection()
{
    while (QLocalSocket* socket = FServer->nextPendingConnection()) {
        // Only our own user's copies may make this one open files.
        if (!Trusted(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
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
