#include "Listener.h"

#include <QSocketNotifier>

#include <cerrno>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace support {

namespace {

// How long accepting rests when the process has no descriptor left: the queue stays ready, and
// accepting at once again would only fail again.
constexpr int kOutOfDescriptorsMs = 100;

} // namespace

Listener::Listener(std::function<void(int)> accept, std::function<bool()> room, QObject* parent)
    : QObject(parent)
    , m_accept(std::move(accept))
    , m_room(std::move(room))
{
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, [this] { resume(); });
}

Listener::~Listener()
{
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

bool Listener::listen(quint16 port, int backlog)
{
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return false;
    const int reuse = 1;
    ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(m_fd, backlog) != 0
        || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(m_fd);
        m_fd = -1;
        return false;
    }
    m_port = ntohs(address.sin_port);
    m_notifier = new QSocketNotifier(qintptr(m_fd), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { acceptWhileRoom(); });
    return true;
}

void Listener::resume()
{
    if (m_notifier && !m_retry.isActive() && m_room())
        m_notifier->setEnabled(true);
}

void Listener::acceptWhileRoom()
{
    // Room is asked before each one, so that the server stops at its bound within a burst.
    while (m_room()) {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            m_accept(fd);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
            m_notifier->setEnabled(false);
            m_retry.start(kOutOfDescriptorsMs);
        }
        return;   // the queue is empty (EAGAIN), or resting
    }
    m_notifier->setEnabled(false);   // until resume()
}

} // namespace support
