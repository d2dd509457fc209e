#include "platform/net/InstanceChannel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <cerrno>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace net {

namespace {

constexpr qint64 kMaxMessageBytes = 64 * 1024;   // a link, never more

// A folder we may put a socket in: a real folder (not a link), ours, closed to everyone else.
bool isPrivateFolder(const QByteArray& path)
{
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0;
}

// The socket file exists as a socket of ours.
bool isOurSocket(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISSOCK(info.st_mode) && info.st_uid == ::getuid();
}

// The process at the other end of a connected local socket runs as this user.
bool peerIsUs(const QLocalSocket& socket)
{
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    const int fd = int(socket.socketDescriptor());
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == ::getuid();
}

} // namespace

InstanceChannel::InstanceChannel(QString path, QObject* parent)
    : QObject(parent), m_path(std::move(path))
{
}

InstanceChannel::~InstanceChannel() = default;

QString InstanceChannel::socketFolder(const QString& application)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && runtime.startsWith('/') && isPrivateFolder(runtime))
        return QFile::decodeName(runtime);
    // No runtime folder: one of our own in the user's cache folder, which other users cannot
    // reach (the shared temporary folder would let another user make it first, or remove the
    // socket and so switch the channel off). A folder found there that is not private is
    // refused, not used.
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (cache.isEmpty() || QDir::isRelativePath(cache))
        cache = QDir::homePath() + QStringLiteral("/.cache");
    const QString parent = cache + u'/' + application;
    if (!QDir().mkpath(parent))
        return {};
    const QString folder = parent + QStringLiteral("/sockets");
    const QByteArray encoded = QFile::encodeName(folder);
    if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    return isPrivateFolder(encoded) ? folder : QString();
}

QString InstanceChannel::pathFor(const QString& application, const QString& profile)
{
    const QString folder = socketFolder(application);
    if (folder.isEmpty())
        return {};
    const QByteArray key = QCryptographicHash::hash(profile.toUtf8(), QCryptographicHash::Sha256)
                               .toHex()
                               .left(16);
    return folder + QStringLiteral("/%1-%2.sock").arg(application, QString::fromLatin1(key));
}

bool InstanceChannel::sendToRunning(const QString& message, int timeoutMs) const
{
    if (m_path.isEmpty() || !isOurSocket(m_path))
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_path);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    if (!peerIsUs(socket)) {
        socket.abort();
        return false;
    }
    socket.write(message.toUtf8());
    socket.flush();
    const bool written = socket.waitForBytesWritten(timeoutMs) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return written;
}

bool InstanceChannel::listen(std::function<void(const QString& message)> onMessage)
{
    if (m_path.isEmpty()) {
        m_error = QStringLiteral("no private folder for the socket");
        return false;
    }
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!isPrivateFolder(QFile::encodeName(folder))) {
        m_error = QStringLiteral("%1 is not a folder of ours closed to others").arg(folder);
        return false;
    }
    m_onMessage = std::move(onMessage);
    delete m_server;
    m_server = new QLocalServer(this);
    // Only this user can reach the socket: its folder is closed to everyone else. (Qt's access
    // options are not used: they bind elsewhere and rename over the path, which would silently
    // take the socket of a copy that is running.)
    if (!m_server->listen(m_path)) {
        // A stale socket left by a crash: nobody answers on it, so it can be taken over.
        QLocalSocket probe;
        probe.connectToServer(m_path);
        if (probe.waitForConnected(200)) {
            m_error = QStringLiteral("another copy answers on %1").arg(m_path);
            return false;
        }
        QLocalServer::removeServer(m_path);
        if (!m_server->listen(m_path)) {
            m_error = m_server->errorString();
            return false;
        }
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QLocalSocket::readyRead, this, [socket, buffer] {
                buffer->append(socket->readAll());
                if (buffer->size() > kMaxMessageBytes)
                    socket->abort();
            });
            connect(socket, &QLocalSocket::disconnected, this, [this, socket, buffer] {
                buffer->append(socket->readAll());
                socket->deleteLater();
                if (buffer->isEmpty() || buffer->size() > kMaxMessageBytes || !m_onMessage)
                    return;
                m_onMessage(QString::fromUtf8(*buffer));
            });
        }
    });
    return true;
}

} // namespace net
