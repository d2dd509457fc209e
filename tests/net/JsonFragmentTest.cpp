#include "platform/net/HttpSession.h"
#include "platform/net/JsonReader.h"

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
        // A NUL byte ends nothing: what follows it is still part of the body.
        {"nul then garbage", QByteArray("{\"code\":1}\0garbage", 18)},
        {"nul then garbage, big number", QByteArray("{\"n\":123456789012345678901234}\0x", 32)},
        {"nul then garbage, huge number", QByteArray("{\"n\":1e400}\0x", 13)},
        {"nul inside", QByteArray("{\"code\":\0 1}", 12)},
        {"malformed number beside a huge one", R"({"a":1e400,"b":01})"},
        {"only a huge number", "1e400"},
    };
    for (const auto& [label, body] : cases)
        EXPECT_FALSE(net::parseJsonFragment(body).has_value()) << label;
}

TEST(JsonFragment, NumbersBeyondTheDoubleRangeSpoilOnlyTheirOwnValue)
{
    const auto value = net::parseJsonFragment(
        R"({"code":1,"big":123456789012345678901234,"list":[-1e400,null,2],"huge":1E+999,)"
        R"("tiny":1e-999,"s":"1e400","after":null})");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->at("code"), 1);
    EXPECT_TRUE(value->at("big").is_number_float());
    EXPECT_DOUBLE_EQ(value->at("big").get<double>(), 1.2345678901234568e23);
    EXPECT_TRUE(value->at("huge").is_discarded());
    EXPECT_TRUE(value->at("list").at(0).is_discarded());
    EXPECT_TRUE(value->at("list").at(1).is_null());
    EXPECT_EQ(value->at("list").at(2), 2);
    EXPECT_EQ(value->at("tiny"), 0.0);
    EXPECT_EQ(value->at("s"), "1e400");
    EXPECT_TRUE(value->at("after").is_null());
}

TEST(JsonFragment, ReaderGivesBackTheBuffersOfALargeBody)
{
    net::JsonReader reader;
    ASSERT_TRUE(reader.read(R"({"code":1})").has_value());
    const auto small = reader.capacity();
    const QByteArray large = "[" + QByteArray("1,").repeated(2 << 20) + "1]";
    ASSERT_TRUE(reader.read(large).has_value());
    EXPECT_LE(reader.capacity(), std::max<std::size_t>(small, net::JsonReader::keptCapacity));
}

TEST(JsonFragment, NestingUpToTheLimitIsAccepted)
{
    EXPECT_TRUE(net::parseJsonFragment(nested(512)).has_value());
}

} // namespace
