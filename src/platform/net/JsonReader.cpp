/*
 * Reads whole bodies through a JsonDocument built over one simdjson parser that is kept between
 * calls. The parser's buffers are reused from one read to the next until a large body grows them
 * past keptCapacity.
 */
#include "platform/net/JsonReader.h"

#include "platform/net/JsonDocument.h"

#include <simdjson.h>

namespace net {

struct JsonReader::Impl {
    simdjson::dom::parser parser;
};

JsonReader::JsonReader() : d(std::make_unique<Impl>())
{
}

JsonReader::~JsonReader() = default;

JsonReader& JsonReader::shared()
{
    static JsonReader reader;
    return reader;
}

std::size_t JsonReader::capacity() const
{
    return d->parser.capacity();
}

std::optional<nlohmann::json> JsonReader::read(const QByteArray& body)
{
    std::optional<nlohmann::json> result;
    {
        // The document lives only in this scope, so it has ended before the parser may be replaced
        // below.
        JsonDocument document(d->parser);
        if (document.read(body))
            result = document.takeJson();
    }
    // A large body's buffers are not kept for the next, usually small, reply.
    if (d->parser.capacity() > keptCapacity)
        d->parser = simdjson::dom::parser();
    return result;
}

} // namespace net
