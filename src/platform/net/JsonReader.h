#pragma once

#include <QByteArray>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace net {

// Reads reply bodies as JSON values, top-level scalars allowed. Nothing when the body is not
// JSON: empty, HTML, truncated, invalid UTF-8, a NUL byte anywhere, or nested deeper than
// maxDepth. A number too large for a double is still JSON: it reads as a value of no type
// (nlohmann's "discarded"), so that only a record field declaring it fails, not the reply.
// The value is built from a JsonDocument, which holds the rules (the tree is made only for the
// caller, after the body is accepted); records that need no tree are decoded from a
// JsonDocument directly. A reader is not thread-safe: the main thread uses shared(), a worker
// thread its own.
class JsonReader {
public:
    static constexpr std::size_t maxDepth = 512;
    // After a body larger than this the reader frees its buffers instead of keeping them for
    // the next reply.
    static constexpr std::size_t keptCapacity = 1 << 20;

    JsonReader();
    ~JsonReader();
    static JsonReader& shared();

    std::optional<nlohmann::json> read(const QByteArray& body);
    // Bytes the reader holds between reads (its parser's buffers).
    std::size_t capacity() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace net
