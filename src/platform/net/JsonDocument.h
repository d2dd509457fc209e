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

namespace net {

// A reply body read as JSON and held as the parser left it, so that records are decoded
// straight from the parser's values, without building a JSON tree first. The body is accepted
// or refused exactly as JsonReader does: nothing is JSON that is empty, HTML, truncated, invalid
// UTF-8, holds a NUL byte anywhere, opens with a byte order mark, or nests deeper than maxDepth.
//
// A body with a number beyond the double range is the exception: such a number is still JSON,
// and only a field declaring it fails, so that body (rare) is read into a JSON tree in which
// each such number is a value of no type, and tree() holds it instead of root().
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
    bool readPadded(std::unique_ptr<char[]> text, std::size_t size);
    bool readRewritten(const QByteArray& body);

    struct MemberLimit {
        std::string key;
        std::size_t most;
    };
    std::optional<MemberLimit> m_limit;
    std::unique_ptr<simdjson::dom::parser> m_ownParser;
    simdjson::dom::parser* m_parser;
    simdjson::dom::document m_document;
    simdjson::dom::element m_root;
    std::optional<nlohmann::json> m_tree;
};

} // namespace net
