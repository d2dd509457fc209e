#include "RequestReader.h"

#include <boost/asio/buffer.hpp>
#include <boost/beast/http/basic_parser.hpp>
#include <boost/beast/http/error.hpp>

#include <algorithm>
#include <cstring>
#include <limits>

namespace support {

namespace {

namespace http = boost::beast::http;
using boost::beast::string_view;
using ErrorCode = boost::beast::error_code;

// The longest chunk-size line (a size with its extensions), or last chunk with what follows it,
// waited for.
constexpr qsizetype kMaxChunkLine = 1024;

// The body reserved at once when its length is announced: more grows as it comes.
constexpr qint64 kMaxReserved = qint64(8) << 20;

QByteArray bytesOf(string_view text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

bool equalsIgnoringCase(string_view text, const char* lower)
{
    const std::size_t size = std::strlen(lower);
    if (text.size() != size)
        return false;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != lower[i])
            return false;
    }
    return true;
}

// Calls `each` with every member of a comma-separated field value, without the white space
// around it; empty members are passed over.
template <typename Each>
void forEachMember(string_view value, Each each)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t start = 0;
    while (start <= value.size()) {
        std::size_t end = value.find(',', start);
        if (end == string_view::npos)
            end = value.size();
        std::size_t first = start;
        std::size_t last = end;
        while (first < last && isSpace(value[first]))
            ++first;
        while (last > first && isSpace(value[last - 1]))
            --last;
        if (last > first)
            each(value.substr(first, last - first));
        start = end + 1;
    }
}

bool isHexDigit(char c)
{
    const char lower = char(c | 0x20);
    return (c >= '0' && c <= '9') || (lower >= 'a' && lower <= 'f');
}

enum class ChunkLine { ToCome, Whole, Refused };

// What has come of the chunk-size line at the start of `bytes` (after the CR LF that ends the
// chunk before it): its end is still to come, it is whole, or it cannot be read one way, which the
// parser would not tell before more came:
//  - it leaves a quoted extension open at its CR LF: the parser looks for the closing quote past
//    the line's end, and would wait for it;
//  - it is the last chunk's, and what follows it is not the CR LF that ends the body: trailer
//    fields are refused, and the parser would wait for the empty line that ends them.
// The last chunk's line is whole only with that CR LF after it.
ChunkLine chunkLine(const char* bytes, qsizetype size)
{
    const qsizetype start = size >= 2 && bytes[0] == '\r' && bytes[1] == '\n' ? 2 : 0;
    const char* found = static_cast<const char*>(memmem(bytes + start, std::size_t(size - start), "\r\n", 2));
    if (!found)
        return ChunkLine::ToCome;
    const qsizetype end = found - bytes;
    bool quoted = false;
    qsizetype at = start;
    for (; at < end; ++at) {
        if (bytes[at] == '"')
            quoted = !quoted;
        else if (quoted && bytes[at] == '\\')
            ++at;   // an escaped character, the line's CR too
    }
    if (quoted || at > end)
        return ChunkLine::Refused;
    qsizetype digits = start;
    while (digits < end && isHexDigit(bytes[digits]))
        ++digits;
    const bool last = digits > start && std::all_of(bytes + start, bytes + digits, [](char c) { return c == '0'; });
    if (!last)
        return ChunkLine::Whole;
    const qsizetype after = end + 2;
    if ((size > after && bytes[after] != '\r') || (size > after + 1 && bytes[after + 1] != '\n'))
        return ChunkLine::Refused;
    return size >= after + 2 ? ChunkLine::Whole : ChunkLine::ToCome;
}

} // namespace

// One request, read by the parser. It keeps what the parser gives and refuses, by setting the
// error the parser then stops with, what it would take but the server does not.
class RequestReader::Parser final : public http::basic_parser<true> {
public:
    Parser(const Limits& limits, ParsedRequest& request)
        : m_limits(limits)
        , m_request(request)
    {
        header_limit(std::uint32_t(std::min<qint64>(limits.maxHeadBytes, 0x7fffffff)));
        // Not boost::none for no limit: this parser compares a length with the optional limit,
        // and an empty optional is less than every length.
        body_limit(limits.maxBodyBytes > 0 ? std::uint64_t(limits.maxBodyBytes)
                                           : std::numeric_limits<std::uint64_t>::max());
    }

    // The end of the bytes of the current put(): a field line's end is looked for up to it.
    const char* inputEnd = nullptr;
    // A limit of the reader's own was passed (the parser's are told by their errors).
    bool tooLarge = false;
    // The head expects what the server cannot do.
    bool expectationFailed = false;
    // The head asks for a go-ahead before its body is sent.
    bool asksContinue = false;

private:
    void on_request_impl(http::verb, string_view method, string_view target, int version,
                         ErrorCode& ec) override
    {
        // The parser takes bytes past ASCII in a target; an address is ASCII.
        if (std::any_of(target.begin(), target.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            ec = http::error::bad_target;
            return;
        }
        m_request.method = bytesOf(method);
        m_request.target = bytesOf(target);
        m_http10 = version == 10;
    }

    void on_response_impl(int, string_view, int, ErrorCode& ec) override { ec = http::error::bad_version; }

    void on_field_impl(http::field field, string_view name, string_view value, ErrorCode& ec) override
    {
        if (is_header_done()) {
            // A trailer field after the last chunk: another reader could take it for the end of
            // the request, or for the head of the next.
            ec = http::error::bad_field;
            return;
        }
        if (++m_fields > m_limits.maxFields) {
            tooLarge = true;
            ec = http::error::header_limit;
            return;
        }
        // The parser unfolds a folded line into the value of the field before it; a reader
        // that does not would see a field of its own there. The name lies in the bytes given,
        // so the line's end is found there: a space or tab after it folds the next line on.
        const char* at = name.data() + name.size();
        const void* cr = std::memchr(at, '\r', std::size_t(inputEnd - at));
        const char* lineEnd = static_cast<const char*>(cr);
        if (!lineEnd || lineEnd + 2 >= inputEnd || lineEnd[2] == ' ' || lineEnd[2] == '\t') {
            ec = http::error::bad_obs_fold;
            return;
        }
        if (field == http::field::connection || field == http::field::proxy_connection) {
            // The parser lets `keep-alive` keep an HTTP/1.0 connection even beside `close`. (It
            // reads Proxy-Connection as Connection: so does this.)
            forEachMember(value, [this](string_view option) { m_closeAsked = m_closeAsked || equalsIgnoringCase(option, "close"); });
        } else if (field == http::field::expect) {
            forEachMember(value, [this](string_view expectation) {
                if (equalsIgnoringCase(expectation, "100-continue"))
                    m_continueAsked = true;
                else
                    m_unmetExpectation = true;
            });
        }
        if (field == http::field::content_length) {
            // One length of digits: the parser would also take a list of equal ones, or the
            // same length twice.
            if (m_lengthGiven || value.empty()
                || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                ec = http::error::bad_content_length;
                return;
            }
            m_lengthGiven = true;
        } else if (field == http::field::transfer_encoding) {
            // Chunks are the one coding a body comes in here; the parser would read a body of
            // another coding, or none, as having no length at all.
            if (!equalsIgnoringCase(value, "chunked")) {
                ec = http::error::bad_transfer_encoding;
                return;
            }
            m_codingGiven = true;
        }
        m_request.headers.append({bytesOf(name), bytesOf(value)});
    }

    void on_header_impl(ErrorCode& ec) override
    {
        // An HTTP/1.0 peer knows no chunks: a coding there is a framing another reader ignores.
        if (m_codingGiven && (m_http10 || !chunked())) {
            ec = http::error::bad_transfer_encoding;
            return;
        }
        if (m_unmetExpectation) {
            expectationFailed = true;
            ec = http::error::bad_value;
            return;
        }
        m_request.keepAlive = keep_alive() && !m_closeAsked;
        // An HTTP/1.0 client cannot be told to go on: it sends its body anyway.
        asksContinue = m_continueAsked && !m_http10;
    }

    void on_body_init_impl(const boost::optional<std::uint64_t>& length, ErrorCode&) override
    {
        if (length)
            m_request.body.reserve(qsizetype(std::min<std::uint64_t>(*length, kMaxReserved)));
    }

    std::size_t on_body_impl(string_view body, ErrorCode&) override
    {
        m_request.body.append(body.data(), qsizetype(body.size()));
        return body.size();
    }

    void on_chunk_header_impl(std::uint64_t, string_view extensions, ErrorCode& ec) override
    {
        // The parser ends the line at its first CR LF, but takes a bare LF within a quoted
        // extension: a reader that ends lines at LF would find the chunk's data elsewhere.
        if (extensions.find_first_of("\r\n") != string_view::npos)
            ec = http::error::bad_chunk_extension;
    }

    std::size_t on_chunk_body_impl(std::uint64_t, string_view body, ErrorCode&) override
    {
        m_request.body.append(body.data(), qsizetype(body.size()));
        return body.size();
    }

    void on_finish_impl(ErrorCode&) override {}

    const Limits& m_limits;
    ParsedRequest& m_request;
    int m_fields = 0;
    bool m_http10 = false;
    bool m_lengthGiven = false;
    bool m_codingGiven = false;
    bool m_closeAsked = false;
    bool m_continueAsked = false;
    bool m_unmetExpectation = false;
};

RequestReader::RequestReader(const Limits& limits)
    : m_limits(limits)
{
    startRequest();
}

RequestReader::~RequestReader() = default;

void RequestReader::append(const char* data, qint64 size)
{
    if (m_failed || size <= 0)
        return;
    if (m_at > 0) {
        // What was read goes before more comes, so the buffer holds only what is still unread.
        m_buffer.remove(0, m_at);
        m_checked = std::max<qsizetype>(m_checked - m_at, 0);
        m_at = 0;
    }
    m_buffer.append(data, qsizetype(size));
    m_started = true;
}

bool RequestReader::inBody() const
{
    return m_parser->is_header_done() && !m_complete;
}

bool RequestReader::headRead() const
{
    return m_parser->is_header_done();
}

qint64 RequestReader::announcedBody() const
{
    if (m_parser->chunked())
        return -1;
    const auto length = m_parser->content_length();
    return length ? qint64(std::min<std::uint64_t>(*length, std::uint64_t(std::numeric_limits<qint64>::max()))) : 0;
}

qint64 RequestReader::bodyToCome() const
{
    if (m_parser->chunked())
        return -1;
    const auto remaining = m_parser->content_length_remaining();
    return remaining ? qint64(std::min<std::uint64_t>(*remaining, std::uint64_t(std::numeric_limits<qint64>::max()))) : 0;
}

void RequestReader::discard()
{
    m_buffer.clear();
    m_at = 0;
    m_request = {};
    m_requestBytes = 0;
    m_headBytes = 0;
    m_started = false;
    m_failed = true;
}

RequestReader::Outcome RequestReader::next()
{
    if (m_failed)
        return m_fault;
    if (m_complete)
        return Outcome::Request;
    const auto fail = [this](Outcome fault) {
        m_failed = true;
        m_fault = fault;
        return fault;
    };
    for (;;) {
        if (!m_parser->got_some()) {
            // Empty lines before a request are passed over (a client may end the request before
            // with one too many); they are part of its head, for its size and its time.
            while (m_buffer.size() - m_at >= 2 && m_buffer[m_at] == '\r' && m_buffer[m_at + 1] == '\n') {
                m_at += 2;
                m_headBytes += 2;
                m_requestBytes += 2;
            }
            if (m_headBytes > m_limits.maxHeadBytes)
                return fail(Outcome::TooLarge);
            if (m_buffer.size() - m_at == 1 && m_buffer[m_at] == '\r')
                return Outcome::NeedMore;   // the line's LF, or something else, is to come
        }
        const qsizetype size = m_buffer.size() - m_at;
        if (size == 0)
            return Outcome::NeedMore;

        if (m_lineAwaited) {
            // The parser waits for a chunk-size line: it is given the bytes again once the line
            // has come whole (the last chunk's with the body's end: given the line with a byte
            // after it alone, the parser would fail its own check).
            switch (chunkLine(m_buffer.constData() + m_at, size)) {
            case ChunkLine::Refused:
                return fail(Outcome::Malformed);
            case ChunkLine::ToCome:
                return size > kMaxChunkLine ? fail(Outcome::Malformed) : Outcome::NeedMore;
            case ChunkLine::Whole:
                break;
            }
        }

        ErrorCode ec;
        const char* data = m_buffer.constData() + m_at;
        m_parser->inputEnd = data + size;
        const bool headDone = m_parser->is_header_done();
        const std::size_t used = m_parser->put(boost::asio::const_buffer(data, std::size_t(size)), ec);
        m_at += qsizetype(used);
        m_requestBytes += qint64(used);
        if (used > 0)
            m_lineAwaited = false;
        if (!headDone)
            m_headBytes += qint64(used);
        const bool needMore = ec == http::error::need_more;
        if (ec && !needMore) {
            const bool tooLarge = m_parser->tooLarge || ec == http::error::header_limit || ec == http::error::body_limit;
            return fail(tooLarge                        ? Outcome::TooLarge
                        : m_parser->expectationFailed ? Outcome::ExpectationFailed
                                                      : Outcome::Malformed);
        }
        if (m_parser->is_done()) {
            m_complete = true;
            return Outcome::Request;
        }
        const qsizetype unread = m_buffer.size() - m_at;
        if (!m_parser->is_header_done()) {
            // Until the head ends, what is unread is more of it. (The parser bounds each look at
            // the head, not the whole of it: a head that comes in pieces would pass its bound.)
            if (m_headBytes + unread > m_limits.maxHeadBytes)
                return fail(Outcome::TooLarge);
            // The parser refuses a line that ends otherwise than in CR LF once it reads the head,
            // but a head that came in pieces is read only once its blank line has come: one
            // that never ends so would wait for its time to run out.
            if (!linesEndWell())
                return fail(Outcome::Malformed);
        } else if (m_headBytes > m_limits.maxHeadBytes) {
            return fail(Outcome::TooLarge);
        } else if (!headDone && m_parser->asksContinue && unread == 0) {
            // The client holds its body back until it is told to go on. One that sent some of it
            // with the head has not waited, and is not told.
            return Outcome::Continue;
        }
        if (needMore || used == 0) {
            // Within a body the parser waits only for a chunk-size line, or the last chunk's
            // end: neither is long.
            if (m_parser->is_header_done()) {
                m_lineAwaited = true;
                if (unread > kMaxChunkLine || chunkLine(m_buffer.constData() + m_at, unread) == ChunkLine::Refused)
                    return fail(Outcome::Malformed);
            }
            return Outcome::NeedMore;
        }
    }
}

bool RequestReader::linesEndWell()
{
    m_checked = std::max(m_checked, m_at);
    for (; m_checked < m_buffer.size(); ++m_checked) {
        const char c = m_buffer[m_checked];
        if (c == '\n' && (m_checked == m_at || m_buffer[m_checked - 1] != '\r'))
            return false;
        if (c == '\r' && m_checked + 1 == m_buffer.size())
            break;   // its LF, or something else, is to come
        if (c == '\r' && m_buffer[m_checked + 1] != '\n')
            return false;
        // A line that starts with white space folds onto the line before it, or is not a field
        // line at all (the blank line that ends the head holds nothing): the parser would wait
        // for the head's end to refuse it, and a head that never ends for its time to run out.
        if ((c == ' ' || c == '\t') && (m_checked == m_at || m_buffer[m_checked - 1] == '\n'))
            return false;
    }
    return true;
}

ParsedRequest RequestReader::takeRequest()
{
    ParsedRequest request = std::move(m_request);
    startRequest();
    return request;
}

void RequestReader::startRequest()
{
    m_request = {};
    m_parser = std::make_unique<Parser>(m_limits, m_request);
    m_requestBytes = 0;
    m_headBytes = 0;
    m_complete = false;
    m_lineAwaited = false;
    m_started = m_buffer.size() > m_at;
    m_checked = m_at;
}

} // namespace support
