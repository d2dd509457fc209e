#include "platform/net/JsonDocument.h"

#include "platform/net/JsonNumbers.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace net {

namespace {

// A parser larger than this after a read is dropped rather than kept for the next, usually
// small, reply.
constexpr std::size_t kKeptCapacity = 1 << 20;

// The thread's parser between documents.
thread_local std::unique_ptr<simdjson::dom::parser> t_spareParser;

// Builds a JSON tree from the parser's value. A key given twice keeps its last value, like the
// phone's JSON reader. `untyped` lists, by their order among the document's nulls, the nulls
// that stand for numbers beyond the double range.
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

bool startsWithByteOrderMark(const char* data, std::size_t size)
{
    return size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0;
}

// What the parser refuses only in part or not at all: a NUL byte ends nothing (what follows
// it is still part of the body), and a byte order mark is no JSON.
bool refusedBeforeParsing(const char* data, std::size_t size)
{
    return size == 0 || std::memchr(data, '\0', size) != nullptr || startsWithByteOrderMark(data, size);
}

// The size from which a body is first looked through for an overlong member list: the parser's
// values take several times the bytes of a list of tiny elements.
constexpr std::size_t kCountFirstBytes = std::size_t(4) << 20;

// Whether the top-level object's member `key` (any of its values, should the key be given
// twice) is an array of more than `most` elements. The answer needs to be right only for a body
// that is JSON, since the parser refuses the rest; a key written with escapes is never taken
// for the member, which leaves the count to the parser's values.
bool memberArrayLonger(const char* text, std::size_t size, std::string_view key, std::size_t most)
{
    std::size_t i = 0;
    while (i < size && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    if (i == size || text[i] != '{')
        return false;
    std::size_t depth = 0;
    bool keyMatched = false;    // the last text read at the top level was the member's key
    bool atMember = false;      // ... and its colon followed
    bool counting = false;      // inside the member's array
    bool empty = true;
    std::size_t commas = 0;
    for (; i < size; ++i) {
        const char c = text[i];
        switch (c) {
        case '"': {
            const std::size_t start = ++i;
            bool escaped = false;
            while (i < size) {
                const void* quote = std::memchr(text + i, '"', size - i);
                if (!quote)
                    return false;
                const std::size_t at = std::size_t(static_cast<const char*>(quote) - text);
                std::size_t backslashes = 0;
                while (at - backslashes > start && text[at - backslashes - 1] == '\\')
                    ++backslashes;
                escaped = escaped || backslashes > 0
                    || std::memchr(text + i, '\\', at - i) != nullptr;
                i = at;
                if (backslashes % 2 == 0)
                    break;
                ++i;
            }
            if (counting && depth == 2)
                empty = false;
            keyMatched = depth == 1 && !escaped && std::string_view(text + start, i - start) == key;
            atMember = false;
            continue;
        }
        case ':':
            atMember = depth == 1 && keyMatched;
            keyMatched = false;
            continue;
        case ' ': case '\t': case '\n': case '\r':
            continue;
        case '[':
        case '{':
            if (counting && depth == 2)
                empty = false;
            if (c == '[' && atMember) {
                counting = true;
                empty = true;
                commas = 0;
            }
            ++depth;
            break;
        case ']':
        case '}':
            if (depth == 0)
                return false;
            if (counting && depth == 2) {
                counting = false;
                if (commas + (empty ? 0 : 1) > most)
                    return true;
            }
            --depth;
            break;
        case ',':
            if (counting && depth == 2 && ++commas >= most)
                return true;   // more than `most` already, whatever follows
            break;
        default:
            if (counting && depth == 2)
                empty = false;
            break;
        }
        keyMatched = false;
        atMember = false;
    }
    return false;
}

} // namespace

JsonDocument::JsonDocument() : m_ownParser(std::move(t_spareParser))
{
    if (!m_ownParser)
        m_ownParser = std::make_unique<simdjson::dom::parser>();
    m_parser = m_ownParser.get();
}

JsonDocument::JsonDocument(simdjson::dom::parser& parser) : m_parser(&parser)
{
}

JsonDocument::~JsonDocument()
{
    if (m_ownParser && m_ownParser->capacity() <= kKeptCapacity && !t_spareParser)
        t_spareParser = std::move(m_ownParser);
}

bool JsonDocument::read(const QByteArray& body)
{
    const std::size_t size = std::size_t(body.size());
    if (refusedBeforeParsing(body.constData(), size))
        return false;
    std::unique_ptr<char[]> text(new char[size + simdjson::SIMDJSON_PADDING]);
    std::memcpy(text.get(), body.constData(), size);
    return readPadded(std::move(text), size);
}

bool JsonDocument::read(ReplyBody& body)
{
    const std::size_t size = std::size_t(body.size());
    if (size == 0)
        return false;
    std::unique_ptr<char[]> text(new char[size + simdjson::SIMDJSON_PADDING]);
    body.moveInto(text.get());
    if (refusedBeforeParsing(text.get(), size))
        return false;
    return readPadded(std::move(text), size);
}

// The parser reads a little past the end of its input, hence the room after the text. The
// parser's values hold their own copies of the texts: the input goes as soon as it is parsed,
// and so do the parser's working buffers of a large body.
bool JsonDocument::readPadded(std::unique_ptr<char[]> text, std::size_t size)
{
    std::memset(text.get() + size, 0, simdjson::SIMDJSON_PADDING);
    m_tree.reset();
    if (m_limit && size > kCountFirstBytes && memberArrayLonger(text.get(), size, m_limit->key, m_limit->most))
        return false;
    if (!m_parser) {
        m_ownParser = std::make_unique<simdjson::dom::parser>();
        m_parser = m_ownParser.get();
    }
    if (m_parser->capacity() < size || m_parser->max_depth() != maxDepth) {
        if (m_parser->allocate(size, maxDepth) != simdjson::SUCCESS)
            return false;
    }
    const auto error = m_parser->parse_into_document(m_document, text.get(), size, false).get(m_root);
    bool read = error == simdjson::SUCCESS;
    if (error == simdjson::NUMBER_ERROR || error == simdjson::NUMBER_OUT_OF_RANGE)
        read = readRewritten(QByteArray::fromRawData(text.get(), qsizetype(size)));
    text.reset();
    if (m_ownParser && m_ownParser->capacity() > kKeptCapacity) {
        m_ownParser.reset();
        m_parser = nullptr;
    }
    return read;
}

// The rare body with numbers the parser refuses for their size, read again with those
// rewritten: an integer beyond 64 bits as a fraction, a number beyond the double range as a
// value of no type (which only a tree can hold).
bool JsonDocument::readRewritten(const QByteArray& body)
{
    std::vector<std::size_t> untyped;
    const auto rewritten = jsonnumbers::rewriteNumbers(body, untyped);
    if (!rewritten)
        return false;
    const std::size_t size = std::size_t(rewritten->size());
    if (m_parser->capacity() < size && m_parser->allocate(size, maxDepth) != simdjson::SUCCESS)
        return false;
    if (m_parser->parse_into_document(m_document, rewritten->constData(), size).get(m_root) != simdjson::SUCCESS)
        return false;
    if (untyped.empty())
        return true;
    nlohmann::json tree = Converter(&untyped).convert(m_root);
    if (tree.is_discarded())
        return false;   // the whole body is one number beyond range
    m_tree = std::move(tree);
    return true;
}

nlohmann::json JsonDocument::takeJson()
{
    if (m_tree)
        return std::move(*m_tree);
    return Converter().convert(m_root);
}

nlohmann::json JsonDocument::toJson(simdjson::dom::element element)
{
    return Converter().convert(element);
}

} // namespace net
