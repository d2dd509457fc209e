#pragma once

// Where the requests on one connection begin and end, read from the bytes as they arrive: a
// head up to its blank line, then a body of the length the head announces or in chunks. The
// gate follows it to count what each unfinished request holds and to refuse what the HTTP
// layer would misread: a malformed length or chunk size would otherwise reach a handler as a
// request without a body.
//
// The HTTP layer behind the gate reads a request on its own, more leniently than HTTP/1.1
// allows: it takes a folded line as part of the field before it, a name with white space
// before its colon as no field at all, a lone CR as the end of a line, a trailer section as the
// end of the request after its first line. Wherever the two could disagree on where a request
// ends, one would count a body the other takes for requests, so the framing takes only what
// both read alike and calls the rest malformed:
//  - the request line is a method, one space, a target of visible characters, one space and
//    HTTP/1.x; empty lines before it are passed over, and count towards its head;
//  - every line ends in CR LF: no bare LF, no CR alone;
//  - a field line is a name of token characters, a colon right after it, and a value of
//    visible characters, spaces and tabs (bytes past ASCII are taken as they are, unread); no
//    line of the head starts with white space (a folded line);
//  - one Content-Length of digits, or a Transfer-Encoding whose last coding is chunked, never
//    both;
//  - a chunk size of hex digits at the start of its line, CR LF after each chunk's data, and
//    no trailer fields after the last chunk.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace demo {

class RequestFraming {
public:
    enum class Verdict {
        Fine,
        Malformed,   // a head, length, chunk size or framing that cannot be read one way: 400
        TooLarge,    // a head or body past its limit: 413
    };

    RequestFraming(qint64 maxHeadBytes, qint64 maxBodyBytes)
        : m_maxHeadBytes(maxHeadBytes), m_maxBodyBytes(maxBodyBytes) {}

    // Reads the next bytes of the connection; each byte is given once, in order. Stops at the
    // first request that completes: the bytes it used are `used` (the rest belong to the next
    // request; call again with them).
    struct Step {
        Verdict verdict = Verdict::Fine;
        qsizetype used = 0;
        bool headDone = false;        // the head of the current request has been read whole
        bool requestDone = false;     // the current request has been read whole
    };
    Step read(const char* data, qsizetype size);

    // Between requests: no byte of the next one has come yet (an empty line before a request
    // is one of its bytes).
    bool idle() const { return m_state == State::Head && m_headBytes == 0; }
    // The current request's head asked for the connection to close after its reply.
    bool closeAfter() const { return m_closeAfter; }

private:
    enum class State { Head, Body, ChunkSize, ChunkData, ChunkEnd, LastChunkEnd };

    Verdict headLineRead(QByteArrayView line, bool& headEnded);
    Verdict requestLineRead(QByteArrayView line);
    Verdict fieldLineRead(QByteArrayView line);
    Verdict headRead();
    Verdict chunkSizeRead(QByteArrayView line);
    void startNext();

    qint64 m_maxHeadBytes;
    qint64 m_maxBodyBytes;
    State m_state = State::Head;
    QByteArray m_line;           // the line being read (of the head, or a chunk size)
    qint64 m_headBytes = 0;      // bytes of the current head so far, empty lines before it included
    qint64 m_remaining = 0;      // body or chunk bytes still to come; CR LF bytes after a chunk
    qint64 m_bodyBytes = 0;      // chunk data of this request so far
    // What the head says so far.
    bool m_requestLineRead = false;
    bool m_http10 = false;
    bool m_lengthGiven = false;
    qint64 m_length = 0;
    QList<QByteArray> m_codings;
    bool m_closeAsked = false;
    bool m_keepAliveAsked = false;
    bool m_closeAfter = false;
};

} // namespace demo
