#pragma once

// Where the requests on one connection begin and end, read from the bytes as they arrive: a
// head up to its blank line, then a body of the length the head announces or in chunks. The
// gate follows it to count what each unfinished request holds and to refuse what the HTTP
// layer would misread: a malformed length or chunk size would otherwise reach a handler as a
// request without a body.

#include <QByteArray>

namespace demo {

class RequestFraming {
public:
    enum class Verdict {
        Fine,
        Malformed,   // a length, chunk size or framing that cannot be read: 400
        TooLarge,    // a head or body past its limit: 413
    };

    RequestFraming(qint64 maxHeadBytes, qint64 maxBodyBytes)
        : m_maxHeadBytes(maxHeadBytes), m_maxBodyBytes(maxBodyBytes) {}

    // Reads the next bytes of the connection. Stops at the first request that completes: the
    // bytes it used are `used` (the rest belong to the next request; call again with them).
    struct Step {
        Verdict verdict = Verdict::Fine;
        qsizetype used = 0;
        bool headDone = false;        // the head of the current request has been read whole
        bool requestDone = false;     // the current request has been read whole
    };
    Step read(const char* data, qsizetype size);

    // Between requests: no byte of the next one has come yet.
    bool idle() const { return m_state == State::Head && m_head.isEmpty(); }
    // The current request's head asked for the connection to close after its reply.
    bool closeAfter() const { return m_closeAfter; }

private:
    enum class State { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailer };

    Verdict headRead();
    Verdict chunkSizeRead(const QByteArray& line);
    void startNext();

    qint64 m_maxHeadBytes;
    qint64 m_maxBodyBytes;
    State m_state = State::Head;
    QByteArray m_head;           // the head so far; in the chunk states, the current line
    qint64 m_remaining = 0;      // body or chunk bytes still to come
    qint64 m_bodyBytes = 0;      // chunk data of this request so far
    qint64 m_trailerBytes = 0;
    bool m_closeAfter = false;
};

} // namespace demo
