#include "platform/net/JsonReader.h"

#include "platform/net/JsonNumbers.h"

#include <simdjson.h>

#include <charconv>
#include <string_view>
#include <vector>

namespace net {

namespace {

// Builds the value the app decodes from the validated document. A key given twice keeps its
// last value, like the phone's JSON reader. `untyped` lists, by their order among the document's
// nulls, the nulls that stand for numbers beyond the double range.
class Converter {
public:
    explicit Converter(const std::vector<std::size_t>* untyped = nullptr) : m_untyped(untyped) {}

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
            return nullValue();
        }
        return nullptr;
    }

private:
    nlohmann::json nullValue()
    {
        const std::size_t ordinal = m_nulls++;
        if (m_untyped && m_next < m_untyped->size() && (*m_untyped)[m_next] == ordinal) {
            ++m_next;
            return nlohmann::json(nlohmann::json::value_t::discarded);
        }
        return nullptr;
    }

    const std::vector<std::size_t>* m_untyped;
    std::size_t m_nulls = 0;
    std::size_t m_next = 0;
};

} // namespace

struct JsonReader::Impl {
    simdjson::dom::parser parser;

    simdjson::error_code parse(const QByteArray& body, simdjson::dom::element& root)
    {
        if (parser.capacity() < std::size_t(body.size()) || parser.max_depth() != maxDepth) {
            const auto error = parser.allocate(std::size_t(body.size()), maxDepth);
            if (error != simdjson::SUCCESS)
                return error;
        }
        return parser.parse(body.constData(), std::size_t(body.size())).get(root);
    }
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
    if (body.isEmpty())
        return std::nullopt;
    std::optional<nlohmann::json> result;
    simdjson::dom::element root;
    const auto error = d->parse(body, root);
    if (error == simdjson::SUCCESS) {
        result = Converter().convert(root);
    } else if (error == simdjson::NUMBER_ERROR || error == simdjson::NUMBER_OUT_OF_RANGE) {
        std::vector<std::size_t> untyped;
        if (auto rewritten = jsonnumbers::rewriteNumbers(body, untyped)) {
            if (d->parse(*rewritten, root) == simdjson::SUCCESS) {
                result = Converter(&untyped).convert(root);
                if (result->is_discarded())
                    result.reset();   // the whole body is one number beyond range
            }
        }
    }
    // A large body's buffers are not kept for the next, usually small, reply.
    if (d->parser.capacity() > keptCapacity)
        d->parser = simdjson::dom::parser();
    return result;
}

} // namespace net
