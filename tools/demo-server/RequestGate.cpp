#include "RequestGate.h"

#include "DemoServer.h"
#include "RequestFraming.h"

#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <utility>

#include <sys/resource.h>

namespace demo {

namespace {

QByteArray refusalBytes(int status, const char* message)
{
    const QByteArray body = QByteArray::fromStdString(Json({{"code", 0}, {"msg", message}}).dump());
    return support::httpResponseBytes({status, body, {{"Connection", "close"}}});
}

// One connection as the gate sees it: where its requests begin and end, what the one being read
// holds, and how long it may stay quiet. A child of its socket, so it goes with it.
class ConnectionWatch : public QObject {
public:
    ConnectionWatch(QTcpSocket* socket, const RequestGate::Settings& settings,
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
        const qint64 fresh = m_socket->bytesAvailable();
        if (fresh <= 0)
            return;
        const QByteArray bytes = m_socket->peek(fresh);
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
                m_closeAfterReply = m_framing.closeAfter();
            }
        }
        if (m_inBody)
            m_timer.start(m_settings.idleTimeoutMs);   // a body still coming: quiet for how long
    }

    // A request read whole is owed its reply. While a connection is owed anything, only the
    // client taking some of it shows that it is there: the requests it sends meanwhile, however
    // many, do not keep it open, or a client could ask for more and more and read nothing.
    void owe()
    {
        if (!m_unread.isActive())
            m_unread.start(m_settings.idleTimeoutMs);   // the wait begins, unless it runs already
        m_awaitingReply = true;
        m_timer.stop();   // the wait for the client to take its reply stands for the idle one
    }

    // The system took more of what the connection is owed: the client is reading it.
    void written()
    {
        if (m_socket->bytesToWrite() > 0) {
            m_unread.start(m_settings.idleTimeoutMs);
            if (m_framing.idle())
                m_timer.stop();
            return;
        }
        m_unread.stop();
        const bool replied = std::exchange(m_awaitingReply, false);
        if (replied && m_closeAfterReply) {
            m_socket->disconnectFromHost();
            return;
        }
        if (m_framing.idle())
            m_timer.start(m_settings.idleTimeoutMs);   // owed nothing now: idle from here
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

    QTcpSocket* m_socket;
    RequestGate::Settings m_settings;
    std::shared_ptr<RequestGate::Totals> m_totals;
    RequestFraming m_framing;
    QTimer m_timer;
    QTimer m_unread;               // while replies are owed: how long the client may take none
    qint64 m_counted = 0;          // bytes of the request being read
    bool m_inBody = false;
    bool m_awaitingReply = false;
    bool m_closeAfterReply = false;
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
    auto* socket = new QTcpSocket(this);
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
