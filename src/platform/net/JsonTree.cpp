#include "platform/net/JsonTree.h"

#include "platform/net/FreedMemory.h"
#include "platform/net/JsonDocument.h"
#include "platform/net/JsonEvents.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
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

// The body's bytes one at a time, as the reader takes them. The body is whole when the read
// starts (a reply is read once all of it has arrived), so the feed knows how many bytes are
// left, which holds the reader's token to what it can still need.
template <class Source>
class ByteFeed {
public:
    ByteFeed(Source source, std::size_t bytes) : m_source(std::move(source)), m_unread(bytes) {}

    // The next byte, or -1 at the end.
    int next()
    {
        if (m_at == m_end && !refill())
            return -1;
        return static_cast<unsigned char>(*m_at++);
    }
    // The bytes after the last one given.
    std::size_t remaining() const { return std::size_t(m_end - m_at) + m_unread; }

private:
    bool refill()
    {
        const std::string_view span = m_source.nextSpan();
        m_at = span.data();
        m_end = span.data() + span.size();
        m_unread -= std::min(m_unread, span.size());
        return m_at != m_end;
    }

    Source m_source;
    const char* m_at = nullptr;
    const char* m_end = nullptr;
    std::size_t m_unread;   // of the spans not yet taken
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

// From this size on, a list's storage or a text's is handed back to the system as it is freed
// (see discardContents): a block this large is most of what a long tree takes.
constexpr std::size_t kDiscardedBytes = std::size_t(256) << 10;

// Hands back the pages of a value's own storage, which is about to be freed: its elements are
// gone, or it is a text.
void discardStorage(json& value)
{
    if (value.is_array()) {
        auto& elements = value.get_ref<json::array_t&>();
        const std::size_t bytes = elements.capacity() * sizeof(json);
        if (bytes >= kDiscardedBytes)
            discardContents(elements.data(), bytes);
    } else if (value.is_string()) {
        auto& text = value.get_ref<json::string_t&>();
        if (text.capacity() >= kDiscardedBytes)
            discardContents(text.data(), text.capacity());
    }
}

// The same for a member's key, which is about to be freed with its member.
void discardKey(const std::string& key)
{
    if (key.capacity() >= kDiscardedBytes)
        discardContents(const_cast<char*>(key.data()), key.capacity());
}

// A block of `bytes` for a vector's storage; none for no bytes.
std::size_t vectorBytes(std::size_t bytes)
{
    return bytes ? block(bytes) : 0;
}

// What a tree takes as it is built, held to a budget, with what the read takes besides: the
// reader's token, where every text, key and number is read into (one as long as the body would
// otherwise take memory past the budget unseen), and the stacks of the containers open, the
// reader's and the builder's (some kilobytes at the deepest nesting allowed).
class Budget {
public:
    explicit Budget(std::size_t maxBytes) : m_maxBytes(maxBytes) {}

    // False once the count passes the budget.
    bool charge(std::size_t bytes)
    {
        m_bytes += bytes;
        m_peak = std::max(m_peak, m_bytes);
        return m_bytes <= m_maxBytes;
    }
    // The reader's token moves from storage for `from` bytes into storage for `to`.
    bool growToken(std::size_t from, std::size_t to)
    {
        if (!move(storageBytes(from), storageBytes(to)))
            return false;
        m_tokenBytes = storageBytes(to);
        return true;
    }
    // The reader's stack of open containers moves from storage of `from` bytes into `to`.
    bool growStack(std::size_t from, std::size_t to)
    {
        if (!move(vectorBytes(from), vectorBytes(to)))
            return false;
        m_stackBytes += vectorBytes(to) - vectorBytes(from);
        return true;
    }
    // The builder's stack of open containers, a pointer each, takes one more at `depth`: when
    // its room of `capacity` entries is full it doubles, and `capacity` becomes the new room.
    bool deepen(std::size_t depth, std::size_t& capacity)
    {
        if (depth < capacity)
            return true;
        const std::size_t grown = std::max<std::size_t>(1, 2 * capacity);
        if (!growStack(capacity * sizeof(json*), grown * sizeof(json*)))
            return false;
        capacity = grown;
        return true;
    }
    // A text of the tree: a long one takes over the token's storage, counted already (and the
    // token starts again from a string's own room), a short one is a copy at its own size.
    bool chargeText(const std::string& text)
    {
        if (!takesToken(text))
            return charge(kTextBytes + storageBytes(text.size()));
        if (!charge(kTextBytes))
            return false;
        m_tokenBytes = 0;
        return true;
    }
    static bool takesToken(const std::string& text) { return text.size() >= kTakenTextBytes; }
    // A list of `size` elements, in storage for `capacity`, takes one more. When the storage is
    // full it doubles: the new storage is counted before it is taken, the old one given back
    // after, and `capacity` becomes the new one. False when that would pass the budget.
    bool growList(std::size_t size, std::size_t& capacity)
    {
        if (size < capacity)
            return true;
        const std::size_t grown = std::max<std::size_t>(1, 2 * size);
        if (!move(vectorBytes(capacity * sizeof(json)), block(grown * sizeof(json))))
            return false;
        capacity = grown;
        return true;
    }
    // The token and the stacks are the read's, not the tree's: the tree holds the rest.
    TreeCount count() const { return {m_peak, m_bytes - m_tokenBytes - m_stackBytes}; }

private:
    // Storage of `from` bytes moved into storage of `to`: the new storage is counted before it
    // is taken, the old given back after.
    bool move(std::size_t from, std::size_t to)
    {
        if (!charge(to))
            return false;
        m_bytes -= from;
        return true;
    }

    const std::size_t m_maxBytes;
    std::size_t m_bytes = 0;   // the tree's, the token's and the stacks'
    std::size_t m_tokenBytes = 0;
    std::size_t m_stackBytes = 0;
    std::size_t m_peak = 0;
};

// From this many elements on, a list read from a body that was counted first has its storage
// taken at its final size when it opens: doubling it as it is read would take its storage some
// twice over on the way (the storage of each size touched page by page, then copied and freed),
// and leave blocks of every size behind in the allocator's heap.
constexpr std::size_t kSizedListElements = 4096;

// The final sizes of a body's long lists, by the order in which they open (the first list the
// body opens is 0).
struct ListSizes {
    std::vector<std::pair<std::size_t, std::size_t>> sizes;   // (order of opening, elements)
    std::size_t next = 0;

    // The size of the list opening now, `order`-th; 0 when it is not a long one.
    std::size_t take(std::size_t order)
    {
        if (next == sizes.size() || sizes[next].first != order)
            return 0;
        return sizes[next++].second;
    }
};

// Follows the parser's events as TreeBuilder does and counts what its tree would take, building
// nothing. A key is counted as a new member each time it is given, where the builder keeps one
// node for a key given twice: the count is what the tree takes at the most. A long text's storage
// is let go where the builder takes it over, so that the reader's token grows here exactly as it
// does under the builder (kept, it would make every later long text look as long as the longest).
// The builder's stack of open containers is counted as the builder grows it; the counter's own
// lies within the counter, which takes nothing from the allocator for it.
class TreeCounter {
public:
    explicit TreeCounter(std::size_t maxBytes) : m_budget(maxBytes) {}

    const Budget& budget() const { return m_budget; }
    // The long lists' sizes, once the whole body is counted.
    ListSizes listSizes()
    {
        std::sort(m_longLists.begin(), m_longLists.end());
        return {std::move(m_longLists)};
    }

    bool null() { return place(); }
    bool boolean(bool) { return place(); }
    bool number_integer(std::int64_t) { return place(); }
    bool number_unsigned(std::uint64_t) { return place(); }
    bool number_float(double, const std::string&) { return place(); }
    bool number_beyond_range() { return place(); }
    bool token_grows(std::size_t from, std::size_t to) { return m_budget.growToken(from, to); }
    bool stack_grows(std::size_t from, std::size_t to) { return m_budget.growStack(from, to); }
    bool string(std::string& text)
    {
        if (!m_budget.chargeText(text) || !place())
            return false;
        if (Budget::takesToken(text))
            std::string().swap(text);   // its storage let go, as the builder takes it
        return true;
    }
    bool start_object(std::size_t) { return m_budget.charge(kObjectBytes) && open(false); }
    bool key(std::string& name) { return m_budget.charge(kMemberBytes + storageBytes(name.size())); }
    bool end_object()
    {
        --m_depth;
        return true;
    }
    bool start_array(std::size_t) { return m_budget.charge(kArrayBytes) && open(true); }
    bool end_array()
    {
        const Open& list = m_open[--m_depth];
        if (list.size >= kSizedListElements)
            m_longLists.emplace_back(list.order, list.size);
        return true;
    }

private:
    struct Open {
        bool array;
        std::size_t order;   // of a list, among the lists
        std::size_t size;
        std::size_t capacity;
    };

    bool open(bool array)
    {
        if (!place() || !m_budget.deepen(m_depth, m_builderStack))
            return false;
        m_open[m_depth++] = {array, array ? m_lists++ : 0, 0, 0};
        return true;
    }
    // As TreeBuilder::put: a value nested deeper than JsonDocument allows ends the read.
    bool place()
    {
        if (m_depth >= JsonDocument::maxDepth)
            return false;
        if (m_depth == 0 || !m_open[m_depth - 1].array)
            return true;
        Open& list = m_open[m_depth - 1];
        if (!m_budget.growList(list.size, list.capacity))
            return false;
        ++list.size;
        return true;
    }

    Budget m_budget;
    std::array<Open, JsonDocument::maxDepth> m_open;   // the first m_depth, innermost last
    std::size_t m_depth = 0;
    std::size_t m_builderStack = 0;   // the room of the builder's stack, in entries
    std::size_t m_lists = 0;
    std::vector<std::pair<std::size_t, std::size_t>> m_longLists;
};

// Builds the tree from the parser's events, counting what it takes (see the header).
class TreeBuilder {
public:
    TreeBuilder(std::size_t maxBytes, ListSizes sizes = {}) : m_budget(maxBytes), m_sizes(std::move(sizes)) {}

    const Budget& budget() const { return m_budget; }

    json& root() { return m_root; }

    bool null() { return place(json(nullptr)); }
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
    // JSON all the same, but no double holds it: a value of no type takes its place, as
    // JsonDocument gives.
    bool number_beyond_range() { return place(json(json::value_t::discarded)); }
    bool token_grows(std::size_t from, std::size_t to) { return m_budget.growToken(from, to); }
    bool stack_grows(std::size_t from, std::size_t to) { return m_budget.growStack(from, to); }
    bool string(std::string& text)
    {
        if (!m_budget.chargeText(text))
            return false;
        return place(Budget::takesToken(text) ? json(std::move(text)) : json(text));
    }
    bool start_object(std::size_t)
    {
        if (!charge(kObjectBytes))
            return false;
        json* object = put(json(json::value_t::object));
        return object && open(object);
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
        if (!array || !open(array))
            return false;
        if (const std::size_t size = m_sizes.take(m_lists++)) {
            if (!charge(block(size * sizeof(json))))
                return false;
            array->get_ref<json::array_t&>().reserve(size);
        }
        return true;
    }
    bool end_array()
    {
        m_open.pop_back();
        return true;
    }

private:
    bool place(json&& value) { return put(std::move(value)) != nullptr; }

    // Puts a container on the stack of open ones, its room counted as it grows.
    bool open(json* container)
    {
        if (m_open.size() == m_open.capacity()) {
            std::size_t capacity = m_open.capacity();
            if (!m_budget.deepen(m_open.size(), capacity))
                return false;
            m_open.reserve(capacity);   // the stack takes exactly that
        }
        m_open.push_back(container);
        return true;
    }

    // Moves a list into storage for `capacity` elements, handing back the old storage's pages
    // as it goes.
    static void grow(json::array_t& elements, std::size_t capacity)
    {
        json::array_t grown;
        grown.reserve(capacity);
        std::move(elements.begin(), elements.end(), std::back_inserter(grown));
        elements.clear();
        if (elements.capacity() * sizeof(json) >= kDiscardedBytes)
            discardContents(elements.data(), elements.capacity() * sizeof(json));
        elements.swap(grown);
    }
    bool charge(std::size_t bytes) { return m_budget.charge(bytes); }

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
        std::size_t capacity = elements.capacity();
        if (!m_budget.growList(elements.size(), capacity))
            return nullptr;
        if (capacity != elements.capacity())
            grow(elements, capacity);
        elements.push_back(std::move(value));
        return &elements.back();
    }

    Budget m_budget;
    ListSizes m_sizes;
    std::size_t m_lists = 0;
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
std::optional<json> build(Source source, std::size_t bodyBytes, std::size_t maxBytes, ListSizes sizes,
                          TreeCount* count)
{
    ByteFeed<Source> feed(std::move(source), bodyBytes);
    TreeBuilder builder(maxBytes, std::move(sizes));
    const bool read = readJsonEvents(feed, builder);
    if (count)
        *count = builder.budget().count();
    if (!read) {
        takeApart(builder.root());   // what was built before the read stopped
        return std::nullopt;
    }
    if (builder.root().is_discarded())
        return std::nullopt;   // the whole body is one number beyond range
    return std::move(builder.root());
}

// Whether a body this long could give a tree past the budget; a shorter one is built at once.
// Each byte of a body adds at most this much to its tree's count at any moment: "{}," an empty
// object (64 bytes) and its slot in a list that is doubling its storage (16, and 32 more while
// the old storage and the new are both held), some 37 bytes a byte; texts, lists and members
// take less, with the token they are read into (twice the longest, three times while it moves).
// (A body that beats it all the same is still held to the budget as it is built.)
constexpr std::size_t kMostTreeBytesPerBodyByte = 40;
bool mayPassBudget(std::size_t bodyBytes, std::size_t maxBytes)
{
    return bodyBytes > maxBytes / kMostTreeBytesPerBodyByte;
}

// Reads the body from `counted` and `built`, two sources of the same bytes. A body long enough
// for its tree to pass the budget is counted first without building anything: the most a tree
// would take is known before any of it is taken, so a tree that would pass the budget costs
// nothing but the reading (a refused tree built first and freed afterwards would leave its memory
// with the thread that built it, which the allocator keeps). The counting's verdict holds: the
// tree it lets through is built with its long lists' storage taken at their final sizes, which
// takes no more than the count.
template <class Source>
std::optional<json> read(Source counted, Source built, std::size_t bodyBytes, std::size_t maxBytes,
                         TreeCount* count)
{
    if (!mayPassBudget(bodyBytes, maxBytes))
        return build(std::move(built), bodyBytes, maxBytes, {}, count);
    ByteFeed<Source> feed(std::move(counted), bodyBytes);
    TreeCounter counter(maxBytes);
    const bool fits = readJsonEvents(feed, counter);
    const std::size_t peak = counter.budget().count().peakBytes;
    if (count)
        *count = {peak, 0};
    if (!fits)
        return std::nullopt;
    auto tree = build(std::move(built), bodyBytes, std::numeric_limits<std::size_t>::max(), counter.listSizes(),
                      count);
    if (count)
        count->peakBytes = peak;
    return tree;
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
            if (elements.back().is_structured() && !elements.back().empty()) {
                inner = &elements.back();
            } else {
                discardStorage(elements.back());
                elements.pop_back();
            }
        } else if (value.is_object() && !value.empty()) {
            auto& members = value.get_ref<json::object_t&>();
            const auto last = std::prev(members.end());
            if (last->second.is_structured() && !last->second.empty()) {
                inner = &last->second;
            } else {
                discardStorage(last->second);
                discardKey(last->first);
                members.erase(last);
            }
        } else {
            discardStorage(value);
            value = nullptr;
            open.pop_back();
            continue;
        }
        if (inner)
            open.push_back(inner);
    }
}

std::optional<json> readJsonTree(ReplyBody& body, std::size_t maxBytes, TreeCount* count)
{
    char head[3] = {};
    std::size_t headSize = 0;
    for (auto at = body.begin(); at != ReplyBody::end() && headSize < sizeof head; ++at)
        head[headSize++] = *at;
    const bool refused = body.isEmpty() || body.contains('\0') || opensWithByteOrderMark(head, headSize);
    if (count)
        *count = {};
    std::optional<json> tree;
    if (!refused) {
        // The counting reads a copy, which shares the pieces: they stay for the building.
        ReplyBody counted = body;
        tree = read(PieceSource(counted), PieceSource(body), std::size_t(body.size()), maxBytes, count);
    }
    body = ReplyBody();
    return tree;
}

std::optional<json> readJsonTree(const QByteArray& body, std::size_t maxBytes, TreeCount* count)
{
    if (count)
        *count = {};
    const std::size_t size = std::size_t(body.size());
    if (size == 0 || std::memchr(body.constData(), '\0', size) || opensWithByteOrderMark(body.constData(), size))
        return std::nullopt;
    return read(ArraySource(body), ArraySource(body), size, maxBytes, count);
}

} // namespace net
