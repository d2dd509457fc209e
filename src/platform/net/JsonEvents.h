#pragma once

#include "platform/net/JsonNumbers.h"

#include <charconv>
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
// own bytes are never kept: a text,
// key or number token is held while it is read, in one buffer handed to the handler (which may
// take its storage), and nothing else grows with the body (a long run of `{},{},...` costs
// nothing but the nesting). `feed.next()` gives the next byte as 0-255, or a negative number at
// the end.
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
        m_open.push_back(object);
        return !object || memberName() ? Step::Opened : Step::Failed;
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

    // Appends the current byte to the token and moves on.
    void keep()
    {
        m_token.push_back(static_cast<char>(m_c));
        advance();
    }

    bool number()
    {
        m_token.clear();
        const bool negative = m_c == '-';
        if (negative)
            keep();
        if (m_c == '0') {
            keep();
        } else if (isDigit(m_c)) {
            while (isDigit(m_c))
                keep();
        } else {
            return false;
        }
        bool integer = true;
        if (m_c == '.') {
            integer = false;
            keep();
            if (!isDigit(m_c))
                return false;
            while (isDigit(m_c))
                keep();
        }
        if (m_c == 'e' || m_c == 'E') {
            integer = false;
            keep();
            if (m_c == '+' || m_c == '-')
                keep();
            if (!isDigit(m_c))
                return false;
            while (isDigit(m_c))
                keep();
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

    void appendUtf8(std::uint32_t code)
    {
        if (code < 0x80) {
            m_token.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            m_token.push_back(static_cast<char>(0xC0 | (code >> 6)));
            m_token.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            m_token.push_back(static_cast<char>(0xE0 | (code >> 12)));
            m_token.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            m_token.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            m_token.push_back(static_cast<char>(0xF0 | (code >> 18)));
            m_token.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            m_token.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            m_token.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }

    // After a backslash in a text: the escape, appended as what it stands for.
    bool escape()
    {
        advance();
        switch (m_c) {
        case '"':
        case '\\':
        case '/':
            m_token.push_back(static_cast<char>(m_c));
            return true;
        case 'b':
            m_token.push_back('\b');
            return true;
        case 'f':
            m_token.push_back('\f');
            return true;
        case 'n':
            m_token.push_back('\n');
            return true;
        case 'r':
            m_token.push_back('\r');
            return true;
        case 't':
            m_token.push_back('\t');
            return true;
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
            appendUtf8(unit);
            return true;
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
            if (m_c < low || m_c > high)
                return false;
            m_token.push_back(static_cast<char>(m_c));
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
            if (c < 0x80) {
                m_token.push_back(static_cast<char>(c));
                continue;
            }
            m_token.push_back(static_cast<char>(c));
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
