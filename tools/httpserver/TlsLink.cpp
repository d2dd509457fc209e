#include "TlsLink.h"

#include "httpserver/TestServer.h"

#include <QSslConfiguration>
#include <QSslSocket>

#include <unistd.h>

namespace support {

namespace {

// What the socket reads ahead of the connection: past it, the peer is held back.
constexpr qint64 kReadAheadBytes = 256 * 1024;
// The TLS layer encrypts what it is handed at once into buffers that keep their largest size for
// as long as the connection lasts (about twice and a half what it was handed, none of it in
// unsent()): a small window keeps that small, for every connection a client leaves unread.
constexpr qint64 kWriteWindowBytes = 32 * 1024;

} // namespace

TlsLink::TlsLink(int descriptor, const QSslConfiguration& configuration, QObject* parent)
    : Link(parent)
    , m_socket(new QSslSocket(this))
{
    m_socket->setSslConfiguration(configuration);
    m_socket->setReadBufferSize(kReadAheadBytes);
    connect(m_socket, &QSslSocket::readyRead, this, [this] {
        if (onReadable)
            onReadable();
    });
    const auto written = [this](qint64 bytes) {
        m_taken += bytes;
        if (onWritten && !m_gone)
            onWritten();
    };
    connect(m_socket, &QSslSocket::bytesWritten, this, written);
    connect(m_socket, &QSslSocket::encryptedBytesWritten, this, written);
    connect(m_socket, &QSslSocket::disconnected, this, [this] { gone(); }, Qt::QueuedConnection);
    if (!m_socket->setSocketDescriptor(descriptor)) {
        ::close(descriptor);
        gone();
        return;
    }
    m_socket->startServerEncryption();
}

qint64 TlsLink::read(char* data, qint64 most)
{
    return m_gone ? 0 : std::max<qint64>(m_socket->read(data, most), 0);
}

void TlsLink::write(const char* data, qint64 size)
{
    if (!m_gone)
        m_socket->write(data, size);
}

qint64 TlsLink::unsent() const
{
    return m_gone ? 0 : m_socket->bytesToWrite() + m_socket->encryptedBytesToWrite();
}

void TlsLink::setRepliesOnTheWay(qint64 bytes)
{
    m_socket->setProperty(kRepliesOnTheWayProperty, bytes);
}

qint64 TlsLink::writeWindow() const
{
    return kWriteWindowBytes;
}

void TlsLink::finish()
{
    if (m_gone)
        return;
    m_socket->disconnectFromHost();
    if (m_socket->state() == QAbstractSocket::UnconnectedState)
        gone();
}

void TlsLink::abort()
{
    if (m_gone)
        return;
    m_socket->abort();
    gone();
}

void TlsLink::reset()
{
    if (m_gone)
        return;
    resetConnection(m_socket);
    gone();
}

void TlsLink::gone()
{
    if (m_gone)
        return;
    m_gone = true;
    QMetaObject::invokeMethod(this, [this] {
        if (onGone)
            onGone();
    }, Qt::QueuedConnection);
}

} // namespace support
