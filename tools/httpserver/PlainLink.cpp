/*
 * Wraps an accepted socket descriptor, switched to non-blocking mode, with Qt socket notifiers
 * that call readable() and writable() from the event loop. write() sends at once while nothing is
 * queued and keeps the rest in m_out, which writable() flushes when the socket can take more.
 * finish() stops reading and waits for the queue to empty, then shutDown() closes the sending side
 * and drain() drops whatever the peer still sends. The connection closes when the peer ends, when
 * more than the drain cap has come, or when the linger timer fires. close() is the one place the
 * descriptor is closed, and it reports onGone through the event loop.
 */
#include "PlainLink.h"

#include <QSocketNotifier>

#include <cerrno>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace support {

namespace {

// After finish(): how long, and how much, the peer's further bytes are read and dropped before
// the connection closes. Closing with bytes unread makes the system reset the connection, and
// the peer could lose the reply it has not read yet.
constexpr int kLingerMs = 2000;
constexpr qint64 kMaxDrained = qint64(4) << 20;

bool wouldBlock()
{
    // EINTR is treated like a full or empty socket: callers stop and wait for the next notifier
    // signal rather than retrying in a loop.
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
}

} // namespace

PlainLink::PlainLink(int descriptor, QObject* parent)
    : Link(parent)
    , m_fd(descriptor)
{
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    m_readNotifier = new QSocketNotifier(qintptr(m_fd), QSocketNotifier::Read, this);
    m_writeNotifier = new QSocketNotifier(qintptr(m_fd), QSocketNotifier::Write, this);
    // The write notifier stays on only while bytes are queued or awaitWritable() asked for it,
    // since a writable socket would otherwise fire it without end.
    m_writeNotifier->setEnabled(false);
    connect(m_readNotifier, &QSocketNotifier::activated, this, [this] { readable(); });
    connect(m_writeNotifier, &QSocketNotifier::activated, this, [this] { writable(); });
    m_linger.setSingleShot(true);
    connect(&m_linger, &QTimer::timeout, this, [this] { close(false); });
}

PlainLink::~PlainLink()
{
    delete m_readNotifier;
    delete m_writeNotifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

qint64 PlainLink::read(char* data, qint64 most)
{
    // A zero return also means nothing is available yet, so callers tell the two apart with
    // peerFinished().
    if (m_fd < 0 || m_peerFinished || m_finishing || most <= 0)
        return 0;
    const ssize_t got = ::recv(m_fd, data, std::size_t(most), 0);
    if (got > 0)
        return got;
    if (got == 0) {
        m_peerFinished = true;
        // At the peer's end the socket stays readable, so the notifier would keep firing.
        m_readNotifier->setEnabled(false);
    } else if (!wouldBlock()) {
        close(false);
    }
    return 0;
}

void PlainLink::setReading(bool reading)
{
    if (m_fd >= 0 && !m_finishing && !m_peerFinished)
        m_readNotifier->setEnabled(reading);
}

void PlainLink::write(const char* data, qint64 size)
{
    if (m_fd < 0 || m_finishing || size <= 0)
        return;
    // Bytes go straight to the system only while the queue is empty, so they never overtake queued
    // bytes.
    if (unsent() == 0) {
        // Straight to the system while nothing waits before it.
        const ssize_t sent = ::send(m_fd, data, std::size_t(size), MSG_NOSIGNAL);
        if (sent < 0 && !wouldBlock())
            return close(false);
        if (sent > 0) {
            m_taken += sent;
            data += sent;
            size -= sent;
        }
    }
    if (size == 0)
        return;
    // The sent prefix is dropped before appending: with 10 bytes queued and 6 sent, 4 remain and
    // the new bytes follow them.
    if (m_outAt > 0) {
        m_out.remove(0, m_outAt);
        m_outAt = 0;
    }
    m_out.append(data, qsizetype(size));
    m_writeNotifier->setEnabled(true);
}

void PlainLink::awaitWritable()
{
    if (m_fd >= 0 && !m_finishing)
        m_writeNotifier->setEnabled(true);
}

void PlainLink::writable()
{
    while (unsent() > 0) {
        const ssize_t sent = ::send(m_fd, m_out.constData() + m_outAt, std::size_t(unsent()), MSG_NOSIGNAL);
        if (sent < 0) {
            if (wouldBlock())
                break;
            return close(false);
        }
        m_outAt += sent;
        m_taken += sent;
    }
    if (unsent() == 0) {
        m_out.clear();
        m_outAt = 0;
        m_writeNotifier->setEnabled(false);
        if (m_finishing)
            shutDown();
    }
    // onWritten runs even when bytes remain queued, but never once close() has reset m_fd to -1.
    if (onWritten && m_fd >= 0)
        onWritten();
}

void PlainLink::readable()
{
    if (m_draining)
        return drain();
    if (onReadable)
        onReadable();
}

void PlainLink::finish()
{
    if (m_fd < 0 || m_finishing)
        return;
    m_finishing = true;
    m_readNotifier->setEnabled(false);
    if (unsent() == 0)
        shutDown();
}

void PlainLink::shutDown()
{
    ::shutdown(m_fd, SHUT_WR);
    // Once the peer has sent its end there is nothing left to drain.
    if (m_peerFinished)
        return close(false);
    m_draining = true;
    m_readNotifier->setEnabled(true);
    m_linger.start(kLingerMs);
}

void PlainLink::drain()
{
    static char dropped[64 * 1024];
    for (;;) {
        const ssize_t got = ::recv(m_fd, dropped, sizeof dropped, 0);
        if (got > 0) {
            m_drained += got;
            if (m_drained > kMaxDrained)
                return close(false);
            continue;
        }
        if (got < 0 && wouldBlock())
            return;
        return close(false);   // the peer's end, or its failure
    }
}

void PlainLink::abort()
{
    close(false);
}

void PlainLink::reset()
{
    close(true);
}

void PlainLink::close(bool reset)
{
    if (m_fd < 0)
        return;
    m_linger.stop();
    delete m_readNotifier;
    delete m_writeNotifier;
    m_readNotifier = m_writeNotifier = nullptr;
    if (reset) {
        // A zero-second linger makes close() reset the connection and discard anything still
        // unsent.
        const linger drop{1, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &drop, sizeof drop);
    }
    ::close(m_fd);
    m_fd = -1;
    m_out.clear();
    m_outAt = 0;
    // onGone is queued so that it runs after the current read, write or notifier call has
    // returned.
    QMetaObject::invokeMethod(this, [this] {
        if (onGone)
            onGone();
    }, Qt::QueuedConnection);
}

} // namespace support
