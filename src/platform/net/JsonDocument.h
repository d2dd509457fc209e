#pragma once

#include "platform/net/ReplyBody.h"

#include <QByteArray>
#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace net {

// A reply body read as JSON and held as the parser left it, so that records are decoded
// straight from the parser's values, without building a JSON tree first. Nothing is JSON that
// is empty, HTML, truncated, invalid UTF-8, holds a NUL byte anywhere, opens with a byte order
// mark, or nests deeper than maxDepth.
//
// A body with a number the parser refuses for its size is the exception: an integer beyond 64
// bits reads as a fraction, and a number beyond the double range is still JSON, only a field
// declaring it fails. Such a body (rare) is read as readJsonTree reads it, into a JSON tree in
// which each number beyond range is a value of no type, and tree() holds it instead of root();
// a tree that would pass kMaxReplyTreeBytes is refused like a body that is not JSON.
//
// The values read stay valid while the document lives and reads nothing else. A document
// reads one body: read() again only on a document whose parser the caller keeps. Not
// thread-safe; a document may be read on any thread.
class JsonDocument {
public:
    static constexpr std::size_t maxDepth = 512;

    // With its own parser: a small one is kept by the thread for its next document.
    JsonDocument();
    // With a parser the caller keeps (and trims) between documents.
    explicit JsonDocument(simdjson::dom::parser& parser);
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // A body whose top-level member `key` holds an array of more than `most` elements is then
    // refused as not JSON; a long one is refused before it is parsed at all.
    void limitMember(std::string_view key, std::size_t most) { m_limit = MemberLimit{std::string(key), most}; }

    // Takes the elements of the limited member's array as they are read, so that a long body
    // is never held whole beside what is built from it: the rest of the body is read with that
    // array as [], then its elements a batch at a time, each batch's bytes of the body given
    // back once it is done. Only a long body is read so, and only when the member's last value
    // is an array; streamed() then says the sink had the elements. The acceptance rules are
    // those of the body read whole: the body is refused if any part of it is not JSON, even
    // after the sink wanted no more elements.
    class MemberSink {
    public:
        virtual ~MemberSink() = default;
        // The number of elements, before the first.
        virtual void begin(std::size_t count) = 0;
        // An element; false when no more are wanted. The value is valid during the call only.
        virtual bool element(simdjson::dom::element value) = 0;
        // An element of a batch holding a number beyond the double range (a value of no type).
        virtual bool element(const nlohmann::json& value) = 0;
    };
    void streamMember(MemberSink* sink) { m_sink = sink; }
    bool streamed() const { return m_streamed; }

    // False when the body is not JSON.
    bool read(const QByteArray& body);
    // The same for a body in pieces, each given back once copied: the body is empty afterwards.
    bool read(ReplyBody& body);

    // After a successful read: the parser's value, unless the body is read as a tree.
    bool isTree() const { return m_tree.has_value(); }
    simdjson::dom::element root() const { return m_root; }
    nlohmann::json& tree() { return *m_tree; }

    // The value read, as a JSON tree (the tree itself when the body was read as one).
    nlohmann::json takeJson();
    // One of the parser's values as a JSON tree; a key given twice keeps its last value.
    static nlohmann::json toJson(simdjson::dom::element element);

private:
    bool readPadded(char* text, std::size_t size);
    bool parseWhole(const char* text, std::size_t size);
    bool readAsTree(const QByteArray& body);
    bool readInBatches(char* text, std::size_t size, std::size_t open, std::size_t close, std::size_t count,
                       const std::vector<std::size_t>& cuts);

    struct MemberLimit {
        std::string key;
        std::size_t most;
    };
    std::optional<MemberLimit> m_limit;
    MemberSink* m_sink = nullptr;
    bool m_streamed = false;
    std::unique_ptr<simdjson::dom::parser> m_ownParser;
    simdjson::dom::parser* m_parser;
    simdjson::dom::document m_document;
    simdjson::dom::element m_root;
    std::optional<nlohmann::json> m_tree;
};

} // namespace net
