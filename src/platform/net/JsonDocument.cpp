#include "platform/net/JsonDocument.h"

#include "platform/net/JsonNumbers.h"
#include "platform/net/JsonTree.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <new>
#include <string_view>
#include <algorithm>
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

// The size from which a body is first looked through for an overlong member list (the parser's
// values take several times the bytes of a list of tiny elements), and from which a streamed
// member is read in batches.
constexpr std::size_t kCountFirstBytes = std::size_t(4) << 20;

// The bytes of a long member's array read as one batch: the parser's working buffers for a
// batch stay small beside the body, and the body goes back a batch at a time.
constexpr std::size_t kBatchBytes = std::size_t(64) << 10;

// What a look through a long body finds of the top-level object's member `key`.
struct MemberScan {
    bool tooLong = false;        // any of its values is an array of more than `most` elements
    bool escapedKey = false;     // a top-level key is written with escapes
    bool lastIsArray = false;    // its last value is an array, whose brackets follow
    std::size_t open = 0;
    std::size_t close = 0;
    std::size_t count = 0;       // the elements of that array
    std::vector<std::size_t> cuts;   // the array's commas at which a batch ends
};

// The answer needs to be right only for a body that is JSON, since the parser judges the rest;
// a key written with escapes is never taken for the member (its reader then reads the body
// whole, leaving the count to the parser's values).
MemberScan scanMember(const char* text, std::size_t size, std::string_view key, std::size_t most)
{
    MemberScan scan;
    std::size_t i = 0;
    while (i < size && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    if (i == size || text[i] != '{')
        return scan;
    std::size_t depth = 0;
    bool expectKey = false;     // the next text at the top level is a key
    bool keyMatched = false;    // the last text read at the top level was the member's key
    bool atMember = false;      // ... and its colon followed
    bool counting = false;      // inside the member's array
    bool empty = true;
    std::size_t commas = 0;
    std::size_t batchStart = 0;
    for (; i < size; ++i) {
        const char c = text[i];
        switch (c) {
        case '"': {
            const std::size_t start = ++i;
            bool escaped = false;
            while (i < size) {
                const void* quote = std::memchr(text + i, '"', size - i);
                if (!quote) {
                    scan.lastIsArray = false;
                    return scan;
                }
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
            const bool isKey = depth == 1 && expectKey;
            if (isKey && escaped)
                scan.escapedKey = true;
            keyMatched = isKey && !escaped && std::string_view(text + start, i - start) == key;
            expectKey = false;
            atMember = false;
            continue;
        }
        case ':':
            atMember = depth == 1 && keyMatched;
            if (atMember)
                scan.lastIsArray = false;   // a value of the member, the last so far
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
                scan.open = i;
                scan.cuts.clear();
                batchStart = i + 1;
            }
            ++depth;
            expectKey = depth == 1;
            break;
        case ']':
        case '}':
            if (depth == 0) {
                scan.lastIsArray = false;
                return scan;
            }
            if (counting && depth == 2) {
                counting = false;
                scan.count = commas + (empty ? 0 : 1);
                if (scan.count > most) {
                    scan.tooLong = true;
                    return scan;
                }
                scan.close = i;
                scan.lastIsArray = c == ']';
            }
            --depth;
            break;
        case ',':
            if (depth == 1)
                expectKey = true;
            if (counting && depth == 2) {
                if (++commas >= most) {
                    scan.tooLong = true;   // more than `most` already, whatever follows
                    return scan;
                }
                if (i - batchStart >= kBatchBytes) {
                    scan.cuts.push_back(i);
                    batchStart = i + 1;
                }
            }
            break;
        default:
            if (counting && depth == 2)
                empty = false;
            break;
        }
        keyMatched = false;
        atMember = false;
    }
    if (counting)
        scan.lastIsArray = false;   // truncated: left to the parser
    return scan;
}

// A long body's text is a mapping of its own, so that its pages can go back as it is read.
struct TextRelease {
    std::size_t mapped = 0;
    void operator()(char* text) const
    {
        if (mapped)
            munmap(text, mapped);
        else
            delete[] text;
    }
};
using Text = std::unique_ptr<char[], TextRelease>;

Text newText(std::size_t size)
{
    const std::size_t total = size + simdjson::SIMDJSON_PADDING;
    if (size > kCountFirstBytes) {
        void* pages = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED)
            throw std::bad_alloc();
        return Text(static_cast<char*>(pages), TextRelease{total});
    }
    return Text(new char[total]);
}

// Gives back the whole pages of a mapped text between `from` and `to`.
void releasePages(char* text, std::size_t from, std::size_t to)
{
    static const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    const std::size_t first = (from + page - 1) / page * page;
    const std::size_t last = to / page * page;
    if (last > first)
        madvise(text + first, last - first, MADV_DONTNEED);
}

bool blank(const char* text, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        if (text[i] != ' ' && text[i] != '\t' && text[i] != '\n' && text[i] != '\r')
            return false;
    }
    return true;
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
    Text text = newText(size);
    std::memcpy(text.get(), body.constData(), size);
    return readPadded(text.get(), size);
}

bool JsonDocument::read(ReplyBody& body)
{
    const std::size_t size = std::size_t(body.size());
    if (size == 0)
        return false;
    Text text = newText(size);
    body.moveInto(text.get());
    if (refusedBeforeParsing(text.get(), size))
        return false;
    return readPadded(text.get(), size);
}

// The parser reads a little past the end of its input, hence the room after the text. The
// parser's values hold their own copies of the texts: the input goes as soon as it is parsed
// (by the caller), and so do the parser's working buffers of a large body.
bool JsonDocument::readPadded(char* text, std::size_t size)
{
    std::memset(text + size, 0, simdjson::SIMDJSON_PADDING);
    m_tree.reset();
    m_streamed = false;
    if (!m_parser) {
        m_ownParser = std::make_unique<simdjson::dom::parser>();
        m_parser = m_ownParser.get();
    }
    bool read = false;
    std::optional<MemberScan> scan;
    if (m_limit && size > kCountFirstBytes) {
        scan = scanMember(text, size, m_limit->key, m_limit->most);
        if (scan->tooLong)
            return false;
    }
    if (scan && m_sink && scan->lastIsArray && !scan->escapedKey && scan->count > 0)
        read = readInBatches(text, size, scan->open, scan->close, scan->count, scan->cuts);
    else
        read = parseWhole(text, size);
    if (m_ownParser && m_ownParser->capacity() > kKeptCapacity) {
        m_ownParser.reset();
        m_parser = nullptr;
    }
    return read;
}

bool JsonDocument::parseWhole(const char* text, std::size_t size)
{
    if (m_parser->capacity() < size || m_parser->max_depth() != maxDepth) {
        if (m_parser->allocate(size, maxDepth) != simdjson::SUCCESS)
            return false;
    }
    const auto error = m_parser->parse_into_document(m_document, text, size, false).get(m_root);
    if (error == simdjson::NUMBER_ERROR || error == simdjson::NUMBER_OUT_OF_RANGE)
        return readAsTree(QByteArray::fromRawData(text, qsizetype(size)));
    return error == simdjson::SUCCESS;
}

// The member's array is read as arrays of its own, a batch of elements each (one nesting level
// less deep allowed), and the rest of the body with the array as []: the body is JSON exactly
// when every one of them is, since they join back into it. A number beyond the double range
// spoils only its own element, which goes to the sink as a JSON tree.
bool JsonDocument::readInBatches(char* text, std::size_t size, std::size_t open, std::size_t close,
                                 std::size_t count, const std::vector<std::size_t>& cuts)
{
    {
        const std::size_t after = size - close - 1;
        const std::size_t restSize = open + 2 + after;
        std::unique_ptr<char[]> rest(new char[restSize + simdjson::SIMDJSON_PADDING]);
        std::memcpy(rest.get(), text, open);
        std::memcpy(rest.get() + open, "[]", 2);
        std::memcpy(rest.get() + open + 2, text + close + 1, after);
        std::memset(rest.get() + restSize, 0, simdjson::SIMDJSON_PADDING);
        if (!parseWhole(rest.get(), restSize))
            return false;
    }
    simdjson::dom::parser parser;
    simdjson::dom::document batch;
    std::unique_ptr<char[]> buffer;
    std::size_t room = 0;
    bool wanted = true;
    m_sink->begin(count);
    std::size_t from = open + 1;
    for (std::size_t b = 0; b <= cuts.size(); ++b) {
        const std::size_t to = b < cuts.size() ? cuts[b] : close;
        if (blank(text + from, to - from))
            return false;   // an element missing between commas
        const std::size_t batchSize = to - from + 2;
        if (room < batchSize) {
            room = std::max(batchSize, kBatchBytes + kBatchBytes / 4);
            buffer.reset();
            buffer.reset(new char[room + simdjson::SIMDJSON_PADDING]);
        }
        buffer[0] = '[';
        std::memcpy(buffer.get() + 1, text + from, batchSize - 2);
        buffer[batchSize - 1] = ']';
        std::memset(buffer.get() + batchSize, 0, simdjson::SIMDJSON_PADDING);
        if (parser.capacity() < batchSize && parser.allocate(room, maxDepth - 1) != simdjson::SUCCESS)
            return false;
        simdjson::dom::element root;
        bool asTree = false;
        const auto error = parser.parse_into_document(batch, buffer.get(), batchSize, false).get(root);
        if (error == simdjson::NUMBER_ERROR || error == simdjson::NUMBER_OUT_OF_RANGE) {
            std::vector<std::size_t> untyped;
            const auto rewritten = jsonnumbers::rewriteNumbers(
                QByteArray::fromRawData(buffer.get(), qsizetype(batchSize)), untyped);
            if (!rewritten)
                return false;
            if (parser.capacity() < std::size_t(rewritten->size())
                && parser.allocate(std::size_t(rewritten->size()), maxDepth - 1) != simdjson::SUCCESS)
                return false;
            if (parser.parse_into_document(batch, rewritten->constData(), std::size_t(rewritten->size())).get(root)
                != simdjson::SUCCESS)
                return false;
            if (!untyped.empty()) {
                const nlohmann::json elements = Converter(&untyped).convert(root);
                for (const nlohmann::json& element : elements) {
                    if (!wanted || !(wanted = m_sink->element(element)))
                        break;
                }
                asTree = true;
            }
        } else if (error != simdjson::SUCCESS) {
            return false;
        }
        if (wanted && !asTree) {
            for (simdjson::dom::element element : simdjson::dom::array(root)) {
                if (!(wanted = m_sink->element(element)))
                    break;
            }
        }
        releasePages(text, 0, to);
        from = to + 1;
    }
    m_streamed = true;
    return true;
}

// The rare body with numbers the parser refuses for their size is read as a tree instead, as a
// reply read whole is: an integer beyond 64 bits as a fraction, a number beyond the double range
// as a value of no type (which only a tree can hold), within the memory such a tree may take.
bool JsonDocument::readAsTree(const QByteArray& body)
{
    auto tree = readJsonTree(body, kMaxReplyTreeBytes);
    if (!tree)
        return false;
    m_tree = std::move(*tree);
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
