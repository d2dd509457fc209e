#include "platform/net/HttpSession.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace {

QByteArray nested(int depth, const QByteArray& open = "[", const QByteArray& close = "]")
{
    return open.repeated(depth) + close.repeated(depth);
}

TEST(JsonFragment, AcceptsTopLevelScalarsAndContainers)
{
    const std::vector<std::pair<QByteArray, json>> cases{
        {"5", 5},
        {"-1.25", -1.25},
        {R"("abc")", "abc"},
        {"true", true},
        {"null", nullptr},
        {R"( {"code":1,"msg":"好"} )", json{{"code", 1}, {"msg", "好"}}},
        {"[1,2]", json::array({1, 2})},
        // Brackets inside strings, escaped quotes included, are no nesting.
        {"\"" + QByteArray(2000, '[') + "\\\"" + QByteArray(2000, '{') + "\"",
         std::string(2000, '[') + "\"" + std::string(2000, '{')},
    };
    for (const auto& [body, expected] : cases) {
        const auto value = net::parseJsonFragment(body);
        ASSERT_TRUE(value.has_value()) << body.left(40).constData();
        EXPECT_EQ(*value, expected) << body.left(40).constData();
        // An integer stays an integer: "code" 1 and 1.0 are told apart later.
        EXPECT_EQ(value->is_number_float(), expected.is_number_float()) << body.left(40).constData();
    }
}

TEST(JsonFragment, RejectsWhatIsNotJson)
{
    const std::vector<std::pair<const char*, QByteArray>> cases{
        {"empty", ""},
        {"blank", "  \r\n"},
        {"html", "<html><body>502 Bad Gateway</body></html>"},
        {"truncated", R"({"code":1,"msg":"o)"},
        {"trailing garbage", R"({"code":1} x)"},
        {"invalid utf-8", "{\"msg\":\"\xff\xfe\"}"},
        {"deep arrays", nested(513)},
        {"deep objects", nested(100000, "{\"a\":", "}")},
        {"deep unterminated", QByteArray(1000000, '[')},
    };
    for (const auto& [label, body] : cases)
        EXPECT_FALSE(net::parseJsonFragment(body).has_value()) << label;
}

TEST(JsonFragment, NestingUpToTheLimitIsAccepted)
{
    EXPECT_TRUE(net::parseJsonFragment(nested(512)).has_value());
}

} // namespace
