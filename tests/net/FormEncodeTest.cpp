/*
 * Table-driven check of net::HttpSession::formEncode, where each case pairs a JSON value with the
 * exact bytes it must produce. The cases cover reserved characters, UTF-8 text, numbers, booleans,
 * null, arrays, nested objects and input that is not an object. They also fix the output's shape:
 * keys come out sorted, so "m=-7" precedes "n=42"; an array repeats its key with an encoded "[]";
 * and a nested object becomes "o[k]", encoded.
 */
#include "platform/net/HttpSession.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace {

struct FormCase {
    const char* label;
    json parameters;
    QByteArray expected;
};

class FormEncodeTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(FormEncodeTest, EncodesEveryKeyAndValue)
{
    EXPECT_EQ(net::HttpSession::formEncode(GetParam().parameters), GetParam().expected);
}

// Reserved characters must never reach the wire bare: a bare "+" reads as a blank on the server,
// a bare "&" or "=" splits the field, a bare "%" or "#" corrupts the rest.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormEncodeTest,
    ::testing::Values(
        FormCase{"plus", {{"a", "x+y"}}, "a=x%2By"},
        FormCase{"ampersand", {{"a", "x&b=1"}}, "a=x%26b%3D1"},
        FormCase{"percent", {{"a", "100%"}}, "a=100%25"},
        FormCase{"hash", {{"a", "#1"}}, "a=%231"},
        FormCase{"space", {{"a", "x y"}}, "a=x%20y"},
        FormCase{"unreserved", {{"a", "Az09-._~"}}, "a=Az09-._~"},
        FormCase{"chinese", {{"name", "张三"}}, "name=%E5%BC%A0%E4%B8%89"},
        FormCase{"key encoded too", {{"a b&c", "v"}}, "a%20b%26c=v"},
        FormCase{"integers", {{"n", 42}, {"m", -7}}, "m=-7&n=42"},
        FormCase{"fraction", {{"f", 1.5}}, "f=1.5"},
        FormCase{"booleans", {{"t", true}, {"f", false}}, "f=0&t=1"},
        FormCase{"null", {{"z", nullptr}}, "z="},
        FormCase{"empty string", {{"s", ""}}, "s="},
        FormCase{"array", {{"a", {1, "x+"}}}, "a%5B%5D=1&a%5B%5D=x%2B"},
        FormCase{"object", {{"o", {{"k", "v"}}}}, "o%5Bk%5D=v"},
        FormCase{"empty object", json::object(), ""},
        FormCase{"not an object", json::array({1, 2}), ""}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in parameter names, so a label such
        // as "key encoded too" becomes "key_encoded_too".
        std::string name = info.param.label;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

} // namespace
