#include "JsonBound.h"

#include <algorithm>
#include <cstdint>

namespace demo {

namespace {

// The longest number the writer writes: a sign, 17 significant digits, a point and an exponent
// ("-1.2345678901234567e-308"); integers take at most 20 characters.
constexpr qint64 kNumberBytes = 24;

// The braces or brackets around `count` members, and the commas between them.
qint64 punctuation(std::size_t count)
{
    return 2 + std::max<qint64>(qint64(count) - 1, 0);
}

} // namespace

qint64 jsonTextSize(std::string_view text)
{
    // Without branches, and summed in blocks of 32 bits, so that the compiler reads many bytes at
    // once: a bound is told for each request for a long reply past the total, and the forms filed
    // hold megabytes of text.
    constexpr std::size_t kBlock = 1 << 16;
    qint64 size = qint64(text.size());
    for (std::size_t at = 0; at < text.size(); at += kBlock) {
        std::int32_t extra = 0;
        for (const char byte : text.substr(at, kBlock)) {
            const auto c = static_cast<unsigned char>(byte);
            const int control = c < 0x20;   // \u00XX
            const int named = (c == '\b') | (c == '\f') | (c == '\n') | (c == '\r') | (c == '\t');   // \n and the like
            const int escaped = (c == '"') | (c == '\\');
            extra += 5 * control - 4 * named + escaped;
        }
        size += extra;
    }
    return size;
}

qint64 jsonBound(const nlohmann::json& value)
{
    using Type = nlohmann::json::value_t;
    switch (value.type()) {
    case Type::object: {
        qint64 size = punctuation(value.size());
        for (auto it = value.begin(); it != value.end(); ++it)
            size += 2 + jsonTextSize(it.key()) + 1 + jsonBound(it.value());
        return size;
    }
    case Type::array: {
        qint64 size = punctuation(value.size());
        for (const nlohmann::json& element : value)
            size += jsonBound(element);
        return size;
    }
    case Type::string:
        return 2 + jsonTextSize(value.get_ref<const std::string&>());
    case Type::boolean:
        return value.get<bool>() ? 4 : 5;
    case Type::null:
        return 4;
    case Type::number_integer:
    case Type::number_unsigned:
    case Type::number_float:
        return kNumberBytes;
    case Type::binary:
    case Type::discarded:
        break;
    }
    // Never in a reply here: told by writing it.
    return qint64(value.dump().size());
}

} // namespace demo
