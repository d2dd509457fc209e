#include "platform/net/JsonMemberStream.h"

#include "platform/net/JsonNumbers.h"
#include "platform/net/JsonReader.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <cstring>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace net {

namespace {

using nlohmann::json;

// The parser's error for a number beyond the double range: the body is read again with such
// numbers rewritten, as JsonReader does.
constexpr int kNumberOverflow = 406;

// Tells where the top-level object's member `key` begins: the events of the SAX handlers below.
struct MemberTracker {
    std::string_view key;
    std::size_t depth = 0;            // containers open
    bool atMember = false;            // the last key read was the member, at the top level

    void onKey(const std::string& name) { atMember = depth == 1 && name == key; }
};

// First pass over a large body: the element count of each array the member holds, in order,
// so that the second pass can tell the sink how much room the list needs.
class CountingHandler : public nlohmann::json_sax<json> {
public:
    CountingHandler(std::string_view key, std::size_t limit) : m_limit(limit) { m_tracker.key = key; }
    std::vector<std::size_t> counts;

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(false); }
    bool key(string_t& name) override
    {
        m_tracker.onKey(name);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override
    {
        errorId = error.id;
        return false;
    }
    int errorId = 0;

private:
    bool value()
    {
        m_tracker.atMember = false;
        if (m_inList && m_tracker.depth == m_listDepth)
            return ++counts.back() <= m_limit || m_limit == 0;
        return true;
    }
    bool open(bool array)
    {
        const bool member = m_tracker.atMember;
        if (!value())
            return false;
        if (array && member) {
            counts.push_back(0);
            m_inList = true;
            m_listDepth = 2;
        }
        m_tracker.atMember = false;
        ++m_tracker.depth;
        return m_tracker.depth <= JsonReader::maxDepth;
    }
    bool close()
    {
        if (m_inList && m_tracker.depth == m_listDepth)
            m_inList = false;
        --m_tracker.depth;
        return true;
    }

    MemberTracker m_tracker;
    std::size_t m_limit = 0;
    bool m_inList = false;
    std::size_t m_listDepth = 0;
};

// Builds the value as JsonReader would, except for the member's array, whose elements are each
// built alone and handed to the sink. The stack holds the containers being filled; a null entry
// stands for the member's array, which is never built.
class BuildingHandler : public nlohmann::json_sax<json> {
public:
    BuildingHandler(std::string_view key, const MemberSink& sink, const std::vector<std::size_t>& counts,
                    const std::vector<std::size_t>* untyped)
        : m_sink(sink), m_counts(counts), m_untyped(untyped)
    {
        m_tracker.key = key;
    }

    json root;
    int errorId = 0;

    bool null() override
    {
        const std::size_t ordinal = m_nulls++;
        if (m_untyped && m_nextUntyped < m_untyped->size() && (*m_untyped)[m_nextUntyped] == ordinal) {
            ++m_nextUntyped;
            return scalar(json(json::value_t::discarded));
        }
        return scalar(json(nullptr));
    }
    bool boolean(bool v) override { return scalar(json(v)); }
    bool number_integer(number_integer_t v) override { return scalar(json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return scalar(json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return scalar(json(v)); }
    bool string(string_t& v) override { return scalar(json(std::move(v))); }
    bool binary(binary_t&) override { return false; }   // never produced by a JSON text
    bool start_object(std::size_t) override { return open(json::object()); }
    bool key(string_t& name) override
    {
        m_tracker.onKey(name);
        // operator[] finds the key given before, so the last value given holds.
        m_slot = &(*m_stack.back())[name];
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override
    {
        if (m_tracker.atMember) {
            m_tracker.atMember = false;
            const std::size_t count = m_arrays < m_counts.size() ? m_counts[m_arrays] : 0;
            ++m_arrays;
            m_listed = 0;
            m_sink.begin(true, count);
            *m_slot = json::array();
            m_stack.push_back(nullptr);
            ++m_tracker.depth;
            return true;
        }
        return open(json::array());
    }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override
    {
        errorId = error.id;
        return false;
    }

private:
    // Where a new value goes: the root, the member's sink (nullptr returned), the current
    // array, or the slot of the key just read.
    json* place(json&& value)
    {
        if (m_tracker.atMember) {
            m_tracker.atMember = false;
            m_sink.begin(false, 0);
        }
        if (m_stack.empty()) {
            root = std::move(value);
            return &root;
        }
        json* top = m_stack.back();
        if (!top) {
            if (m_sink.maxElements != 0 && ++m_listed > m_sink.maxElements) {
                m_stopped = true;
                return nullptr;
            }
            if (!value.is_structured()) {
                m_sink.element(std::move(value));
                return nullptr;
            }
            m_element = std::move(value);
            return &m_element;
        }
        if (top->is_array()) {
            top->push_back(std::move(value));
            return &top->back();
        }
        *m_slot = std::move(value);
        return m_slot;
    }
    bool scalar(json&& value)
    {
        place(std::move(value));
        return !m_stopped;
    }
    bool open(json&& container)
    {
        json* at = place(std::move(container));
        if (m_stopped)
            return false;
        m_stack.push_back(at);
        ++m_tracker.depth;
        return m_tracker.depth <= JsonReader::maxDepth;
    }
    bool close()
    {
        m_stack.pop_back();
        --m_tracker.depth;
        // A finished element of the member's array goes to the sink.
        if (!m_stack.empty() && !m_stack.back() && m_tracker.depth == 2)
            m_sink.element(std::move(m_element));
        return true;
    }

    MemberTracker m_tracker;
    const MemberSink& m_sink;
    const std::vector<std::size_t>& m_counts;
    const std::vector<std::size_t>* m_untyped;
    std::vector<json*> m_stack;
    json* m_slot = nullptr;
    json m_element;
    std::size_t m_arrays = 0;
    std::size_t m_listed = 0;         // elements of the member's current array so far
    bool m_stopped = false;           // it holds more than the sink takes
    std::size_t m_nulls = 0;
    std::size_t m_nextUntyped = 0;
};

bool startsWithByteOrderMark(ReplyBody& body)
{
    static constexpr char kMark[] = "\xEF\xBB\xBF";
    auto at = body.begin();
    for (int i = 0; i < 3; ++i, ++at) {
        if (at == ReplyBody::end() || *at != kMark[i])
            return false;
    }
    return true;
}

bool parse(ReplyBody& text, nlohmann::json_sax<json>& handler, bool release)
{
    return json::sax_parse(text.begin(release), ReplyBody::end(), &handler);
}

// The rare body with numbers beyond the double range, read again with those rewritten.
std::optional<json> readRewritten(const ReplyBody& body, std::string_view key, const MemberSink& sink,
                                  const std::vector<std::size_t>& counts)
{
    std::vector<std::size_t> untyped;
    auto rewritten = jsonnumbers::rewriteNumbers(body.joined(), untyped);
    if (!rewritten)
        return std::nullopt;
    ReplyBody text(std::move(*rewritten));
    BuildingHandler building(key, sink, counts, &untyped);
    if (!parse(text, building, true) || building.root.is_discarded())
        return std::nullopt;
    return std::move(building.root);
}

} // namespace

std::optional<nlohmann::json> readStreamingMember(ReplyBody& body, std::string_view key,
                                                  const MemberSink& sink)
{
    // A NUL byte anywhere makes the body no JSON, whatever precedes it; nor is a body that
    // opens with a byte order mark, which the parser would skip.
    if (body.isEmpty() || body.contains('\0') || startsWithByteOrderMark(body))
        return std::nullopt;
    // A large body is first read through without building anything: that tells whether it
    // is JSON at all and how long the list is, and lets the building pass give back each piece
    // as it goes, since it will not need to read the body again.
    std::vector<std::size_t> counts;
    bool release = false;
    if (std::size_t(body.size()) > JsonReader::keptCapacity) {
        CountingHandler counting(key, sink.maxElements);
        if (!parse(body, counting, false)) {
            if (counting.errorId == kNumberOverflow)
                return readRewritten(body, key, sink, {});
            return std::nullopt;
        }
        counts = std::move(counting.counts);
        release = true;
    }
    BuildingHandler building(key, sink, counts, nullptr);
    if (parse(body, building, release))
        return std::move(building.root);
    if (building.errorId == kNumberOverflow && !release)
        return readRewritten(body, key, sink, counts);
    return std::nullopt;
}

std::optional<nlohmann::json> readStreamingMember(const QByteArray& body, std::string_view key,
                                                  const MemberSink& sink)
{
    ReplyBody pieces(body);
    return readStreamingMember(pieces, key, sink);
}

void releaseOffMainThread(std::shared_ptr<const void> value)
{
    if (!value)
        return;
    if (!QCoreApplication::instance() || QCoreApplication::closingDown())
        return;   // dropped here, with the last reference
    QThreadPool::globalInstance()->start([value = std::move(value)]() mutable {
        value.reset();
#if defined(__GLIBC__)
        ::malloc_trim(0);
#endif
    });
}

} // namespace net
