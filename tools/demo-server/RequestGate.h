#pragma once

// The stand-in server's listening socket. The HTTP layer keeps a request's whole body in memory
// (twice, while it reads) before any handler sees it, and reads whatever a client sends for as
// long as it likes, so the rules on size and time are kept here, as the bytes arrive:
//  - a request whose head announces a body over kMaxBodyBytes, or whose body passes it, or whose
//    head passes kMaxHeadBytes, is answered 413 ("请求过大") and closed; one whose head, length or
//    chunks the HTTP layer could read otherwise than the gate (RequestFraming.h says which) is
//    answered 400 ("请求格式错误") and closed. The rest of a refused request is not read: its
//    connection closes at once, and what it held goes with it;
//  - the requests still being read, on all connections together, hold at most
//    kMaxPendingBytes; the request that would pass it is refused the same way. A request leaves
//    that total as soon as it has been read whole;
//  - each connection's system receive buffer is kept small, so that no single read overshoots
//    these limits by more than kReceiveBufferBytes;
//  - a connection whose request head is not complete within the head timeout of its first byte
//    (or of the connection opening; an empty line before a request is one of its bytes), or that
//    sends nothing for the idle timeout between requests or within a body, is closed; so is one
//    whose request asked for it ("Connection: close", or HTTP/1.0 without keep-alive), once it
//    has that request's reply, written whole: nothing sent after that request is read;
//  - while a connection is owed replies, only its client taking some of them keeps it open: one
//    that takes none for the idle timeout is reset (what it is owed is dropped), whatever it
//    sends meanwhile. (How much it may be owed is bounded where the replies are written.)
//  - at most maxConnections are held at once, below the process's descriptor limit; a
//    connection past them is answered 503 and closed.

#include <QTcpServer>

#include <memory>

namespace demo {

// The connections held at once by default: up to 1000, leaving 64 descriptors of the process's
// limit for everything else.
int defaultMaxConnections();

struct GateSettings {
    int headTimeoutMs = 5000;
    int idleTimeoutMs = 15000;
    int maxConnections = defaultMaxConnections();
};

class RequestGate : public QTcpServer {
public:
    static constexpr qint64 kMaxHeadBytes = 64 * 1024;
    static constexpr qint64 kMaxPendingBytes = qint64(32) << 20;
    // The most one read of a connection brings: what passes a limit is seen this soon.
    static constexpr int kReceiveBufferBytes = 256 * 1024;

    using Settings = GateSettings;

    explicit RequestGate(Settings settings = {}, QObject* parent = nullptr);

    // Bytes held by requests still being read, and the connections held, now.
    qint64 pendingBytes() const { return m_totals->pendingBytes; }
    int connections() const { return m_totals->connections; }

    struct Totals {
        qint64 pendingBytes = 0;
        int connections = 0;
    };

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    Settings m_settings;
    // Shared with each connection's watch, which may outlive the gate's own members.
    std::shared_ptr<Totals> m_totals = std::make_shared<Totals>();
};

} // namespace demo
