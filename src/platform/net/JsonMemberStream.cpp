/*
 * Reads a reply body as JSON while handing one top-level member's array elements to a MemberSink,
 * so that the returned value holds an empty array in that member's place. With maxElements set,
 * the JsonDocument is told to stream that member a batch at a time through ElementsToSink, and a
 * streamed document's JSON is returned as it is. Otherwise the whole body is parsed, and
 * streamMember walks either the parser's elements or the document's tree. A member over the limit
 * gives nothing, like a body that is not JSON.
 */
#include "platform/net/JsonMemberStream.h"

#include "platform/net/JsonDocument.h"

#include <cstring>
#include <string>
#include <vector>

namespace net {

namespace {

using nlohmann::json;

// The member's values in the parser's reading: the last one holds, and none may be an array
// longer than the sink takes.
bool streamMember(simdjson::dom::element root, std::string_view key, const MemberSink& sink, json& value)
{
    if (!root.is_object()) {
        value = JsonDocument::toJson(root);
        return true;
    }
    const simdjson::dom::object object(root);
    std::optional<simdjson::dom::element> member;
    for (auto [name, element] : object) {
        if (name != key)
            continue;
        member = element;
        // Every occurrence of the key is checked, not only the last, so an earlier duplicate that
        // is too long also refuses. For example, with maxElements 2, a member [1,2,3] has size 3 >
        // 2, and the read stops before the sink is begun.
        if (sink.maxElements != 0 && element.is_array() && simdjson::dom::array(element).size() > sink.maxElements)
            return false;
    }
    // Assigning by name lets a repeated key end with its last value, matching `member`.
    value = json::object();
    for (auto [name, element] : object) {
        if (name == key && member && member->is_array())
            value[std::string(name)] = json::array();
        else
            value[std::string(name)] = JsonDocument::toJson(element);
    }
    if (!member)
        return true;
    if (!member->is_array()) {
        // A non-array member is announced with no elements, and its value stays in the returned
        // object.
        sink.begin(false, 0);
        return true;
    }
    const simdjson::dom::array list(*member);
    sink.begin(true, list.size());
    for (auto element : list)
        sink.element(JsonDocument::toJson(element));
    return true;
}

// The same for the rare body read as a tree.
bool streamMember(json& tree, std::string_view key, const MemberSink& sink)
{
    if (!tree.is_object())
        return true;
    const auto it = tree.find(key);
    if (it == tree.end())
        return true;
    if (!it->is_array()) {
        sink.begin(false, 0);
        return true;
    }
    if (sink.maxElements != 0 && it->size() > sink.maxElements)
        return false;
    // The exchange leaves an empty array in the tree and moves the elements out, so each one
    // reaches the sink without being copied.
    json list = std::exchange(*it, json::array());
    sink.begin(true, list.size());
    for (auto& element : list)
        sink.element(std::move(element));
    return true;
}

std::optional<nlohmann::json> readStreamingMember(JsonDocument& document, std::string_view key,
                                                  const MemberSink& sink)
{
    if (document.isTree()) {
        if (!streamMember(document.tree(), key, sink))
            return std::nullopt;
        return std::move(document.tree());
    }
    json value;
    if (!streamMember(document.root(), key, sink, value))
        return std::nullopt;
    return value;
}

// The elements of a long body's member, as the document reads them a batch at a time.
class ElementsToSink final : public JsonDocument::MemberSink {
public:
    explicit ElementsToSink(const net::MemberSink& sink) : m_sink(sink) {}
    // The document calls this only for an array, so `array` is always true.
    void begin(std::size_t count) override { m_sink.begin(true, count); }
    bool element(simdjson::dom::element value) override
    {
        m_sink.element(JsonDocument::toJson(value));
        return true;
    }
    bool element(const json& value) override
    {
        m_sink.element(json(value));
        return true;
    }

private:
    const net::MemberSink& m_sink;
};

template <class Body>
std::optional<nlohmann::json> readStreamingMember(Body& body, std::string_view key, const MemberSink& sink)
{
    ElementsToSink elements(sink);
    JsonDocument document;
    // With no limit, nothing streams during the read: the fallback below hands the elements over
    // after the whole body is parsed.
    if (sink.maxElements != 0) {
        document.limitMember(key, sink.maxElements);
        document.streamMember(&elements);
    }
    if (!document.read(body))
        return std::nullopt;
    if (document.streamed())
        return document.takeJson();   // the member in it is the empty array
    return readStreamingMember(document, key, sink);
}

} // namespace

std::optional<nlohmann::json> readStreamingMember(ReplyBody& body, std::string_view key,
                                                  const MemberSink& sink)
{
    return readStreamingMember<ReplyBody>(body, key, sink);
}

std::optional<nlohmann::json> readStreamingMember(const QByteArray& body, std::string_view key,
                                                  const MemberSink& sink)
{
    return readStreamingMember<const QByteArray>(body, key, sink);
}

} // namespace net
