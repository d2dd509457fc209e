#include "RequestFraming.h"

#include <algorithm>
#include <cstring>

namespace demo {

namespace {

// The longest chunk-size line taken (a size with its extensions).
constexpr qsizetype kMaxChunkLine = 1024;

// A character of a token (a method or a field name).
bool isTokenChar(char c)
{
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return true;
    return c != '\0' && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

bool isToken(QByteArrayView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isTokenChar);
}

// A character a field value (or a chunk extension) may hold: visible characters, space, tab,
// and bytes past ASCII, which are passed on unread. Every other control character, NUL and a
// lone CR included, is refused.
bool isValueChar(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte == '\t' || (byte >= 0x20 && byte != 0x7f);
}

// The value without the spaces and tabs around it (and nothing else: QByteArray::trimmed would
// also take a vertical tab or form feed off).
QByteArrayView withoutSpaces(QByteArrayView value)
{
    while (!value.isEmpty() && (value.front() == ' ' || value.front() == '\t'))
        value = value.sliced(1);
    while (!value.isEmpty() && (value.back() == ' ' || value.back() == '\t'))
        value = value.chopped(1);
    return value;
}

// A length as the head writes it: decimal digits alone, few enough to fit.
bool readLength(QByteArrayView text, qint64& length)
{
    if (text.isEmpty() || text.size() > 18)
        return false;
    length = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        length = length * 10 + (c - '0');
    }
    return true;
}

QList<QByteArray> listItems(QByteArrayView value)
{
    QList<QByteArray> items;
    for (const QByteArray& item : value.toByteArray().split(','))
        items.append(withoutSpaces(item).toByteArray().toLower());
    return items;
}

bool equalsIgnoringCase(QByteArrayView text, QByteArrayView lower)
{
    return text.compare(lower, Qt::CaseInsensitive) == 0;
}

// The index of the newline in `data`; -1 when it has not come.
qsizetype lineEnd(const char* data, qsizetype size)
{
    const void* at = std::memchr(data, '\n', std::size_t(size));
    return at ? static_cast<const char*>(at) - data : -1;
}

// A complete line without its CR LF; false when it ends in a bare LF.
bool withoutLineEnd(const QByteArray& line, QByteArrayView& content)
{
    if (line.size() < 2 || line[line.size() - 2] != '\r')
        return false;
    content = QByteArrayView(line).chopped(2);
    return true;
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
            const qsizetype end = lineEnd(at, left);
            const qsizetype take = end < 0 ? left : end + 1;
            if (m_headBytes + take > m_maxHeadBytes)
                return fail(Verdict::TooLarge);
            m_line.append(at, take);
            m_headBytes += take;
            step.used += take;
            if (end < 0)
                break;
            bool headEnded = false;
            QByteArrayView line;
            Verdict verdict = withoutLineEnd(m_line, line) ? headLineRead(line, headEnded) : Verdict::Malformed;
            m_line.clear();
            if (verdict == Verdict::Fine && headEnded) {
                step.headDone = true;
                verdict = headRead();
                step.requestDone = m_state == State::Head;
            }
            if (verdict != Verdict::Fine)
                return fail(verdict);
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
                    m_remaining = 2;
                }
            }
            break;
        }
        case State::ChunkEnd:
        case State::LastChunkEnd: {
            // Exactly CR LF: the HTTP layer takes any two bytes here, where a line would end
            // elsewhere.
            if (*at != "\r\n"[2 - m_remaining])
                return fail(Verdict::Malformed);
            ++step.used;
            if (--m_remaining > 0)
                break;
            if (m_state == State::ChunkEnd) {
                m_state = State::ChunkSize;
            } else {
                startNext();
                step.requestDone = true;
            }
            break;
        }
        case State::ChunkSize: {
            const qsizetype end = lineEnd(at, left);
            const qsizetype take = end < 0 ? left : end + 1;
            if (m_line.size() + take > kMaxChunkLine)
                return fail(Verdict::Malformed);
            m_line.append(at, take);
            step.used += take;
            if (end < 0)
                break;
            QByteArrayView line;
            const Verdict verdict = withoutLineEnd(m_line, line) ? chunkSizeRead(line) : Verdict::Malformed;
            m_line.clear();
            if (verdict != Verdict::Fine)
                return fail(verdict);
            break;
        }
        }
    }
    return step;
}

RequestFraming::Verdict RequestFraming::headLineRead(QByteArrayView line, bool& headEnded)
{
    if (!m_requestLineRead) {
        if (line.isEmpty())
            return Verdict::Fine;   // an empty line before a request is passed over
        return requestLineRead(line);
    }
    if (line.isEmpty()) {
        headEnded = true;
        return Verdict::Fine;
    }
    return fieldLineRead(line);
}

RequestFraming::Verdict RequestFraming::requestLineRead(QByteArrayView line)
{
    const qsizetype first = line.indexOf(' ');
    const qsizetype second = first < 0 ? -1 : line.indexOf(' ', first + 1);
    if (second < 0)
        return Verdict::Malformed;
    const QByteArrayView method = line.first(first);
    const QByteArrayView target = line.sliced(first + 1, second - first - 1);
    const QByteArrayView version = line.sliced(second + 1);
    const bool visibleTarget = !target.isEmpty() && std::all_of(target.begin(), target.end(), [](char c) {
        return c > 0x20 && c < 0x7f;
    });
    if (!isToken(method) || !visibleTarget || version.size() != 8 || !version.startsWith("HTTP/1.")
        || version[7] < '0' || version[7] > '9')
        return Verdict::Malformed;
    m_requestLineRead = true;
    m_http10 = version[7] == '0';
    return Verdict::Fine;
}

RequestFraming::Verdict RequestFraming::fieldLineRead(QByteArrayView line)
{
    // The name runs to the colon, with nothing else in it: a line starting with white space
    // (folded onto the field before), white space before the colon or a name of other
    // characters is read otherwise by the HTTP layer.
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0 || !isToken(line.first(colon)))
        return Verdict::Malformed;
    const QByteArrayView name = line.first(colon);
    const QByteArrayView rawValue = line.sliced(colon + 1);
    if (!std::all_of(rawValue.begin(), rawValue.end(), isValueChar))
        return Verdict::Malformed;
    const QByteArrayView value = withoutSpaces(rawValue);
    if (equalsIgnoringCase(name, "content-length")) {
        // One length, in digits alone: the HTTP layer would read a list, or a second
        // length, otherwise.
        if (m_lengthGiven || !readLength(value, m_length))
            return Verdict::Malformed;
        m_lengthGiven = true;
    } else if (equalsIgnoringCase(name, "transfer-encoding")) {
        m_codings += listItems(value);
    } else if (equalsIgnoringCase(name, "connection")) {
        const QList<QByteArray> options = listItems(value);
        m_closeAsked = m_closeAsked || options.contains("close");
        m_keepAliveAsked = m_keepAliveAsked || options.contains("keep-alive");
    }
    return Verdict::Fine;
}

RequestFraming::Verdict RequestFraming::headRead()
{
    // An HTTP/1.0 request closes its connection unless it asks to keep it.
    m_closeAfter = m_closeAsked || (m_http10 && !m_keepAliveAsked);
    m_bodyBytes = 0;
    if (!m_codings.isEmpty()) {
        // Chunks are the one coding a request body may come in here, and never with a length.
        if (m_lengthGiven || m_codings.last() != "chunked" || m_codings.count("chunked") != 1)
            return Verdict::Malformed;
        m_state = State::ChunkSize;
        return Verdict::Fine;
    }
    if (m_length > m_maxBodyBytes)
        return Verdict::TooLarge;
    if (m_length == 0) {
        startNext();
        return Verdict::Fine;
    }
    m_remaining = m_length;
    m_state = State::Body;
    return Verdict::Fine;
}

RequestFraming::Verdict RequestFraming::chunkSizeRead(QByteArrayView line)
{
    // Hex digits from the start of the line; then nothing, or extensions after a space, tab
    // or semicolon (passed over).
    qsizetype digits = 0;
    qint64 size = 0;
    for (; digits < line.size(); ++digits) {
        const char c = line[digits];
        const int digit = c >= '0' && c <= '9' ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0)
            break;
        if (digits == 15)
            return Verdict::Malformed;
        size = size * 16 + digit;
    }
    const QByteArrayView rest = line.sliced(digits);
    if (digits == 0 || (!rest.isEmpty() && rest.front() != ';' && rest.front() != ' ' && rest.front() != '\t')
        || !std::all_of(rest.begin(), rest.end(), isValueChar))
        return Verdict::Malformed;
    m_bodyBytes += size;
    if (m_bodyBytes > m_maxBodyBytes)
        return Verdict::TooLarge;
    if (size > 0) {
        m_remaining = size;
        m_state = State::ChunkData;
    } else {
        // The last chunk: no trailer fields (the HTTP layer takes the request as ended at the
        // first of them, and the connection as broken after it), only the CR LF.
        m_remaining = 2;
        m_state = State::LastChunkEnd;
    }
    return Verdict::Fine;
}

void RequestFraming::startNext()
{
    m_state = State::Head;
    m_line.clear();
    m_headBytes = 0;
    m_remaining = 0;
    m_requestLineRead = false;
    m_http10 = false;
    m_lengthGiven = false;
    m_length = 0;
    m_codings.clear();
    m_closeAsked = false;
    m_keepAliveAsked = false;
}

} // namespace demo
