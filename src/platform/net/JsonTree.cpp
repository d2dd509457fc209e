#include "platform/net/JsonTree.h"

#include "platform/net/JsonDocument.h"
#include "platform/net/JsonNumbers.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace net {

namespace {

using nlohmann::json;

// The body's bytes, read once in order, a span at a time.
class PieceSource {
public:
    explicit PieceSource(ReplyBody& body) : m_body(body) {}
    // The next piece's bytes; the piece read before goes back. Empty at the end.
    std::string_view nextSpan()
    {
        if (m_started)
            m_body.dropFront();
        m_started = true;
        while (!m_body.isEmpty() && m_body.front().empty())
            m_body.dropFront();
        return m_body.front();
    }

private:
    ReplyBody& m_body;
    bool m_started = false;
};

class ArraySource {
public:
    explicit ArraySource(const QByteArray& body) : m_body(body.constData(), std::size_t(body.size())) {}
    std::string_view nextSpan() { return std::exchange(m_body, std::string_view()); }

private:
    std::string_view m_body;
};

bool isDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isNumberByte(char c)
{
    return isDecimalDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// Hands the body's bytes to the parser as they are, but for a number beyond the double range:
// the parser would end the whole read at one, while the body is JSON all the same. Such a
// number goes to the parser as a null, and its place among the body's nulls is kept, for the
// tree to hold a value of no type there (JsonDocument rewrites the body the same way).
template <class Source>
class ByteFeed {
public:
    explicit ByteFeed(Source source) : m_source(std::move(source)) {}

    // The next byte, or -1 at the end.
    int next()
    {
        if (m_pendingAt < m_pending.size())
            return byte(m_pending[m_pendingAt++]);
        if (m_at == m_end && !refill())
            return -1;
        const char c = *m_at++;
        if (m_inString) {
            if (m_escaped)
                m_escaped = false;
            else if (c == '\\')
                m_escaped = true;
            else if (c == '"')
                m_inString = false;
        } else if (c == '"') {
            m_inString = true;
        } else if (c == 'n') {
            ++m_nulls;   // outside a text, only a null starts with it
        } else if (c == '-' || isDecimalDigit(c)) {
            return number(c);
        }
        return byte(c);
    }

    // Whether the null the parser reports now stands for a number beyond the double range. The
    // parser reports its nulls in order, each after its bytes came from here.
    bool nextNullIsUntyped()
    {
        const std::size_t ordinal = m_nullsReported++;
        if (m_untyped.empty() || m_untyped.front() != ordinal)
            return false;
        m_untyped.pop_front();
        return true;
    }

private:
    static int byte(char c) { return static_cast<unsigned char>(c); }

    bool refill()
    {
        const std::string_view span = m_source.nextSpan();
        m_at = span.data();
        m_end = span.data() + span.size();
        return m_at != m_end;
    }

    // The whole run of number bytes from `first`, for the parser to judge; a number beyond the
    // double range as "null".
    int number(char first)
    {
        m_pending.assign(1, first);
        while ((m_at != m_end || refill()) && isNumberByte(*m_at))
            m_pending += *m_at++;
        if (jsonnumbers::beyondDoubleRange(m_pending)) {
            m_untyped.push_back(m_nulls++);
            m_pending = "null";
        }
        m_pendingAt = 1;
        return byte(m_pending[0]);
    }

    Source m_source;
    const char* m_at = nullptr;
    const char* m_end = nullptr;
    bool m_inString = false;
    bool m_escaped = false;
    std::string m_pending;        // bytes of a number still to hand over
    std::size_t m_pendingAt = 0;
    std::size_t m_nulls = 0;      // nulls handed over so far
    std::size_t m_nullsReported = 0;
    std::deque<std::size_t> m_untyped;
};

// The feed as the parser reads it: an input iterator, every copy sharing the one feed.
template <class Feed>
class FeedIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    FeedIterator() = default;   // the end
    explicit FeedIterator(Feed& feed) : m_feed(&feed) { advance(); }
    const char& operator*() const { return m_byte; }
    FeedIterator& operator++()
    {
        advance();
        return *this;
    }
    void operator++(int) { advance(); }
    bool operator==(const FeedIterator& other) const { return (m_feed == nullptr) == (other.m_feed == nullptr); }

private:
    void advance()
    {
        const int c = m_feed->next();
        if (c < 0)
            m_feed = nullptr;
        else
            m_byte = static_cast<char>(c);
    }

    Feed* m_feed = nullptr;
    char m_byte = 0;
};

// The block the allocator takes for a request of `bytes`: glibc's, the request and an 8-byte
// header rounded up to 16, at least 32. (A block large enough to be pages of its own costs the
// same to within a page.)
constexpr std::size_t block(std::size_t bytes)
{
    return std::max<std::size_t>(32, (bytes + 8 + 15) & ~std::size_t(15));
}

// What each kind of value takes besides its slot, which lies in its parent's storage (or is the
// root): an array's and an object's own container, and a text's string; an object's member is
// a node of the map holding the colour and three links, the key and the value's slot.
constexpr std::size_t kArrayBytes = block(sizeof(json::array_t));
constexpr std::size_t kObjectBytes = block(sizeof(json::object_t));
constexpr std::size_t kMemberBytes = block(4 * sizeof(void*) + sizeof(json::object_t::value_type));
constexpr std::size_t kTextBytes = block(sizeof(json::string_t));

// A string's own storage, when it does not fit in the string itself.
std::size_t storageBytes(std::size_t capacity)
{
    return capacity > std::string().capacity() ? block(capacity + 1) : 0;
}

// Texts from this length on are taken over from the parser with the room it grew them with,
// rather than copied at their own size: a copy of a long one would be a second of it.
constexpr std::size_t kTakenTextBytes = std::size_t(64) << 10;

// Builds the tree from the parser's events, counting what it takes (see the header).
template <class Feed>
class TreeBuilder {
public:
    TreeBuilder(Feed& feed, std::size_t maxBytes) : m_feed(feed), m_maxBytes(maxBytes) {}

    json& root() { return m_root; }

    bool null() { return place(m_feed.nextNullIsUntyped() ? json(json::value_t::discarded) : json(nullptr)); }
    bool boolean(bool value) { return place(json(value)); }
    bool number_integer(std::int64_t value) { return place(json(value)); }
    // As JsonDocument reads them: an integer is unsigned only beyond the signed range.
    bool number_unsigned(std::uint64_t value)
    {
        if (value <= std::uint64_t(std::numeric_limits<std::int64_t>::max()))
            return place(json(std::int64_t(value)));
        return place(json(value));
    }
    bool number_float(double value, const std::string&) { return place(json(value)); }
    bool string(std::string& text)
    {
        const bool take = text.size() >= kTakenTextBytes;
        if (!charge(kTextBytes + storageBytes(take ? text.capacity() : text.size())))
            return false;
        return place(take ? json(std::move(text)) : json(text));
    }
    bool binary(json::binary_t&) { return false; }

    bool start_object(std::size_t)
    {
        if (!charge(kObjectBytes))
            return false;
        json* object = put(json(json::value_t::object));
        if (object)
            m_open.push_back(object);
        return object != nullptr;
    }
    // A key given twice keeps the node it has; its value is replaced (and still counted).
    bool key(std::string& name)
    {
        auto& members = m_open.back()->get_ref<json::object_t&>();
        auto at = members.find(name);
        if (at == members.end()) {
            if (!charge(kMemberBytes + storageBytes(name.size())))
                return false;
            at = members.emplace(name, json()).first;
        } else {
            takeApart(at->second);
        }
        m_member = &at->second;
        return true;
    }
    bool end_object()
    {
        m_open.pop_back();
        return true;
    }
    bool start_array(std::size_t)
    {
        if (!charge(kArrayBytes))
            return false;
        json* array = put(json(json::value_t::array));
        if (array)
            m_open.push_back(array);
        return array != nullptr;
    }
    bool end_array()
    {
        m_open.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    bool place(json&& value) { return put(std::move(value)) != nullptr; }

    bool charge(std::size_t bytes)
    {
        m_bytes += bytes;
        return m_bytes <= m_maxBytes;
    }

    // Places a value in the open container, or as the root. Nothing once it would be nested
    // deeper than JsonDocument allows, or its array's storage would pass the budget.
    json* put(json&& value)
    {
        if (m_open.size() >= JsonDocument::maxDepth)
            return nullptr;
        if (m_open.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        json& parent = *m_open.back();
        if (parent.is_object()) {
            *m_member = std::move(value);
            return m_member;
        }
        auto& elements = parent.get_ref<json::array_t&>();
        if (elements.size() == elements.capacity()) {
            // The new storage is counted before it is taken, the old one given back after.
            const std::size_t grown = std::max<std::size_t>(1, 2 * elements.size());
            const std::size_t old = elements.capacity() ? block(elements.capacity() * sizeof(json)) : 0;
            if (!charge(block(grown * sizeof(json))))
                return nullptr;
            elements.reserve(grown);
            m_bytes -= old;
        }
        elements.push_back(std::move(value));
        return &elements.back();
    }

    Feed& m_feed;
    const std::size_t m_maxBytes;
    std::size_t m_bytes = 0;
    json m_root;
    std::vector<json*> m_open;
    json* m_member = nullptr;
};

// What the parser takes in part or not at all, as JsonDocument refuses it before parsing: an
// empty body, a NUL byte anywhere (what follows it is still part of the body), a byte order mark.
bool opensWithByteOrderMark(const char* head, std::size_t size)
{
    return size >= 3 && std::memcmp(head, "\xEF\xBB\xBF", 3) == 0;
}

template <class Source>
std::optional<json> build(Source source, std::size_t maxBytes)
{
    ByteFeed<Source> feed(std::move(source));
    TreeBuilder<ByteFeed<Source>> builder(feed, maxBytes);
    FeedIterator<ByteFeed<Source>> first(feed);
    if (!json::sax_parse(first, FeedIterator<ByteFeed<Source>>(), &builder)) {
        takeApart(builder.root());   // what was built before the read stopped
        return std::nullopt;
    }
    if (builder.root().is_discarded())
        return std::nullopt;   // the whole body is one number beyond range
    return std::move(builder.root());
}

} // namespace

void takeApart(json& tree)
{
    // The containers being emptied, outermost first: each is emptied from its last element on,
    // an element that is itself a container with something in it being emptied first.
    std::vector<json*> open{&tree};
    while (!open.empty()) {
        json& value = *open.back();
        json* inner = nullptr;
        if (value.is_array() && !value.empty()) {
            auto& elements = value.get_ref<json::array_t&>();
            if (elements.back().is_structured() && !elements.back().empty())
                inner = &elements.back();
            else
                elements.pop_back();
        } else if (value.is_object() && !value.empty()) {
            auto& members = value.get_ref<json::object_t&>();
            const auto last = std::prev(members.end());
            if (last->second.is_structured() && !last->second.empty())
                inner = &last->second;
            else
                members.erase(last);
        } else {
            value = nullptr;
            open.pop_back();
            continue;
        }
        if (inner)
            open.push_back(inner);
    }
}

std::optional<json> readJsonTree(ReplyBody& body, std::size_t maxBytes)
{
    char head[3] = {};
    std::size_t headSize = 0;
    for (auto at = body.begin(); at != ReplyBody::end() && headSize < sizeof head; ++at)
        head[headSize++] = *at;
    const bool refused = body.isEmpty() || body.contains('\0') || opensWithByteOrderMark(head, headSize);
    std::optional<json> tree;
    if (!refused)
        tree = build(PieceSource(body), maxBytes);
    body = ReplyBody();
    return tree;
}

std::optional<json> readJsonTree(const QByteArray& body, std::size_t maxBytes)
{
    const std::size_t size = std::size_t(body.size());
    if (size == 0 || std::memchr(body.constData(), '\0', size) || opensWithByteOrderMark(body.constData(), size))
        return std::nullopt;
    return build(ArraySource(body), maxBytes);
}

} // namespace net
