#pragma once

#include "platform/net/JsonNumbers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace net {

// A JSON number token's value as a double, read as the C locale reads it (the program's locale
// may write its fractions with a comma).
double jsonTokenDouble(const std::string& token);

// Reads one JSON text from `feed` and tells `handler` what it holds as it goes, in the order of
// the text: start_object(npos), key(name) before each member's value, end_object(); the same for
// arrays without keys; null(), boolean(b), number_integer(i) for a negative integer,
// number_unsigned(u) for any other integer, number_float(d, token) for a number with a fraction
// or an exponent and for an integer beyond 64 bits, number_beyond_range() for a number beyond the
// double range (JSON all the same); string(text). A handler that answers false
// ends the reading. True when the whole feed is one JSON value (whitespace around it aside) and
// the handler took all of it.
//
// What is JSON is the strict grammar: strings of well-formed UTF-8 (no overlong forms, no
// surrogates, nothing past U+10FFFF) with no control character, escapes of the standard's eight
// and \uXXXX with surrogates in pairs, numbers without a leading zero or a plus sign. The text's
// own bytes are never kept: a text, key or number token is held while it is read, in one buffer
// handed to the handler (which may take its storage), and nothing else grows with the body (a
// long run of `{},{},...` costs nothing but the nesting, a stack of the containers open).
// The buffer's room doubles as a token outgrows it, never past what the rest of the feed can
// fill, and the handler is asked first: token_grows(from, to) before the room of `from` bytes is
// moved into one of `to` (the string's own byte after them aside), so that it can hold the
// buffer to a budget (false ends the reading). The stack's storage doubles as the nesting
// deepens, the handler asked the same way: stack_grows(from, to) before the storage of `from`
// bytes (none at first) is moved into one of `to`. A buffer whose storage the handler took starts
// again from a string's own small room. `feed.next()` gives the next byte as 0-255, or a negative
// number at the end; `feed.remaining()` the most bytes it has left after that one (a feed that
// cannot tell, its body still arriving, answers the largest size_t: the room then just doubles).
template <class Feed, class Handler>
class JsonEventReader {
public:
    JsonEventReader(Feed& feed, Handler& handler) : m_feed(feed), m_handler(handler) {}

    bool read()
    {
        advance();
        for (;;) {
            const Step step = value();
            if (step == Step::Failed)
                return false;
            if (step == Step::Opened)
                continue;   // the container's first value is next
            // The value is whole: close what it completes, up to the next place a value goes.
            for (;;) {
                skipSpace();
                if (m_open.empty())
                    return m_c < 0;
                const bool object = m_open.back();
                if (m_c == ',') {
                    advance();
                    if (object && !memberName())
                        return false;
                    break;
                }
                if (m_c != (object ? '}' : ']'))
                    return false;
                m_open.pop_back();
                if (!close(object))
                    return false;
            }
        }
    }

private:
    static constexpr std::size_t kUnknownSize = std::size_t(-1);
    // The stack's first room, in flags: one word of them.
    static constexpr std::size_t kFirstStackFlags = 64;

    void advance() { m_c = m_feed.next(); }

    void skipSpace()
    {
        while (m_c == ' ' || m_c == '\t' || m_c == '\n' || m_c == '\r')
            advance();
    }

    static bool isDigit(int c) { return c >= '0' && c <= '9'; }

    enum class Step { Failed, Whole, Opened };

    static Step whole(bool taken) { return taken ? Step::Whole : Step::Failed; }

    // A whole value, or the opening of a container whose first value (after its first member's
    // name, in an object) is next.
    Step value()
    {
        skipSpace();
        switch (m_c) {
        case '{':
        case '[':
            return open(m_c == '{');
        case '"':
            return whole(text() && m_handler.string(m_token));
        case 't':
            return whole(literal("rue") && m_handler.boolean(true));
        case 'f':
            return whole(literal("alse") && m_handler.boolean(false));
        case 'n':
            return whole(literal("ull") && m_handler.null());
        default:
            return whole((m_c == '-' || isDigit(m_c)) && number());
        }
    }

    // A container whose opening bracket is the current byte: whole when it is empty, else open
    // with its first value (after its first member's name, in an object) next.
    Step open(bool object)
    {
        advance();
        if (!(object ? m_handler.start_object(kUnknownSize) : m_handler.start_array(kUnknownSize)))
            return Step::Failed;
        skipSpace();
        if (m_c == (object ? '}' : ']'))
            return whole(close(object));
        if (!push(object))
            return Step::Failed;
        return !object || memberName() ? Step::Opened : Step::Failed;
    }

    // Puts a container on the stack of open ones, the stack's storage doubled first when it is
    // full; false when the handler refuses the room.
    bool push(bool object)
    {
        if (m_open.size() == m_open.capacity()) {
            // A stack of flags, held in whole words: its room in flags is a whole number of bytes.
            const std::size_t from = m_open.capacity();
            const std::size_t to = std::max<std::size_t>(kFirstStackFlags, 2 * from);
            if (!m_handler.stack_grows(from / CHAR_BIT, to / CHAR_BIT))
                return false;
            m_open.reserve(to);   // a multiple of the word: the stack takes exactly that
        }
        m_open.push_back(object);
        return true;
    }

    // The closing bracket, the current byte.
    bool close(bool object)
    {
        advance();
        return object ? m_handler.end_object() : m_handler.end_array();
    }

    // The rest of a literal whose first byte is the current one.
    bool literal(const char* rest)
    {
        for (advance(); *rest; ++rest, advance()) {
            if (m_c != static_cast<unsigned char>(*rest))
                return false;
        }
        return true;
    }

    // A member's name and the colon after it, the value being next.
    bool memberName()
    {
        skipSpace();
        if (m_c != '"' || !text() || !m_handler.key(m_token))
            return false;
        skipSpace();
        if (m_c != ':')
            return false;
        advance();
        return true;
    }

    // Appends a byte to the token, its room grown first when it is full; false when the handler
    // refuses the room.
    bool append(char c)
    {
        if (m_token.size() == m_token.capacity() && !growToken())
            return false;
        m_token.push_back(c);
        return true;
    }

    // Moves the full token into more room: twice as much, but no more than the rest of the feed
    // can fill. Each byte still to come adds one byte to the token at the most (an escape fewer
    // than it takes), and a code point being appended, its escape read already, up to four.
    // Doubled regardless, a token nearly as long as the body would take room for twice the body
    // while its old room is still held: a text of 30 MiB and a byte, 30 MiB and 60 MiB at once.
    bool growToken()
    {
        constexpr std::size_t kMostBytesOfACodePoint = 4;
        const std::size_t from = m_token.capacity();
        const std::size_t most = from + kMostBytesOfACodePoint + std::min(m_feed.remaining(), from);
        // A new string takes exactly the room it is asked for, from twice its own small room on.
        const std::size_t to = std::clamp(most, 2 * std::string().capacity(), 2 * from);
        if (!m_handler.token_grows(from, to))
            return false;
        std::string grown;
        grown.reserve(to);
        grown.append(m_token);
        m_token.swap(grown);
        return true;
    }

    // Appends the current byte to the token and moves on.
    bool keep()
    {
        if (!append(static_cast<char>(m_c)))
            return false;
        advance();
        return true;
    }

    // The run of digits from the current byte on, appended to the token.
    bool digits()
    {
        while (isDigit(m_c)) {
            if (!keep())
                return false;
        }
        return true;
    }

    bool number()
    {
        m_token.clear();
        const bool negative = m_c == '-';
        if (negative && !keep())
            return false;
        if (m_c == '0') {
            if (!keep())
                return false;
        } else if (!isDigit(m_c) || !digits()) {
            return false;
        }
        bool integer = true;
        if (m_c == '.') {
            integer = false;
            if (!keep() || !isDigit(m_c) || !digits())
                return false;
        }
        if (m_c == 'e' || m_c == 'E') {
            integer = false;
            if (!keep() || ((m_c == '+' || m_c == '-') && !keep()))
                return false;
            if (!isDigit(m_c) || !digits())
                return false;
        }
        const char* first = m_token.data();
        const char* last = first + m_token.size();
        if (integer && negative) {
            std::int64_t value = 0;
            if (std::from_chars(first, last, value).ec == std::errc())
                return m_handler.number_integer(value);
        } else if (integer) {
            std::uint64_t value = 0;
            if (std::from_chars(first, last, value).ec == std::errc())
                return m_handler.number_unsigned(value);
        }
        if (jsonnumbers::beyondDoubleRange(m_token))
            return m_handler.number_beyond_range();
        const double value = jsonTokenDouble(m_token);
        return std::isfinite(value) && m_handler.number_float(value, m_token);
    }

    // Four hexadecimal digits after "\u".
    bool hexQuad(std::uint32_t& unit)
    {
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            advance();
            int digit = -1;
            if (isDigit(m_c))
                digit = m_c - '0';
            else if (m_c >= 'a' && m_c <= 'f')
                digit = m_c - 'a' + 10;
            else if (m_c >= 'A' && m_c <= 'F')
                digit = m_c - 'A' + 10;
            if (digit < 0)
                return false;
            unit = unit * 16 + std::uint32_t(digit);
        }
        return true;
    }

    bool appendUtf8(std::uint32_t code)
    {
        const auto byte = [](std::uint32_t value) { return static_cast<char>(value); };
        if (code < 0x80)
            return append(byte(code));
        if (code < 0x800)
            return append(byte(0xC0 | (code >> 6))) && append(byte(0x80 | (code & 0x3F)));
        if (code < 0x10000) {
            return append(byte(0xE0 | (code >> 12))) && append(byte(0x80 | ((code >> 6) & 0x3F)))
                && append(byte(0x80 | (code & 0x3F)));
        }
        return append(byte(0xF0 | (code >> 18))) && append(byte(0x80 | ((code >> 12) & 0x3F)))
            && append(byte(0x80 | ((code >> 6) & 0x3F))) && append(byte(0x80 | (code & 0x3F)));
    }

    // After a backslash in a text: the escape, appended as what it stands for.
    bool escape()
    {
        advance();
        switch (m_c) {
        case '"':
        case '\\':
        case '/':
            return append(static_cast<char>(m_c));
        case 'b':
            return append('\b');
        case 'f':
            return append('\f');
        case 'n':
            return append('\n');
        case 'r':
            return append('\r');
        case 't':
            return append('\t');
        case 'u': {
            std::uint32_t unit = 0;
            if (!hexQuad(unit) || (unit >= 0xDC00 && unit <= 0xDFFF))
                return false;
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                std::uint32_t low = 0;
                advance();
                if (m_c != '\\')
                    return false;
                advance();
                if (m_c != 'u' || !hexQuad(low) || low < 0xDC00 || low > 0xDFFF)
                    return false;
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            }
            return appendUtf8(unit);
        }
        default:
            return false;
        }
    }

    // The continuation bytes of a UTF-8 sequence: the first within [low, high], the rest within
    // 80..BF.
    bool continuation(int count, int low, int high)
    {
        for (int i = 0; i < count; ++i) {
            advance();
            if (m_c < low || m_c > high || !append(static_cast<char>(m_c)))
                return false;
            low = 0x80;
            high = 0xBF;
        }
        return true;
    }

    // A text whose opening quote is the current byte, decoded into the token; the byte after the
    // closing quote is current after it.
    bool text()
    {
        m_token.clear();
        for (;;) {
            advance();
            const int c = m_c;
            if (c == '"') {
                advance();
                return true;
            }
            if (c == '\\') {
                if (!escape())
                    return false;
                continue;
            }
            if (c < 0x20)
                return false;   // a control character, or the end
            if (!append(static_cast<char>(c)))
                return false;
            if (c < 0x80)
                continue;
            bool wellFormed = false;
            if (c >= 0xC2 && c <= 0xDF)
                wellFormed = continuation(1, 0x80, 0xBF);
            else if (c == 0xE0)
                wellFormed = continuation(2, 0xA0, 0xBF);
            else if (c == 0xED)
                wellFormed = continuation(2, 0x80, 0x9F);
            else if (c >= 0xE1 && c <= 0xEF)
                wellFormed = continuation(2, 0x80, 0xBF);
            else if (c == 0xF0)
                wellFormed = continuation(3, 0x90, 0xBF);
            else if (c >= 0xF1 && c <= 0xF3)
                wellFormed = continuation(3, 0x80, 0xBF);
            else if (c == 0xF4)
                wellFormed = continuation(3, 0x80, 0x8F);
            if (!wellFormed)
                return false;
        }
    }

    Feed& m_feed;
    Handler& m_handler;
    int m_c = -1;
    std::string m_token;
    std::vector<bool> m_open;   // the open containers, innermost last: true for an object
};

template <class Feed, class Handler>
bool readJsonEvents(Feed& feed, Handler& handler)
{
    return JsonEventReader<Feed, Handler>(feed, handler).read();
}

} // namespace net
