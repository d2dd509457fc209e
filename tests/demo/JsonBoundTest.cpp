// The size the demo's server tells of a JSON reply before it builds it is never less than what it
// then writes: exactly that, but for numbers, which are counted at their longest.
#include "JsonBound.h"

#include <limits>
#include <string>
#include <gtest/gtest.h>

namespace {

using nlohmann::json;

TEST(JsonBound, IsTheWrittenSizeOrMoreOnlyForNumbers)
{
    std::string controls;
    for (char c = 0; c < 0x20; ++c)
        controls += c;
    const struct {
        const char* value;
        json written;
        bool exact;
    } cases[] = {
        {"an empty object", json::object(), true},
        {"an empty array", json::array(), true},
        {"plain text", "plain text", true},
        {"quotes and backslashes", "a \"quoted\" \\ path\\", true},
        {"every control character", controls, true},
        {"DEL", "\x7f", true},
        {"text past ASCII", "出差单 ü 😀", true},
        {"keys written as text", json{{"a\"b", 1}, {"\x01", nullptr}, {"c", true}, {"d", false}}, false},
        {"a record list", json::array({json{{"frmno", "CC2026000001"}, {"place", std::string(1024, '\x01')}},
                                       json{{"days", "1.5"}, {"nested", json::array({json::object(), "\t"})}}}),
         true},
        {"the longest integers", json::array({std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::uint64_t>::max()}), false},
        {"the longest doubles", json::array({-1.2345678901234567e-308, -std::numeric_limits<double>::max(), 0.1}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const qint64 size = qint64(c.written.dump().size());
        if (c.exact)
            EXPECT_EQ(demo::jsonBound(c.written), size);
        else
            EXPECT_GE(demo::jsonBound(c.written), size);
    }
}

} // namespace
