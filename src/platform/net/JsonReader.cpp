#include "platform/net/JsonReader.h"

#include <simdjson.h>

#include <charconv>
#include <string_view>
#include <vector>

namespace net {

namespace {

// Builds the value the app decodes from the validated document. A key given twice keeps its
// last value, like the phone's JSON reader. `untyped` lists, by their order among the document's
// nulls, the nulls that stand for numbers beyond the double range.
class Converter {
public:
    explicit Converter(const std::vector<std::size_t>* untyped = nullptr) : m_untyped(untyped) {}

    nlohmann::json convert(simdjson::dom::element element)
    {
        using simdjson::dom::element_type;
        switch (element.type()) {
        case element_type::OBJECT: {
            nlohmann::json object = nlohmann::json::object();
            for (auto [key, value] : simdjson::dom::object(element))
                object[std::string(key)] = convert(value);
            return object;
        }
        case element_type::ARRAY: {
            const simdjson::dom::array array(element);
            nlohmann::json list = nlohmann::json::array();
            list.get_ref<nlohmann::json::array_t&>().reserve(array.size());
            for (auto value : array)
                list.push_back(convert(value));
            return list;
        }
        case element_type::STRING:
            return std::string(std::string_view(element));
        case element_type::INT64:
            return std::int64_t(element);
        case element_type::UINT64:
            return std::uint64_t(element);
        case element_type::DOUBLE:
            return double(element);
        case element_type::BOOL:
            return bool(element);
        case element_type::NULL_VALUE:
            return nullValue();
        }
        return nullptr;
    }

private:
    nlohmann::json nullValue()
    {
        const std::size_t ordinal = m_nulls++;
        if (m_untyped && m_next < m_untyped->size() && (*m_untyped)[m_next] == ordinal) {
            ++m_next;
            return nlohmann::json(nlohmann::json::value_t::discarded);
        }
        return nullptr;
    }

    const std::vector<std::size_t>* m_untyped;
    std::size_t m_nulls = 0;
    std::size_t m_next = 0;
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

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
    long long exponent = 0;
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < token.size() && (token[i] == '+' || token[i] == '-'))
            negative = token[i++] == '-';
        std::size_t exponentDigits = 0;
        for (; i < token.size() && isDigit(token[i]); ++i, ++exponentDigits) {
            if (exponent < 1000000)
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

// A copy of `body` in which every number the validating parser refuses for its size is made
// readable: an integer beyond 64 bits becomes a fraction (as JSON readers commonly take it),
// and a number beyond the double range becomes a null whose order among the nulls goes into
// `untyped`. Anything else, malformed numbers included, is copied as it is, for the parser to
// judge. Nothing when no number needed rewriting.
std::optional<QByteArray> rewriteNumbers(const QByteArray& body, std::vector<std::size_t>& untyped)
{
    QByteArray out;
    out.reserve(body.size() + 16);
    bool changed = false;
    bool inString = false;
    bool escaped = false;
    std::size_t nulls = 0;
    const qsizetype size = body.size();
    for (qsizetype i = 0; i < size;) {
        const char c = body[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            out += c;
            ++i;
            continue;
        }
        if (c == '"') {
            inString = true;
            out += c;
            ++i;
            continue;
        }
        if (c == 'n' && body.mid(i, 4) == "null") {
            ++nulls;
            out += "null";
            i += 4;
            continue;
        }
        if (c != '-' && !isDigit(c)) {
            out += c;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < size && (isDigit(body[end]) || body[end] == '-' || body[end] == '+'
                              || body[end] == '.' || body[end] == 'e' || body[end] == 'E'))
            ++end;
        const std::string_view token(body.constData() + i, std::size_t(end - i));
        const auto exponent = magnitude(token);
        if (exponent && *exponent > 308) {
            untyped.push_back(nulls++);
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

} // namespace

struct JsonReader::Impl {
    simdjson::dom::parser parser;

    simdjson::error_code parse(const QByteArray& body, simdjson::dom::element& root)
    {
        if (parser.capacity() < std::size_t(body.size()) || parser.max_depth() != maxDepth) {
            const auto error = parser.allocate(std::size_t(body.size()), maxDepth);
            if (error != simdjson::SUCCESS)
                return error;
        }
        return parser.parse(body.constData(), std::size_t(body.size())).get(root);
    }
};

JsonReader::JsonReader() : d(std::make_unique<Impl>())
{
}

JsonReader::~JsonReader() = default;

JsonReader& JsonReader::shared()
{
    static JsonReader reader;
    return reader;
}

std::size_t JsonReader::capacity() const
{
    return d->parser.capacity();
}

std::optional<nlohmann::json> JsonReader::read(const QByteArray& body)
{
    if (body.isEmpty())
        return std::nullopt;
    std::optional<nlohmann::json> result;
    simdjson::dom::element root;
    const auto error = d->parse(body, root);
    if (error == simdjson::SUCCESS) {
        result = Converter().convert(root);
    } else if (error == simdjson::NUMBER_ERROR || error == simdjson::NUMBER_OUT_OF_RANGE) {
        std::vector<std::size_t> untyped;
        if (auto rewritten = rewriteNumbers(body, untyped)) {
            if (d->parse(*rewritten, root) == simdjson::SUCCESS) {
                result = Converter(&untyped).convert(root);
                if (result->is_discarded())
                    result.reset();   // the whole body is one number beyond range
            }
        }
    }
    // A large body's buffers are not kept for the next, usually small, reply.
    if (d->parser.capacity() > keptCapacity)
        d->parser = simdjson::dom::parser();
    return result;
}

} // namespace net
