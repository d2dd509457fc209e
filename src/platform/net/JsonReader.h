#pragma once

#include <QByteArray>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace net {

// Reads reply bodies as JSON values, top-level scalars allowed. Nothing when the body is not
// JSON: empty, HTML, truncated, invalid UTF-8, or nested deeper than maxDepth. Replies are read
// on the main thread only, so one reader (and its buffers) serves every reply.
class JsonReader {
public:
    static constexpr std::size_t maxDepth = 512;

    JsonReader();
    ~JsonReader();
    static JsonReader& shared();

    std::optional<nlohmann::json> read(const QByteArray& body);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace net
