#include "platform/net/InstanceChannel.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include <unistd.h>

namespace net {

namespace {

constexpr qint64 kMaxMessageBytes = 64 * 1024;   // a link, never more

} // namespace

InstanceChannel::InstanceChannel(QString name, QObject* parent)
    : QObject(parent), m_name(std::move(name))
{
}

InstanceChannel::~InstanceChannel() = default;

QString InstanceChannel::nameFor(const QString& application)
{
    return QStringLiteral("%1-%2").arg(application).arg(::getuid());
}

bool InstanceChannel::sendToRunning(const QString& message, int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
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
    m_onMessage = std::move(onMessage);
    m_server = new QLocalServer(this);
    // Only this user may connect: a link carries a session token.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        // A stale socket left by a crash: nobody answers on it, so it can be taken over.
        QLocalSocket probe;
        probe.connectToServer(m_name);
        if (probe.waitForConnected(200))
            return false;
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name))
            return false;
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
