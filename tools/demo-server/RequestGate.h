#pragma once

// The stand-in server's listening socket. The HTTP layer keeps a request's whole body in memory
// (twice, while it reads) before any handler sees it, so the size rules are kept here, as the
// bytes arrive:
//  - a request whose head announces a body over kMaxBodyBytes, or whose bytes pass it, or whose
//    head passes kMaxHeadBytes, is answered 413 with a refusal and closed;
//  - the unfinished requests of all connections together hold at most kMaxPendingBytes; the
//    request that would pass it is refused the same way;
//  - each connection's system receive buffer is kept small, so that no single read overshoots
//    these limits by more than kReceiveBufferBytes.
// Whatever a refused connection still sends is read and dropped until it closes (or for a few
// seconds), so that the client reads the refusal rather than a reset.

#include <QTcpServer>

#include <memory>

namespace demo {

class RequestGate : public QTcpServer {
public:
    static constexpr qint64 kMaxHeadBytes = 64 * 1024;
    static constexpr qint64 kMaxPendingBytes = qint64(32) << 20;
    // The most one read of a connection brings: what passes a limit is seen this soon.
    static constexpr int kReceiveBufferBytes = 256 * 1024;

    using QTcpServer::QTcpServer;

    // Bytes held by unfinished requests now.
    qint64 pendingBytes() const { return *m_pendingTotal; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    // Shared with each connection's count, which may outlive the gate's own members.
    std::shared_ptr<qint64> m_pendingTotal = std::make_shared<qint64>(0);
};

} // namespace demo
