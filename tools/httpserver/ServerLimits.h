#pragma once

// What the stand-in server takes from its clients and keeps for them, kept by each connection
// as it reads and writes (HttpConnection). 0 means no limit. The defaults are those of a test's
// server: only the head is bounded; the demo's server sets the rest.

#include <QtGlobal>

namespace support {

struct ServerLimits {
    // A request head (request line and fields) over maxHeadBytes or maxHeadFields, or a body
    // over maxBodyBytes, is answered 413 and its connection closed.
    qint64 maxHeadBytes = 64 * 1024;
    int maxHeadFields = 100;
    qint64 maxBodyBytes = 0;
    // The requests still being read, on all connections together: the one that would pass it
    // is answered 503 (Busy; 413 when it alone passes it) and its connection closed, at its head
    // when the length it announces would.
    qint64 maxPendingBytes = 0;
    // What a connection is owed (replies it has not taken yet), and what all are owed together
    // (a reply body many are owed counted once): past either, no further request of a
    // connection that is owed something is read until it falls. Past the total, a connection
    // owed nothing is served only within a small allowance, all the allowances together within
    // an eighth of the total, and refused at once (Busy) past either: what the others are owed
    // may not fall for as long as their clients take it slowly, and a client waiting for that
    // would wait without end.
    qint64 maxOwedBytes = 0;
    qint64 maxOwedTotal = 0;
    // A request head not complete within headTimeoutMs of its first byte (or of the connection
    // opening, for the first), or a client that sends nothing within a body or between requests
    // for idleTimeoutMs, closes the connection. While a connection is owed a reply, a client
    // that takes none of it for idleTimeoutMs has its connection reset, whatever it sends.
    int headTimeoutMs = 0;
    int idleTimeoutMs = 0;
    // Connections held at once; one past them is answered 503 and closed.
    int maxConnections = 0;
    // The system's buffers of each connection: what one read may bring, and what the system
    // takes in of the replies a client has not read (beyond what the connection holds).
    int receiveBufferBytes = 0;
    int sendBufferBytes = 0;
};

// Why a server keeping these limits refuses a request; the connection then closes.
enum class Refusal {
    Malformed,            // 400: it cannot be read one way
    TooLarge,             // 413: past a size limit
    ExpectationFailed,    // 417: an Expect other than 100-continue
    TooManyConnections,   // 503: past the connections held
    Busy,                 // 503: all connections together are owed, or are sending, past their bound
};

inline int statusOf(Refusal refusal)
{
    switch (refusal) {
    case Refusal::Malformed: return 400;
    case Refusal::TooLarge: return 413;
    case Refusal::ExpectationFailed: return 417;
    case Refusal::TooManyConnections:
    case Refusal::Busy: return 503;
    }
    return 500;
}

} // namespace support
