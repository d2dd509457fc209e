#pragma once

// A loopback client written with the system's own calls, for bytes no HTTP client would send:
// it sends them as they are, can shut its sending side, and reads the replies as they come, or
// leaves them unread. Its waits run the event loop, so the server may be in the same process.

#include "support/ScreenProbes.h"
#include "support/WaitProbes.h"

#include <QByteArray>
#include <QList>

#include <cerrno>

#include <fcntl.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace wire {

// A reply as it came: its status (0 when it came only in part) and body.
struct Reply {
    int status = 0;
    QByteArray head;
    QByteArray body;
};

class Client {
public:
    // `receiveBufferBytes` > 0 keeps the system's receive buffer that small: a client that does
    // not read then leaves what it is sent with the server.
    explicit Client(quint16 port, int receiveBufferBytes = 0)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (receiveBufferBytes > 0)
            ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &receiveBufferBytes, sizeof receiveBufferBytes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    }
    ~Client() { ::close(m_fd); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool connected() const { return m_connected; }

    // Sends all of it, or as much as the server takes before it closes the connection. Replies
    // that come meanwhile are kept for reading.
    bool send(const QByteArray& bytes)
    {
        qsizetype at = 0;
        probes::waitUntil([&] {
            while (at < bytes.size()) {
                const ssize_t sent = ::send(m_fd, bytes.constData() + at, std::size_t(bytes.size() - at), MSG_NOSIGNAL);
                if (sent < 0)
                    return errno != EAGAIN && errno != EINTR;   // closed: nothing more goes
                at += sent;
            }
            return true;
        });
        return at == bytes.size();
    }
    // Shuts the sending side: the server reads the end, and may still answer.
    void finishSending() { ::shutdown(m_fd, SHUT_WR); }

    // Reads until `count` replies have come whole, the server closes the connection, or the
    // ceiling passes: the replies come whole so far, in order.
    QList<Reply> replies(int count, int timeoutMs = probes::kWaitCeilingMs)
    {
        probes::waitUntil([&] { return take() || wholeCount() >= count; }, timeoutMs);
        return whole();
    }
    // Reads until the server closes the connection (or the ceiling passes): every reply.
    QList<Reply> repliesToTheEnd(int timeoutMs = probes::kWaitCeilingMs)
    {
        probes::waitUntil([&] { return take(); }, timeoutMs);
        return whole();
    }
    // Whether the server has closed (or reset) the connection; reads what came meanwhile.
    bool closed()
    {
        take();
        return m_ended;
    }
    bool reset() const { return m_reset; }
    // All bytes received so far, replies already returned included.
    const QByteArray& received() const { return m_received; }

private:
    // Reads what is there; true once the connection has ended.
    bool take()
    {
        char buffer[64 * 1024];
        while (!m_ended) {
            const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (got > 0) {
                m_received.append(buffer, got);
                continue;
            }
            if (got < 0 && (errno == EAGAIN || errno == EINTR))
                break;
            m_ended = true;
            m_reset = got < 0 && errno == ECONNRESET;
        }
        return m_ended;
    }
    // Calls `each(headStart, headEnd, bodyLength)` for each reply whole in what was received
    // (each is written with its Content-Length).
    template <typename Each>
    void scan(Each each) const
    {
        qsizetype at = 0;
        for (;;) {
            const qsizetype headEnd = m_received.indexOf("\r\n\r\n", at);
            if (headEnd < 0)
                return;
            const QByteArray lower = m_received.mid(at, headEnd - at).toLower();
            const qsizetype field = lower.indexOf("\r\ncontent-length:");
            const qint64 length = field < 0 ? 0 : lower.mid(field + 17, lower.indexOf('\r', field + 2) - field - 17).trimmed().toLongLong();
            if (m_received.size() < headEnd + 4 + length)
                return;
            each(at, headEnd, length);
            at = headEnd + 4 + length;
        }
    }
    qsizetype wholeCount() const
    {
        qsizetype count = 0;
        scan([&](qsizetype, qsizetype, qint64) { ++count; });
        return count;
    }
    QList<Reply> whole() const
    {
        QList<Reply> replies;
        scan([&](qsizetype at, qsizetype headEnd, qint64 length) {
            Reply reply;
            reply.head = m_received.mid(at, headEnd - at);
            reply.status = reply.head.startsWith("HTTP/1.") ? reply.head.mid(9, 3).toInt() : 0;
            reply.body = m_received.mid(headEnd + 4, length);
            replies.append(reply);
        });
        return replies;
    }

    int m_fd = -1;
    bool m_connected = false;
    bool m_ended = false;
    bool m_reset = false;
    QByteArray m_received;
};

} // namespace wire
