#include "platform/net/JsonReader.h"

#include <simdjson.h>

#include <string_view>

namespace net {

namespace {

// Builds the value the app decodes from the validated document. A key given twice keeps its
// last value, like the phone's JSON reader.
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
        return nullptr;
    }
    return nullptr;
}

// Nesting depth outside strings, counted without parsing, for the general parser's path.
bool withinDepth(const QByteArray& body, std::size_t limit)
{
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : body) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

} // namespace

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

std::optional<nlohmann::json> JsonReader::read(const QByteArray& body)
{
    if (body.isEmpty())
        return std::nullopt;
    if (d->parser.capacity() < std::size_t(body.size()) || d->parser.max_depth() != maxDepth) {
        if (d->parser.allocate(std::size_t(body.size()), maxDepth) != simdjson::SUCCESS)
            return std::nullopt;
    }
    simdjson::dom::element root;
    const auto error = d->parser.parse(body.constData(), std::size_t(body.size())).get(root);
    if (error == simdjson::SUCCESS)
        return convert(root);
    if (error != simdjson::NUMBER_ERROR && error != simdjson::NUMBER_OUT_OF_RANGE)
        return std::nullopt;
    // A number beyond 64 bits is still JSON (read as a fraction); the general parser takes it,
    // within the same depth limit, so that nothing downstream walks a hostile nesting.
    if (!withinDepth(body, maxDepth))
        return std::nullopt;
    auto value = nlohmann::json::parse(body.constBegin(), body.constEnd(), nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

} // namespace net
