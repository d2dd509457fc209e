#include "platform/net/JsonNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace net::jsonnumbers {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A byte that may stand in a number token; a token is the whole run of them, for the parser to
// judge.
bool isNumberByte(char c)
{
    return isDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Follows a JSON text a byte at a time for what begins outside its strings: a number, to be
// judged whole before the parser sees it, and a null, which the parser reports in order (a
// number put in as a null counts among them as well).
class TextScan {
public:
    enum class Begins { Nothing, Null, Number };

    // What `c`, the text's next byte, begins.
    Begins next(char c)
    {
        if (m_inString) {
            if (m_escaped)
                m_escaped = false;
            else if (c == '\\')
                m_escaped = true;
            else if (c == '"')
                m_inString = false;
            return Begins::Nothing;
        }
        if (c == '"') {
            m_inString = true;
            return Begins::Nothing;
        }
        if (c == 'n') {
            ++m_nulls;   // outside a text, only a null starts with it
            return Begins::Null;
        }
        return c == '-' || (c >= '0' && c <= '9') ? Begins::Number : Begins::Nothing;
    }
    // A null put in place of a number: its place among the text's nulls.
    std::size_t nullInstead() { return m_nulls++; }

private:
    bool m_inString = false;
    bool m_escaped = false;
    std::size_t m_nulls = 0;
};

// The decimal exponent of a JSON number token's leading significant digit, or nothing when
// the token is no well-formed number or its value is zero.
std::optional<long long> magnitude(std::string_view token)
{
    std::size_t i = 0;
    if (i < token.size() && token[i] == '-')
        ++i;
    long long leadingExponent = 0;
    bool seenSignificant = false;
    std::size_t intDigits = 0;
    for (; i < token.size() && isDigit(token[i]); ++i, ++intDigits) {
        if (seenSignificant)
            ++leadingExponent;
        else if (token[i] != '0') {
            seenSignificant = true;
            leadingExponent = 0;
        }
    }
    if (intDigits == 0 || (intDigits > 1 && token[i - intDigits] == '0'))
        return std::nullopt;
    if (i < token.size() && token[i] == '.') {
        ++i;
        std::size_t fractionDigits = 0;
        for (; i < token.size() && isDigit(token[i]); ++i, ++fractionDigits) {
            if (!seenSignificant) {
                --leadingExponent;
                if (token[i] != '0')
                    seenSignificant = true;
            }
        }
        if (fractionDigits == 0)
            return std::nullopt;
    }
    // The digits move the leading one by fewer places than the token has bytes, so an exponent
    // past that and the double range together settles the answer: it stops growing there, and
    // the sum cannot overflow however long the token is.
    const long long settled = static_cast<long long>(token.size()) + 400;
    long long exponent = 0;
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < token.size() && (token[i] == '+' || token[i] == '-'))
            negative = token[i++] == '-';
        std::size_t exponentDigits = 0;
        for (; i < token.size() && isDigit(token[i]); ++i, ++exponentDigits) {
            if (exponent < settled)
                exponent = exponent * 10 + (token[i] - '0');
        }
        if (exponentDigits == 0)
            return std::nullopt;
        if (negative)
            exponent = -exponent;
    }
    if (i != token.size() || !seenSignificant)
        return std::nullopt;
    return leadingExponent + exponent;
}

bool isIntegerToken(std::string_view token)
{
    return token.find_first_of(".eE") == std::string_view::npos;
}

// Beyond the double range: past 1e309 by its exponent alone; between the largest double and
// 1e309 (1.8e308) only reading it tells.
bool beyondDoubleRange(std::string_view token, long long exponent)
{
    if (exponent != 308)
        return exponent > 308;
    double value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    return error == std::errc::result_out_of_range || (error == std::errc() && std::isinf(value));
}

} // namespace

bool beyondDoubleRange(std::string_view token)
{
    const auto exponent = magnitude(token);
    return exponent && beyondDoubleRange(token, *exponent);
}

std::optional<QByteArray> rewriteNumbers(const QByteArray& body, std::vector<std::size_t>& untyped)
{
    QByteArray out;
    out.reserve(body.size() + 16);
    bool changed = false;
    TextScan scan;
    const qsizetype size = body.size();
    for (qsizetype i = 0; i < size;) {
        const char c = body[i];
        if (scan.next(c) != TextScan::Begins::Number) {
            out += c;
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < size && isNumberByte(body[end]))
            ++end;
        const std::string_view token(body.constData() + i, std::size_t(end - i));
        const auto exponent = magnitude(token);
        if (exponent && beyondDoubleRange(token, *exponent)) {
            untyped.push_back(scan.nullInstead());
            out += "null";
            changed = true;
        } else if (exponent && *exponent >= 18 && isIntegerToken(token)) {
            std::int64_t signedValue = 0;
            std::uint64_t unsignedValue = 0;
            const char* first = token.data();
            const char* last = token.data() + token.size();
            const bool fits = std::from_chars(first, last, signedValue).ec == std::errc()
                || std::from_chars(first, last, unsignedValue).ec == std::errc();
            out.append(token.data(), qsizetype(token.size()));
            if (!fits) {
                out += "e0";
                changed = true;
            }
        } else {
            out.append(token.data(), qsizetype(token.size()));
        }
        i = end;
    }
    if (!changed)
        return std::nullopt;
    return out;
}

} // namespace net::jsonnumbers
