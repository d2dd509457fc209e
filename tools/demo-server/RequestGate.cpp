#include "RequestGate.h"

#include "DemoServer.h"
#include "RequestFraming.h"

#include <QMetaMethod>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>

#include <sys/resource.h>

namespace demo {

namespace {

QByteArray refusalBytes(int status, const char* message)
{
    const QByteArray body = QByteArray::fromStdString(Json({{"code", 0}, {"msg", message}}).dump());
    return support::httpResponseBytes({status, body, {{"Connection", "close"}}});
}

// The connection's socket. The HTTP layer reads it in a handler of its own, connected to its
// arrivals after the watch's; the socket tells the watch when that reader connects, so that the
// watch can also look after it has read.
class WatchedSocket : public QTcpSocket {
public:
    explicit WatchedSocket(QObject* parent) : QTcpSocket(parent) {}

    // Called once, when the next reader of the socket's arrivals connects.
    std::function<void()> onReaderConnected;

protected:
    void connectNotify(const QMetaMethod& signal) override
    {
        if (signal == QMetaMethod::fromSignal(&QTcpSocket::readyRead) && onReaderConnected)
            std::exchange(onReaderConnected, nullptr)();
    }
};

// One connection as the gate sees it: where its requests begin and end, what the one being read
// holds, and how long it may stay quiet. A child of its socket, so it goes with it.
//
// The HTTP layer reads one request at a time: it takes a whole request from the socket, leaves
// what follows it unread and signals again. The watch looks at every arrival before the layer
// reads and again after, so it knows which of the unread bytes it has framed already: each byte
// is framed once, however often the layer signals.
class ConnectionWatch : public QObject {
public:
    ConnectionWatch(WatchedSocket* socket, const RequestGate::Settings& settings,
                    std::shared_ptr<RequestGate::Totals> totals)
        : QObject(socket)
        , m_socket(socket)
        , m_settings(settings)
        , m_totals(std::move(totals))
        , m_framing(RequestGate::kMaxHeadBytes, kMaxBodyBytes)
    {
        ++m_totals->connections;
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] { close(); });
        m_timer.start(m_settings.headTimeoutMs);
        m_unread.setSingleShot(true);
        connect(&m_unread, &QTimer::timeout, this, [this] {
            // What it is owed is dropped with it: it is not reading it.
            support::resetConnection(m_socket);
            m_socket->deleteLater();
        });
        // Connected before the HTTP layer's own reader, so it sees each arrival first.
        connect(socket, &QTcpSocket::readyRead, this, [this] { arrived(); });
        socket->onReaderConnected = [this] {
            connect(m_socket, &QTcpSocket::readyRead, this, [this] { layerRead(); });
        };
        connect(socket, &QTcpSocket::bytesWritten, this, [this] { written(); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
    ~ConnectionWatch() override
    {
        forget();
        --m_totals->connections;
    }

private:
    void arrived()
    {
        const qint64 available = m_socket->bytesAvailable();
        const qint64 fresh = available - m_seenUnread;
        m_seenUnread = available;
        if (fresh <= 0)
            return;   // the layer signalling again for what it left unread
        m_received += fresh;
        if (m_closeAt >= 0) {
            // A request asked to close: nothing after it is read, once the layer has it.
            if (m_closeTaken)
                drop();
            return;
        }
        const QByteArray bytes = newBytes(available - fresh, fresh);
        qsizetype at = 0;
        while (at < bytes.size()) {
            if (m_framing.idle()) {
                m_timer.start(m_settings.headTimeoutMs);   // a request begins: its head is due
                m_inBody = false;
            }
            const RequestFraming::Step step = m_framing.read(bytes.constData() + at, bytes.size() - at);
            at += step.used;
            m_counted += step.used;
            m_totals->pendingBytes += step.used;
            if (step.verdict != RequestFraming::Verdict::Fine)
                return refuse(step.verdict == RequestFraming::Verdict::Malformed ? 400 : 413);
            if (m_totals->pendingBytes > RequestGate::kMaxPendingBytes)
                return refuse(413);
            if (step.headDone)
                m_inBody = true;
            if (step.requestDone) {
                // Read whole: the HTTP layer answers it now, and it leaves the total.
                forget();
                m_inBody = false;
                owe();
                if (m_framing.closeAfter())
                    m_closeAt = m_received - (bytes.size() - at);   // where the last request ends
                if (m_closeAt >= 0)
                    return;   // nothing after the last request is framed
            }
        }
        if (m_inBody)
            m_timer.start(m_settings.idleTimeoutMs);   // a body still coming: quiet for how long
    }

    // After the HTTP layer's reader: what it left unread is what the watch has seen.
    void layerRead()
    {
        m_seenUnread = m_socket->bytesAvailable();
        if (m_closeAt < 0 || m_closeTaken || m_received - m_seenUnread < m_closeAt)
            return;
        // The layer has the request that asked to close: what follows it is dropped, and the
        // connection closes once the reply is written. The server holds the reply back to write
        // it on a later turn of the event loop (or after a delay): the check counts what it still
        // holds as owed, so the close waits for that reply whenever it is written.
        m_closeTaken = true;
        drop();
        QMetaObject::invokeMethod(this, [this] { closeWhenWritten(); }, Qt::QueuedConnection);
    }

    // The `fresh` bytes that follow the `seen` ones at the front of what is unread, without
    // copying those again.
    QByteArray newBytes(qint64 seen, qint64 fresh)
    {
        if (seen == 0)
            return m_socket->peek(fresh);
        if (m_socket->isTransactionStarted())
            return m_socket->peek(seen + fresh).sliced(seen);
        m_socket->startTransaction();
        m_socket->skip(seen);
        QByteArray bytes = m_socket->read(fresh);
        m_socket->rollbackTransaction();
        return bytes;
    }

    // Throws away what is unread.
    void drop()
    {
        if (m_socket->isTransactionStarted())
            m_socket->rollbackTransaction();
        m_socket->skip(m_socket->bytesAvailable());
        m_seenUnread = 0;
    }

    // A request read whole is owed its reply. While a connection is owed anything, only the
    // client taking some of it shows that it is there: the requests it sends meanwhile, however
    // many, do not keep it open, or a client could ask for more and more and read nothing.
    void owe()
    {
        if (!m_unread.isActive())
            m_unread.start(m_settings.idleTimeoutMs);   // the wait begins, unless it runs already
        m_timer.stop();   // the wait for the client to take its reply stands for the idle one
    }

    // Whether the connection is owed anything: a reply in its socket not yet taken by the
    // system, or one the server holds back to write on a later turn.
    bool owing() const
    {
        return m_socket->bytesToWrite() > 0 || support::repliesOnTheWay(m_socket) > 0;
    }

    // The system took more of what the connection is owed: the client is reading it.
    void written()
    {
        if (owing()) {
            m_unread.start(m_settings.idleTimeoutMs);
            if (m_framing.idle())
                m_timer.stop();
            return;
        }
        m_unread.stop();
        if (m_closeWhenWritten) {
            m_socket->disconnectFromHost();   // the reply to the request that asked to close is out
            return;
        }
        if (m_framing.idle())
            m_timer.start(m_settings.idleTimeoutMs);   // owed nothing now: idle from here
    }

    // Closes once the connection is owed nothing more, the reply to the request that asked to
    // close included; until then each write the system takes checks again (written()).
    void closeWhenWritten()
    {
        m_closeWhenWritten = true;
        if (!owing())
            m_socket->disconnectFromHost();
    }

    // Answers the refusal and closes: nothing more of this connection is read.
    void refuse(int status)
    {
        QObject::disconnect(m_socket, &QTcpSocket::readyRead, nullptr, nullptr);
        if (m_socket->isTransactionStarted())
            m_socket->rollbackTransaction();
        m_socket->readAll();
        forget();
        m_socket->write(refusalBytes(status, status == 413 ? "请求过大" : "请求格式错误"));
        m_socket->disconnectFromHost();
        m_timer.start(m_settings.idleTimeoutMs);   // in case the reply cannot be written
    }

    void close()
    {
        m_socket->abort();
        m_socket->deleteLater();
    }

    void forget()
    {
        m_totals->pendingBytes -= m_counted;
        m_counted = 0;
    }

    WatchedSocket* m_socket;
    RequestGate::Settings m_settings;
    std::shared_ptr<RequestGate::Totals> m_totals;
    RequestFraming m_framing;
    QTimer m_timer;
    QTimer m_unread;               // while replies are owed: how long the client may take none
    qint64 m_counted = 0;          // bytes of the request being read
    qint64 m_received = 0;         // bytes the connection has brought so far
    qint64 m_seenUnread = 0;       // bytes at the front of what is unread that the watch has framed
    qint64 m_closeAt = -1;         // where the request that asked to close ends, once framed
    bool m_inBody = false;
    bool m_closeTaken = false;     // the layer has read that request
    bool m_closeWhenWritten = false;
};

} // namespace

int defaultMaxConnections()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 1000;
    return int(std::clamp<rlim_t>(limit.rlim_cur > 64 ? limit.rlim_cur - 64 : 0, 8, 1000));
}

RequestGate::RequestGate(Settings settings, QObject* parent)
    : QTcpServer(parent)
    , m_settings(settings)
{
}

void RequestGate::incomingConnection(qintptr descriptor)
{
    auto* socket = new WatchedSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    if (m_totals->connections >= m_settings.maxConnections) {
        // Taken and let go at once, so that the waiting connections never pile up past the
        // descriptor limit.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        socket->write(refusalBytes(503, "连接过多"));
        socket->disconnectFromHost();
        QTimer::singleShot(1000, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        return;
    }
    socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, kReceiveBufferBytes);
    new ConnectionWatch(socket, m_settings, m_totals);
    addPendingConnection(socket);
}

} // namespace demo
