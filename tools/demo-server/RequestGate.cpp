#include "RequestGate.h"

#include "DemoServer.h"

#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace demo {

namespace {

// What the current request of one connection has brought so far, counted in the gate's total
// until the request is done or the connection goes.
struct Arrival {
    explicit Arrival(std::shared_ptr<qint64> total) : pending(std::move(total)) {}
    ~Arrival() { restart(); }
    Arrival(const Arrival&) = delete;
    Arrival& operator=(const Arrival&) = delete;

    void add(qint64 bytes)
    {
        counted += bytes;
        *pending += bytes;
    }
    void restart()
    {
        *pending -= counted;
        counted = 0;
        head.clear();
        headRead = false;
    }

    std::shared_ptr<qint64> pending;
    qint64 counted = 0;
    QByteArray head;
    bool headRead = false;
};

// The body length a request head announces; -1 when it names none.
qint64 announcedLength(const QByteArray& head)
{
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length") {
            bool good = false;
            const qint64 length = line.mid(colon + 1).trimmed().toLongLong(&good);
            return good ? length : -1;
        }
    }
    return -1;
}

// Answers 413 and stops the HTTP layer reading the connection; what still arrives is dropped.
void refuse(QTcpSocket* socket)
{
    QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
    if (socket->isTransactionStarted())
        socket->commitTransaction();
    socket->readAll();
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
    socket->write(support::httpResponseBytes(
        {413, R"({"code":0,"msg":"请求过大"})", {{"Connection", "close"}}}));
    QTimer::singleShot(5000, socket, [socket] { socket->disconnectFromHost(); });
}

} // namespace

void RequestGate::incomingConnection(qintptr descriptor)
{
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, kReceiveBufferBytes);
    // Connected before the HTTP layer's own reader, so it sees each arrival first.
    auto arrival = std::make_shared<Arrival>(m_pendingTotal);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, arrival] {
        // Between requests the HTTP layer has no read under way.
        if (!socket->isTransactionStarted())
            arrival->restart();
        const qint64 fresh = socket->bytesAvailable();
        arrival->add(fresh);
        bool over = arrival->counted > kMaxBodyBytes + kMaxHeadBytes || *m_pendingTotal > kMaxPendingBytes;
        if (!arrival->headRead) {
            arrival->head += socket->peek(std::min(fresh, kMaxHeadBytes - arrival->head.size()));
            const qsizetype end = arrival->head.indexOf("\r\n\r\n");
            arrival->headRead = end >= 0;
            over = over || (end >= 0 && announcedLength(arrival->head.left(end)) > kMaxBodyBytes)
                   || (end < 0 && arrival->head.size() >= kMaxHeadBytes);
        }
        if (over) {
            arrival->restart();
            refuse(socket);
        }
    });
    addPendingConnection(socket);
}

} // namespace demo
