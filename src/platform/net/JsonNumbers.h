#pragma once

#include <QByteArray>

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace net::jsonnumbers {

// A copy of `body` in which every number a strict parser refuses for its size is made
// readable: an integer beyond 64 bits becomes a fraction (as JSON readers commonly take it),
// and a number beyond the double range becomes a null whose order among the document's nulls
// goes into `untyped`. Anything else, malformed numbers included, is copied as it is, for the
// parser to judge. Nothing when no number needed rewriting.
std::optional<QByteArray> rewriteNumbers(const QByteArray& body, std::vector<std::size_t>& untyped);

// A well-formed JSON number token whose value is beyond the double range (which rewriteNumbers
// makes a null); false for anything else, malformed tokens included.
bool beyondDoubleRange(std::string_view token);

// A byte that may stand in a number token; a token is the whole run of them, for the parser to
// judge.
bool isNumberByte(char c);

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

} // namespace net::jsonnumbers
