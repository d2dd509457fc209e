#include "HeapWatch.h"
#include "platform/net/JsonDocument.h"
#include "platform/net/JsonTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

constexpr std::size_t kAnySize = std::numeric_limits<std::size_t>::max();

// The tree read from `body`, whole and in two pieces split at `at` (0: whole only).
std::optional<json> readTree(const QByteArray& body, qsizetype at = 0)
{
    if (at <= 0 || at >= body.size())
        return net::readJsonTree(body, kAnySize);
    net::ReplyBody pieces(body.left(at));
    pieces.append(body.constData() + at, body.size() - at);
    return net::readJsonTree(pieces, kAnySize);
}

std::string label(const QByteArray& body, qsizetype at)
{
    return "text \"" + body.left(80).toStdString() + (body.size() > 80 ? "...\"" : "\"") + " split at "
        + std::to_string(at);
}

// The tree reads `body` as JsonDocument reads it (the parser's values, or its own tree where the
// parser refuses a number for its size): the same texts are JSON, and they give the same value,
// a value of no type where the document gives one.
void expectReadAsTheDocumentDoes(const QByteArray& body, qsizetype at = 0)
{
    net::JsonDocument document;
    const bool read = document.read(body);
    const auto tree = readTree(body, at);
    ASSERT_EQ(tree.has_value(), read) << label(body, at);
    if (tree) {
        EXPECT_EQ(tree->dump(), document.takeJson().dump()) << label(body, at);
    }
}

// The tree reads `body` as the JSON library's own parser does: the same texts are JSON, and
// they give the same value, a fraction where the library gives a fraction. (A number beyond the
// double range, which the library refuses, is no such text.) So does the document.
void expectReadAsTheLibraryDoes(const QByteArray& body, qsizetype at = 0)
{
    const json expected = json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    const auto tree = readTree(body, at);
    ASSERT_EQ(tree.has_value(), !expected.is_discarded()) << label(body, at);
    if (tree) {
        EXPECT_EQ(*tree, expected) << label(body, at);
        EXPECT_EQ(tree->dump(), expected.dump()) << label(body, at);
    }
    expectReadAsTheDocumentDoes(body, at);
}

// Every text of up to four bytes from the bytes that make JSON's structure, numbers and strings:
// what is JSON and what is not is decided where these meet.
TEST(JsonEvents, EveryShortTextReadsAsTheJsonLibraryAndTheDocumentReadIt)
{
    const std::string alphabet = "[]{},:\"01-.e\\ ";
    std::vector<std::string> texts{""};
    for (int length = 1; length <= 4; ++length) {
        std::vector<std::string> longer;
        for (const std::string& text : texts) {
            if (text.size() + 1 != std::size_t(length))
                continue;
            for (const char c : alphabet)
                longer.push_back(text + c);
        }
        for (std::string& text : longer) {
            expectReadAsTheLibraryDoes(QByteArray::fromStdString(text));
            texts.push_back(std::move(text));
        }
        if (HasFatalFailure())
            return;
    }
}

// Texts, escapes, numbers and literals at the edges of what is allowed, each read whole and in
// two pieces split at every byte.
TEST(JsonEvents, TheEdgesOfStringsNumbersAndLiteralsReadAsTheJsonLibraryAndTheDocumentReadThem)
{
    std::vector<QByteArray> cases{
        // UTF-8: the first and last of each length, overlong forms, surrogates, past U+10FFFF,
        // a lone continuation byte, a sequence cut short by the closing quote.
        "\"\xC2\x80\"", "\"\xDF\xBF\"", "\"\xC0\x80\"", "\"\xC1\xBF\"", "\"\xE0\xA0\x80\"", "\"\xE0\x9F\xBF\"",
        "\"\xED\x9F\xBF\"", "\"\xED\xA0\x80\"", "\"\xEE\x80\x80\"", "\"\xEF\xBF\xBF\"", "\"\xF0\x90\x80\x80\"",
        "\"\xF0\x8F\xBF\xBF\"", "\"\xF4\x8F\xBF\xBF\"", "\"\xF4\x90\x80\x80\"", "\"\xF5\x80\x80\x80\"", "\"\x80\"",
        "\"\xE4\xBD\"", "\"\xFF\"", "\"\x7F\"", "\"\x1F\"", "\"\t\"", "\"名字\"",
        // Escapes.
        R"("\"\\\/\b\f\n\r\t")", R"("\u0041\u00e9\u4E2D")", R"("\u0000")", R"("\uD83D\uDE00")", R"("\uD83D")",
        R"("\uD83Dx")", R"("\uD83D\u0041")", R"("\uDE00")", R"("\uD83D\uD83D")", R"("\u12")", R"("\u12G4")",
        R"("\x41")", R"("\U0041")", R"("\')",
        // Numbers.
        "0", "-0", "-0.0", "01", "-01", "1.", ".5", "1.5", "1e5", "1E+5", "1e-5", "1e", "1e+", "+1", "-", "--1",
        "0x10", "1.5e3.2", "18446744073709551615", "18446744073709551616", "9223372036854775807",
        "9223372036854775808", "-9223372036854775808", "-9223372036854775809", "123456789012345678901234",
        "1.7976931348623157e308", "4.9e-324", "1e-400", "0.1", "2.2250738585072014e-308", "[1,-2,3.5,4e2]",
        // Literals and structure.
        "true", "false", "null", "tru", "True", "nul", "nulll", "truefalse", "[true,false,null]", "[1,]", "[,1]",
        "[1 2]", "{\"a\"}", "{\"a\":}", "{,}", "{\"a\":1,}", "{\"a\" : 1 , \"b\":[ ] }", "{1:2}", "[]]", "[[]",
        "{}}", "{\"a\":1}{}", " \t\r\n[ \t\r\n1 \t\r\n] \t\r\n", "\f1", "\v1", "1\f", "{\"a\":1,\"a\":2}",
        "[\"\\u00e9\",{\"\xE4\xB8\xAD\":\"\xE6\x96\x87\"}]",
    };
    for (const QByteArray& body : cases) {
        for (qsizetype at = 0; at < body.size(); ++at)
            expectReadAsTheLibraryDoes(body, at);
    }
    // Texts long enough for the tree to take them over from the reader, one after another and
    // after a number: the reader starts each from nothing.
    const QByteArray longText = "\"" + QByteArray(70000, 'a') + "\\n\"";
    const QByteArray texts = "[" + longText + ",1.5," + longText + ",{" + longText + ":" + longText + "},\"b\"]";
    expectReadAsTheLibraryDoes(texts);
    expectReadAsTheLibraryDoes(texts, texts.size() / 3);
}

// A number's exponent counts in full however many digits stand before it: the digits and the
// exponent together make the value, and a number they put beyond the double range spoils only
// its own value.
TEST(JsonEvents, ALongExponentAfterLongDigitsIsReadWhole)
{
    const QByteArray zeros(10'000'000, '0');
    const json beyondRange(json::value_t::discarded);
    struct Case {
        const char* label;
        QByteArray body;
        json value;
    };
    const Case cases[] = {
        {"ten million zeros after a 1, as many down", "[1" + zeros + "e-10000000]", json::array({1.0})},
        {"a tiny fraction raised as many up", "[-0." + zeros + "1e10000300]", json::array({-1e299})},
        {"beyond the double range", R"({"a":[0.)" + zeros + R"(1e10000400],"b":2})",
         json{{"a", json::array({beyondRange})}, {"b", 2}}},
    };
    for (const Case& c : cases) {
        const auto tree = readTree(c.body);
        ASSERT_TRUE(tree.has_value()) << c.label;
        EXPECT_EQ(tree->dump(), c.value.dump()) << c.label;
        if (c.value.dump().find("<discarded>") == std::string::npos)
            expectReadAsTheLibraryDoes(c.body, c.body.size() / 2);
        else
            expectReadAsTheDocumentDoes(c.body, c.body.size() / 2);
    }
}


// A body that is mostly a run of empty containers, with no text, number or literal among them,
// is read without keeping that run: counted against the budget and refused, it takes no block
// that grows with the body (one of a few kilobytes at most), whether it is one array or in
// pieces.
TEST(JsonEvents, ALongRunOfEmptyContainersIsCountedWithoutKeepingIt)
{
#if defined(OA_ADDRESS_SANITIZER)
    for (const QByteArray& element : {QByteArray("{}"), QByteArray("[]"), QByteArray("[[],{}]")}) {
        QByteArray elements = (element + ',').repeated(qsizetype(1) << 17);
        elements.chop(1);
        const QByteArray body = R"({"code":1,"details":[)" + elements + "]}";
        const std::string label = element.toStdString();
        net::TreeCount count;
        ASSERT_TRUE(net::readJsonTree(body, kAnySize, &count).has_value()) << label;
        const std::size_t budget = count.peakBytes - 1;
        ASSERT_GT(body.size(), qsizetype(budget / 40)) << label << ": the body must be counted before it is built";
        const std::size_t whole = heapUseOf([&] {
            EXPECT_FALSE(net::readJsonTree(body, budget).has_value()) << label;
        }).largestRequest;
        EXPECT_LT(whole, std::size_t(64) << 10) << label;
        net::ReplyBody pieces(body.left(body.size() / 2));
        pieces.append(body.constData() + body.size() / 2, body.size() - body.size() / 2);
        const std::size_t inPieces = heapUseOf([&] {
            EXPECT_FALSE(net::readJsonTree(pieces, budget).has_value()) << label;
        }).largestRequest;
        EXPECT_LT(inPieces, std::size_t(64) << 10) << label;
    }
#else
    GTEST_SKIP() << "the blocks a read takes are watched through the address sanitizer's allocator";
#endif
}

} // namespace
