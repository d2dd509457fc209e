// The stand-in server's one reader of requests: the same requests however their bytes are cut
// as they arrive, and a refusal, never a request, for every head or framing that another reader
// could take otherwise.
#include "httpserver/RequestReader.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <random>
#include <string>
#include <gtest/gtest.h>

namespace {

using support::ParsedRequest;
using support::RequestReader;
using Outcome = RequestReader::Outcome;

// What a stream read in these pieces gave: its requests, the go-aheads it asked for, then how it
// stopped.
struct Reading {
    // The requests in the order the reader gave them, each taken right after its Request outcome.
    QList<ParsedRequest> requests;
    // How many times next() answered Continue, counted across all pieces.
    int continues = 0;
    // The outcome that ended the last drain; every piece overwrites it, so this default is never
    // what readInPieces returns.
    Outcome last = Outcome::NeedMore;
};

// Feeds `stream` to a fresh reader in pieces that end at each offset in `cuts` and then at the
// stream's end, so cuts must rise and stay within the stream. With a 10-byte stream and cuts {3,
// 7}, the reader is given bytes 0–3, 3–7 and 7–10. After each piece it drains next(). It stops
// feeding once an outcome other than NeedMore ends a drain, so a refusal leaves later pieces
// unsent.
Reading readInPieces(const QByteArray& stream, const QList<qsizetype>& cuts, const RequestReader::Limits& limits = {})
{
    RequestReader reader(limits);
    Reading reading;
    qsizetype from = 0;
    // Copied so that the stream's own end can be added as the last piece's end without touching
    // the caller's list.
    QList<qsizetype> ends = cuts;
    ends.append(stream.size());
    for (const qsizetype to : ends) {
        // A repeated offset gives a zero-length piece here, which happens in the expectation test
        // when a body is empty.
        reader.append(stream.constData() + from, to - from);
        from = to;
        // Drains every outcome the bytes so far allow: Request and Continue may be followed by
        // more, so next() is asked again; NeedMore or a refusal ends the drain.
        for (reading.last = reader.next(); reading.last == Outcome::Request || reading.last == Outcome::Continue;
             reading.last = reader.next()) {
            // A Continue is only counted; a Request is taken out at once, before next() is asked
            // again.
            if (reading.last == Outcome::Continue)
                ++reading.continues;
            else
                reading.requests.append(reader.takeRequest());
        }
        // Any refusal ends the reading and stays in `last` for the test to check.
        if (reading.last != Outcome::NeedMore)
            break;
    }
    return reading;
}

// Cuts: none, after every byte, and at places chosen by a fixed seed.
QList<QList<qsizetype>> cutsOf(qsizetype size)
{
    // One cut after every byte: a 5-byte stream gives {1, 2, 3, 4}, five one-byte pieces; streams
    // of 0 or 1 byte give no cuts.
    QList<qsizetype> everyByte;
    for (qsizetype i = 1; i < size; ++i)
        everyByte.append(i);
    QList<qsizetype> some;
    // A fixed seed gives the same cuts on every run, so a failure can be repeated.
    std::mt19937 engine(51);
    for (qsizetype at = 0; at < size;) {
        // Steps of 1 to 40 bytes; a step that reaches or passes the end adds no cut and stops the
        // loop.
        at += 1 + qsizetype(engine() % 40);
        if (at < size)
            some.append(at);
    }
    // The empty list stands for the whole stream in one piece.
    return {{}, everyByte, some};
}

// One line per request for comparing: method, target, " close" when the request does not keep the
// connection, each header as [name=value] in the order the reader kept them, then the body in
// braces, for example "GET /e close [Connection=close] {}".
std::string summary(const ParsedRequest& request)
{
    std::string out = request.method.toStdString() + " " + request.target.toStdString() + (request.keepAlive ? "" : " close");
    for (const auto& [name, value] : request.headers)
        out += " [" + name.toStdString() + "=" + value.toStdString() + "]";
    return out + " {" + request.body.toStdString() + "}";
}

// Five requests in one stream, read whole, one byte at a time and in seeded pieces, must give the
// same five summaries each way.
TEST(RequestReader, ReadsRequestsAlikeHoweverTheirBytesAreCut)
{
    // The stream begins with two empty lines, which the reader passes over before the first
    // request line. It mixes framings the reader must accept: a length written with leading zeros,
    // read as 5 for "hello"; chunks named in mixed case, with extensions after ';' (a space around
    // it too) and a last chunk written "00"; an HTTP/1.0 request kept open by keep-alive; and a
    // close.
    const QByteArray stream =
        "\r\n\r\nPOST /a?x=1 HTTP/1.1\r\nHost: h\r\nContent-Length: 005\r\nX-Note:\t\xe4\xb8\xad \t\r\n\r\nhello"
        "GET /b HTTP/1.1\r\nHost: h\r\n\r\n"
        "POST /c HTTP/1.1\r\nTransfer-Encoding: Chunked\r\n\r\n3;name=value\r\nabc\r\n2 ; a=\"b c\"\r\nde\r\n00\r\n\r\n"
        "POST /d HTTP/1.0\r\nConnection: keep-alive\r\nContent-Length: 0\r\n\r\n"
        "GET /e HTTP/1.1\r\nConnection: close\r\n\r\n";
    // Header names keep the case they were sent in, the framing headers stay among the others, and
    // the X-Note value keeps its own bytes but loses the tab and spaces around them.
    const std::vector<std::string> expected = {
        "POST /a?x=1 [Host=h] [Content-Length=005] [X-Note=\xe4\xb8\xad] {hello}",
        "GET /b [Host=h] {}",
        "POST /c [Transfer-Encoding=Chunked] {abcde}",
        "POST /d [Connection=keep-alive] [Content-Length=0] {}",
        "GET /e close [Connection=close] {}",
    };
    for (const QList<qsizetype>& cuts : cutsOf(stream.size())) {
        // The trace is the cut count: 0 for the whole stream and the stream's size less one for
        // every byte.
        SCOPED_TRACE(cuts.size());
        const Reading reading = readInPieces(stream, cuts);
        std::vector<std::string> got;
        for (const ParsedRequest& request : reading.requests)
            got.push_back(summary(request));
        EXPECT_EQ(got, expected);
        // After the fifth request the reader waits for more rather than refusing anything.
        EXPECT_EQ(reading.last, Outcome::NeedMore);
    }
}

// Each case must end in its refusal with no request given out first, however the bytes are cut.
// Several cases stop before their head or body ends, so they pass only if the reader refuses on
// the bytes it already has rather than waiting for more.
TEST(RequestReader, RefusesWhatAnotherReaderCouldTakeOtherwise)
{
    // A request line and one field that most cases extend; no empty line ends it yet.
    const QByteArray head = "POST /x HTTP/1.1\r\nHost: h\r\n";
    const QByteArray chunked = head + "Transfer-Encoding: chunked\r\n\r\n";
    // The Host line plus 100 numbered fields, then the Content-Length after them, makes 102 field
    // lines.
    QByteArray manyFields = head;
    for (int i = 0; i < 100; ++i)
        manyFields += "X-" + QByteArray::number(i) + ": v\r\n";
    // A 10-byte body limit: a length of 11 is one past it, and two 6-byte chunks reach 12.
    RequestReader::Limits small;
    small.maxBodyBytes = 10;
    // A case: its label for traces, its bytes, the refusal it must end in, and the limits the
    // reader is built with, the default ones where {} is given.
    const struct {
        const char* shape;
        QByteArray bytes;
        Outcome outcome;
        RequestReader::Limits limits;
    } cases[] = {
        {"a folded line", head + "X-Note: a\r\n Content-Length: 2\r\n\r\n{}", Outcome::Malformed, {}},
        {"a line folded after an empty value", head + "X-Note:\r\n\tContent-Length: 2\r\n\r\n{}", Outcome::Malformed, {}},
        {"a folded length", head + "Content-Length:\r\n 2\r\n\r\n{}", Outcome::Malformed, {}},
        // Refused as soon as the line's first byte has come, not waited on for the head's end.
        {"a line of a space before the head's end", head + " \r\n", Outcome::Malformed, {}},
        {"a line of a tab before the head's end", head + "\t\r\n", Outcome::Malformed, {}},
        {"a fold yet to end", head + "X-Note: a\r\n b", Outcome::Malformed, {}},
        {"a space before the first field", "POST /x HTTP/1.1\r\n Host: h\r\n", Outcome::Malformed, {}},
        {"white space before the colon", head + "Content-Length : 2\r\n\r\n{}", Outcome::Malformed, {}},
        {"a bare LF", head + "Content-Length: 2\n\r\n{}", Outcome::Malformed, {}},
        {"a lone CR", head + "X-Note: a\rContent-Length: 2\r\n\r\n{}", Outcome::Malformed, {}},
        {"a NUL", head + QByteArray("X-Note: a\0b\r\n\r\n", 15), Outcome::Malformed, {}},
        {"a vertical tab", head + "Content-Length: \x0b" "2\r\n\r\n{}", Outcome::Malformed, {}},
        {"a name past ASCII", head + "X-\xe4: a\r\n\r\n", Outcome::Malformed, {}},
        {"a target past ASCII", "GET /\xe4 HTTP/1.1\r\n\r\n", Outcome::Malformed, {}},
        {"a version past 1.1", "GET / HTTP/1.2\r\n\r\n", Outcome::Malformed, {}},
        {"a list of lengths", head + "Content-Length: 2, 2\r\n\r\n{}", Outcome::Malformed, {}},
        {"the length twice", head + "Content-Length: 2\r\ncontent-length: 2\r\n\r\n{}", Outcome::Malformed, {}},
        {"a length with a sign", head + "Content-Length: +2\r\n\r\n{}", Outcome::Malformed, {}},
        {"a length in hex", head + "Content-Length: 0x2\r\n\r\n{}", Outcome::Malformed, {}},
        {"a length and chunks", head + "Content-Length: 2\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n", Outcome::Malformed, {}},
        {"chunks and a length", head + "Transfer-Encoding: chunked\r\nContent-Length: 2\r\n\r\n2\r\n{}\r\n0\r\n\r\n", Outcome::Malformed, {}},
        {"a coding before the chunks", head + "Transfer-Encoding: gzip, chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n", Outcome::Malformed, {}},
        {"chunks twice", head + "Transfer-Encoding: chunked, chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n", Outcome::Malformed, {}},
        {"a coding that is not chunks", head + "Transfer-Encoding: gzip\r\n\r\n{}", Outcome::Malformed, {}},
        {"chunks in HTTP/1.0", "POST /x HTTP/1.0\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n", Outcome::Malformed, {}},
        {"an extension after a space", chunked + "2 a\r\n{}\r\n0\r\n\r\n", Outcome::Malformed, {}},
        {"an extension after a tab", chunked + "2\tx=1\r\n{}\r\n0\r\n\r\n", Outcome::Malformed, {}},
        {"a chunk size with a sign", chunked + "+2\r\n{}\r\n0\r\n\r\n", Outcome::Malformed, {}},
        {"a chunk size in 0x", chunked + "0x2\r\n{}\r\n0\r\n\r\n", Outcome::Malformed, {}},
        {"a chunk past its size", chunked + "1\r\n{}\r\n0\r\n\r\n", Outcome::Malformed, {}},
        {"a bare LF after a chunk", chunked + "2\r\n{}\n0\r\n\r\n", Outcome::Malformed, {}},
        {"a bare LF in a chunk-size line", chunked + "2;a\n\r\n{}\r\n0\r\n\r\n", Outcome::Malformed, {}},
        {"a bare LF in a quoted extension", chunked + "2;a=\"x\ny\"\r\n{}\r\n0\r\n\r\n", Outcome::Malformed, {}},
        {"a lone CR in a quoted extension", chunked + "2;a=\"x\ry\"\r\n{}\r\n0\r\n\r\n", Outcome::Malformed, {}},
        {"a CR LF in a quoted extension", chunked + "2;a=\"x\r\ny\"\r\n{}\r\n0\r\n\r\n", Outcome::Malformed, {}},
        {"a bare LF in the last chunk's extension", chunked + "2\r\n{}\r\n0;a=\"x\ny\"\r\n\r\n", Outcome::Malformed, {}},
        // Refused once the line's CR LF has come, not waited on for the closing quote.
        {"a quote left open at the line's end", chunked + "5;a=\"\r\n", Outcome::Malformed, {}},
        {"a quote left open after a chunk", chunked + "2\r\n{}\r\n5;a=\"x\r\nhello", Outcome::Malformed, {}},
        {"a quote whose close is escaped", chunked + "5;a=\"x\\\"\r\n", Outcome::Malformed, {}},
        {"the line's CR escaped in a quote", chunked + "5;a=\"x\\\r\n", Outcome::Malformed, {}},
        {"a quote left open in the last chunk", chunked + "2\r\n{}\r\n0;a=\"\r\n", Outcome::Malformed, {}},
        {"a quote left open in the last chunk, its end come", chunked + "0;a=\"\r\n\r\n", Outcome::Malformed, {}},
        {"a Connection option with a space", head + "Connection: clo se\r\n\r\n", Outcome::Malformed, {}},
        {"a quoted Connection option", head + "Connection: \"close\"\r\n\r\n", Outcome::Malformed, {}},
        {"a Connection option with a parameter", head + "Connection: keep-alive, close;x\r\n\r\n", Outcome::Malformed, {}},
        {"a Proxy-Connection option with a space", head + "Proxy-Connection: clo se\r\n\r\n", Outcome::Malformed, {}},
        {"a trailer field", chunked + "2\r\n{}\r\n0\r\nX-Trailer: 1\r\n\r\n", Outcome::Malformed, {}},
        // After the last chunk's line, anything but the CR LF that ends the body is refused as
        // soon as it has come, not waited on for an end that never comes.
        {"a CR before the body's end", chunked + "2\r\n{}\r\n0\r\n\r\r\n", Outcome::Malformed, {}},
        {"a DEL in the body's end", chunked + "0\r\n\r\x7f\n", Outcome::Malformed, {}},
        {"a space before the body's end", chunked + "0\r\n \r\n", Outcome::Malformed, {}},
        {"a trailer field yet to end", chunked + "00;a=b\r\nX", Outcome::Malformed, {}},
        {"a chunk-size line without end", chunked + QByteArray(2000, '0'), Outcome::Malformed, {}},
        {"a head past its size", head + "X-Note: " + QByteArray(70 * 1024, 'x') + "\r\n\r\n", Outcome::TooLarge, {}},
        {"empty lines past the head's size", QByteArray(70 * 1024, '\r').replace("\r", "\r\n"), Outcome::TooLarge, {}},
        {"more than 100 field lines", manyFields + "Content-Length: 2\r\n\r\n{}", Outcome::TooLarge, {}},
        {"a length past the body's", head + "Content-Length: 11\r\n\r\n", Outcome::TooLarge, small},
        {"chunks past the body's", chunked + "6\r\n123456\r\n6\r\n123456\r\n0\r\n\r\n", Outcome::TooLarge, small},
    };
    // Every case is read under all three kinds of cuts. The head-size cases send 70 KiB of one
    // field value, or 70 KiB of empty lines (each CR made CR LF), so empty lines before a request
    // count toward the head's size as well.
    for (const auto& c : cases) {
        for (const QList<qsizetype>& cuts : cutsOf(c.bytes.size())) {
            // The trace names the case and its piece count, one more than its cuts.
            SCOPED_TRACE(std::string(c.shape) + ", cut in " + std::to_string(cuts.size() + 1));
            const Reading reading = readInPieces(c.bytes, cuts, c.limits);
            // The summary is streamed only when the expectation fails, which is when the list has
            // a request, so front() is never called on an empty list.
            EXPECT_TRUE(reading.requests.isEmpty()) << summary(reading.requests.front());
            EXPECT_EQ(reading.last, c.outcome);
        }
    }
}

// A close option ends the connection whatever the version and whatever other options come, on one
// Connection line or across several; without one, HTTP/1.1 keeps the connection and HTTP/1.0 keeps
// it only with keep-alive. Options are matched whole and without regard to case, with empty list
// entries and white space around them allowed, so "closed" and "x-close" do not count.
TEST(RequestReader, ACloseOptionEndsTheConnectionWhateverElseConnectionSays)
{
    const struct {
        const char* shape;
        QByteArray version;
        QByteArray fields;
        bool keepAlive;
    } cases[] = {
        {"HTTP/1.1 alone", "1.1", "", true},
        {"HTTP/1.0 alone", "1.0", "", false},
        {"HTTP/1.0 with keep-alive", "1.0", "Connection: Keep-Alive\r\n", true},
        {"HTTP/1.0 with close and keep-alive on one line", "1.0", "Connection: close, keep-alive\r\n", false},
        {"HTTP/1.0 with keep-alive and close on two lines", "1.0", "Connection: keep-alive\r\nConnection: CLOSE\r\n", false},
        {"HTTP/1.0 with close amid other options", "1.0", "Connection: keep-alive,,\tClose ,upgrade\r\n", false},
        {"HTTP/1.1 with keep-alive and close on two lines", "1.1", "Connection: keep-alive\r\nConnection: close\r\n", false},
        {"HTTP/1.1 with an option that only begins with close", "1.1", "Connection: closed, x-close\r\n", true},
    };
    for (const auto& c : cases) {
        // Each case is a GET with Host, the case's fields, then the empty line that ends the head;
        // there is no body.
        const QByteArray bytes = "GET /x HTTP/" + c.version + "\r\nHost: h\r\n" + c.fields + "\r\n";
        for (const QList<qsizetype>& cuts : cutsOf(bytes.size())) {
            SCOPED_TRACE(std::string(c.shape) + ", cut in " + std::to_string(cuts.size() + 1));
            const Reading reading = readInPieces(bytes, cuts);
            // Exactly one request; ASSERT ends this case here rather than reading front() of an
            // empty list.
            ASSERT_EQ(reading.requests.size(), 1);
            EXPECT_EQ(reading.requests.front().keepAlive, c.keepAlive);
        }
    }
}

// Continue comes only for an HTTP/1.1 request that asks 100-continue, has body bytes still to come
// and keeps within its limits; any other expectation is refused whatever the version.
TEST(RequestReader, AsksForAGoAheadOnlyWhileAnHttp11ClientHoldsItsBodyBack)
{
    RequestReader::Limits small;
    small.maxBodyBytes = 10;
    const struct {
        const char* shape;
        QByteArray head;   // sent first, however cut; then the body, whole
        QByteArray body;
        int continues;
        Outcome last;
        RequestReader::Limits limits;
    } cases[] = {
        {"a length", "POST /x HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n", "{}", 1, Outcome::NeedMore, {}},
        {"chunks", "POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\nExpect: 100-Continue\r\n\r\n", "2\r\n{}\r\n0\r\n\r\n", 1, Outcome::NeedMore, {}},
        {"the go-ahead asked twice", "POST /x HTTP/1.1\r\nExpect: 100-continue\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n", "{}", 1, Outcome::NeedMore, {}},
        {"no body", "POST /x HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 0\r\n\r\n", "", 0, Outcome::NeedMore, {}},
        {"HTTP/1.0", "POST /x HTTP/1.0\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n", "{}", 0, Outcome::NeedMore, {}},
        {"a body past its limit", "POST /x HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 11\r\n\r\n", "", 0, Outcome::TooLarge, small},
        {"another expectation", "POST /x HTTP/1.1\r\nExpect: x\r\nContent-Length: 2\r\n\r\n", "", 0, Outcome::ExpectationFailed, {}},
        {"another beside the go-ahead", "POST /x HTTP/1.1\r\nExpect: 100-continue, x\r\nContent-Length: 2\r\n\r\n", "", 0, Outcome::ExpectationFailed, {}},
        {"another in HTTP/1.0", "POST /x HTTP/1.0\r\nExpect: x\r\nContent-Length: 2\r\n\r\n", "", 0, Outcome::ExpectationFailed, {}},
    };
    for (const auto& c : cases) {
        // Taken by value, since the head's end is added below as one more cut.
        for (QList<qsizetype> cuts : cutsOf(c.head.size())) {
            SCOPED_TRACE(std::string(c.shape) + ", cut in " + std::to_string(cuts.size() + 1));
            // This cut makes the head's last byte end a piece, so the reader has the whole head
            // and no body byte yet; with an empty body, the body's piece has no bytes.
            cuts.append(c.head.size());
            const Reading reading = readInPieces(c.head + c.body, cuts, c.limits);
            // Asking twice still gives one Continue; no body, HTTP/1.0 or a refusal gives none.
            EXPECT_EQ(reading.continues, c.continues);
            EXPECT_EQ(reading.last, c.last);
            // A reading that ends waiting has read its one request; a refusal gives none.
            EXPECT_EQ(reading.requests.size(), c.last == Outcome::NeedMore ? 1 : 0);
        }
    }
    // A client that sent its body with its head did not wait, and is not told to go on.
    const Reading sentTogether = readInPieces(cases[0].head + cases[0].body, {});
    // cases[0] is the 2-byte body by length that asks 100-continue, here sent in a single piece
    // with its head.
    EXPECT_EQ(sentTogether.continues, 0);
    EXPECT_EQ(sentTogether.requests.size(), 1);
}

} // namespace
