#include "RequestFraming.h"

#include <QList>

#include <algorithm>
#include <cstring>

namespace demo {

namespace {

// The longest chunk-size line taken (a size with its extensions).
constexpr qsizetype kMaxChunkLine = 1024;

// A length as the head writes it: decimal digits alone, few enough to fit.
bool readLength(const QByteArray& text, qint64& length)
{
    if (text.isEmpty() || text.size() > 18)
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    length = text.toLongLong();
    return true;
}

QList<QByteArray> listItems(const QByteArray& value)
{
    QList<QByteArray> items;
    for (const QByteArray& item : value.split(','))
        items.append(item.trimmed().toLower());
    return items;
}

// The index of the newline that ends `line` from `from` on; -1 when it has not come.
qsizetype lineEnd(const char* data, qsizetype from, qsizetype size)
{
    const void* at = std::memchr(data + from, '\n', std::size_t(size - from));
    return at ? static_cast<const char*>(at) - data : -1;
}

} // namespace

RequestFraming::Step RequestFraming::read(const char* data, qsizetype size)
{
    Step step;
    const auto fail = [&step](Verdict verdict) {
        step.verdict = verdict;
        return step;
    };
    while (step.used < size && !step.requestDone) {
        const char* at = data + step.used;
        const qsizetype left = size - step.used;
        switch (m_state) {
        case State::Head: {
            // The head ends at its first empty line (CRLF or a bare LF, as the HTTP layer reads).
            const qsizetype from = std::max<qsizetype>(1, m_head.size() - 2);
            const qsizetype take = std::min<qsizetype>(left, m_maxHeadBytes + 1 - m_head.size());
            const qsizetype before = m_head.size();
            m_head.append(at, take);
            qsizetype end = -1;
            for (qsizetype i = from; i < m_head.size() && end < 0; ++i) {
                if (m_head[i] == '\n' && (m_head[i - 1] == '\n' || (i >= 2 && m_head[i - 1] == '\r' && m_head[i - 2] == '\n')))
                    end = i;
            }
            if (end < 0) {
                if (m_head.size() > m_maxHeadBytes)
                    return fail(Verdict::TooLarge);
                step.used += take;
                break;
            }
            step.used += end + 1 - before;
            m_head.truncate(end + 1);
            if (m_head.trimmed().isEmpty()) {   // blank lines before a request are passed over
                m_head.clear();
                break;
            }
            step.headDone = true;
            if (const Verdict verdict = headRead(); verdict != Verdict::Fine)
                return fail(verdict);
            step.requestDone = m_state == State::Head;
            break;
        }
        case State::Body:
        case State::ChunkData: {
            const qint64 take = std::min<qint64>(left, m_remaining);
            m_remaining -= take;
            step.used += take;
            if (m_remaining == 0) {
                if (m_state == State::Body) {
                    startNext();
                    step.requestDone = true;
                } else {
                    m_state = State::ChunkEnd;
                }
            }
            break;
        }
        case State::ChunkSize:
        case State::ChunkEnd:
        case State::Trailer: {
            const qsizetype end = lineEnd(at, 0, left);
            const qsizetype take = end < 0 ? left : end + 1;
            if (m_state == State::Trailer) {
                m_trailerBytes += take;   // the trailer counts against the head limit
                if (m_trailerBytes > m_maxHeadBytes)
                    return fail(Verdict::TooLarge);
            } else if (m_head.size() + take > kMaxChunkLine) {
                return fail(Verdict::Malformed);
            }
            m_head.append(at, take);
            step.used += take;
            if (end < 0)
                break;
            QByteArray line = m_head;
            m_head.clear();
            line.chop(1);
            if (line.endsWith('\r'))
                line.chop(1);
            if (m_state == State::ChunkSize) {
                if (const Verdict verdict = chunkSizeRead(line); verdict != Verdict::Fine)
                    return fail(verdict);
            } else if (m_state == State::ChunkEnd) {
                if (!line.isEmpty())
                    return fail(Verdict::Malformed);
                m_state = State::ChunkSize;
            } else if (line.isEmpty()) {
                startNext();
                step.requestDone = true;
            }
            break;
        }
        }
    }
    return step;
}

RequestFraming::Verdict RequestFraming::headRead()
{
    const QList<QByteArray> lines = m_head.split('\n');
    m_head.clear();
    m_closeAfter = false;
    bool keepAlive = false;
    bool lengthGiven = false;
    qint64 length = 0;
    QList<QByteArray> codings;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            // One length, in digits alone: the HTTP layer would read a list, or a second
            // length, as no body at all.
            if (lengthGiven || !readLength(value, length))
                return Verdict::Malformed;
            lengthGiven = true;
        } else if (name == "transfer-encoding") {
            codings += listItems(value);
        } else if (name == "connection") {
            const QList<QByteArray> options = listItems(value);
            m_closeAfter = m_closeAfter || options.contains("close");
            keepAlive = keepAlive || options.contains("keep-alive");
        }
    }
    // An HTTP/1.0 request closes its connection unless it asks to keep it.
    if (!lines.isEmpty() && lines.front().trimmed().endsWith("HTTP/1.0") && !keepAlive)
        m_closeAfter = true;
    m_bodyBytes = 0;
    if (!codings.isEmpty()) {
        // Chunks are the one coding a request body may come in here, and never with a length.
        if (lengthGiven || codings.last() != "chunked" || codings.count("chunked") != 1)
            return Verdict::Malformed;
        m_state = State::ChunkSize;
        return Verdict::Fine;
    }
    if (length > m_maxBodyBytes)
        return Verdict::TooLarge;
    m_remaining = length;
    m_state = length > 0 ? State::Body : State::Head;
    return Verdict::Fine;
}

RequestFraming::Verdict RequestFraming::chunkSizeRead(const QByteArray& line)
{
    const qsizetype semicolon = line.indexOf(';');
    const QByteArray digits = (semicolon < 0 ? line : line.left(semicolon)).trimmed();
    if (digits.isEmpty() || digits.size() > 15)
        return Verdict::Malformed;
    qint64 size = 0;
    for (const char c : digits) {
        const int digit = c >= '0' && c <= '9' ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0)
            return Verdict::Malformed;
        size = size * 16 + digit;
    }
    m_bodyBytes += size;
    if (m_bodyBytes > m_maxBodyBytes)
        return Verdict::TooLarge;
    m_remaining = size;
    m_state = size > 0 ? State::ChunkData : State::Trailer;
    m_trailerBytes = 0;
    return Verdict::Fine;
}

void RequestFraming::startNext()
{
    m_state = State::Head;
    m_head.clear();
    m_remaining = 0;
}

} // namespace demo
