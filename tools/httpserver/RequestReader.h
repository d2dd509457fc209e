#pragma once

// The requests of one connection, read from its bytes as they arrive by one strict HTTP/1.1
// parser: each byte is read once, and what the parser gives (method, target, fields, body) is
// the request the server serves. Nothing else frames a request, so nothing can read the same
// bytes another way.
//
// What the parser takes is HTTP/1.1 as RFC 9112 writes it, and the reader keeps it stricter
// where a lenient reader elsewhere could take the same bytes for another request:
//  - the request line is a method, one space, a target of visible ASCII, one space and
//    HTTP/1.0 or HTTP/1.1; empty lines (CR LF) before it are passed over and count towards its
//    head;
//  - every line ends in CR LF; a field line is a token name, a colon right after it and a value
//    without control characters other than tab; a line that starts with white space (a folded
//    line, or one of white space alone) is refused as soon as that space has come, although the
//    parser would unfold it;
//  - one Content-Length of digits alone (no list, no second field), or one Transfer-Encoding
//    that is exactly chunked, never both, and none in an HTTP/1.0 request;
//  - a chunk size of hex digits, extensions only after a semicolon, CR LF after each chunk's
//    data, and no trailer fields after the last chunk (the parser would take them): the last
//    chunk's line is followed by the CR LF that ends the body, and anything else there is
//    refused as soon as it has come;
//  - a chunk-size line ends in CR LF and holds no other CR or LF, within a quoted extension
//    neither (the parser takes one there; a reader that ends lines at LF would not), and closes
//    every quote it opens before that CR LF (the parser would read on past it for the quote);
//  - the head holds at most maxHeadBytes and maxFields field lines; the body, maxBodyBytes.
//
// What the head asks of the connection:
//  - a `close` option in Connection (any line, any case) ends it after the reply, in either
//    version, whatever else the field says; without one, HTTP/1.1 keeps it and HTTP/1.0 keeps it
//    only with `keep-alive`; a Connection (or Proxy-Connection) value that is not a list of
//    tokens is refused (the parser does so);
//  - `Expect: 100-continue` on HTTP/1.1 asks for a go-ahead before the body is sent (HTTP/1.0
//    knows no such reply: there it is ignored); any other expectation cannot be met.

#include <QByteArray>
#include <QList>
#include <QPair>

#include <memory>

namespace support {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// A request as the parser read it.
struct ParsedRequest {
    QByteArray method;
    QByteArray target;                // as sent: the path and query, or an absolute address
    HeaderList headers;               // in order, names as sent
    QByteArray body;                  // without its chunk framing
    bool keepAlive = true;            // false: the client asked to close after the reply
};

class RequestReader {
public:
    struct Limits {
        qint64 maxHeadBytes = 64 * 1024;   // request line and fields, empty lines before them included
        int maxFields = 100;
        qint64 maxBodyBytes = 0;           // 0: no limit
    };

    enum class Outcome {
        NeedMore,    // the request being read is not complete: append more
        Request,     // a request is complete: takeRequest()
        Continue,    // a head that asks for a go-ahead is read, and none of its body has come:
                     // send "100 Continue", then next() again
        Malformed,   // a request that cannot be read one way only: answer 400 and close
        TooLarge,    // a head or body past its limit: answer 413 and close
        ExpectationFailed,   // a head that expects what the server cannot do: answer 417 and close
    };

    explicit RequestReader(const Limits& limits);
    ~RequestReader();
    RequestReader(const RequestReader&) = delete;
    RequestReader& operator=(const RequestReader&) = delete;

    // The next bytes of the connection, in order.
    void append(const char* data, qint64 size);
    // Reads on from where it stopped, up to the end of the next request. After a fault nothing
    // more is read.
    Outcome next();
    // The request next() reported; the reader goes on with the bytes after it.
    ParsedRequest takeRequest();
    // Drops what is buffered and the request being read: nothing more of the connection is read.
    void discard();

    // A byte of the next request has come (an empty line before it is one).
    bool started() const { return m_started; }
    // The head of the request being read is complete; its body is still coming.
    bool inBody() const;
    // The head of the request being read is complete (its body may have come too).
    bool headRead() const;
    // The body that head announces: its length, or -1 for chunks (known once they end).
    qint64 announcedBody() const;
    // Of that body, the bytes still to come: -1 for chunks.
    qint64 bodyToCome() const;
    // What the reader holds of requests not yet complete: bytes appended and not yet read, and
    // the head and body read so far.
    qint64 heldBytes() const { return (m_buffer.size() - m_at) + m_requestBytes; }

private:
    class Parser;

    void startRequest();
    bool linesEndWell();

    Limits m_limits;
    std::unique_ptr<Parser> m_parser;
    ParsedRequest m_request;
    QByteArray m_buffer;
    qsizetype m_at = 0;            // bytes of m_buffer already read
    qsizetype m_checked = 0;       // of the head's unread bytes, those whose line ends were checked
    qint64 m_requestBytes = 0;     // bytes read for the request being read
    qint64 m_headBytes = 0;        // of them, its head's (empty lines before it included)
    bool m_started = false;
    bool m_complete = false;
    bool m_lineAwaited = false;    // the parser waits for a chunk-size line (the unread bytes start with it)
    bool m_failed = false;
    Outcome m_fault = Outcome::Malformed;
};

} // namespace support
