#include "HeapWatch.h"
#include "platform/net/HttpSession.h"
#include "platform/net/JsonDocument.h"
#include "platform/net/JsonMemberStream.h"
#include "platform/net/JsonTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#if defined(__GLIBC__) && !defined(OA_ADDRESS_SANITIZER)
#include <malloc.h>
#define OA_GLIBC_HEAP 1
#endif

using nlohmann::json;

namespace {

QByteArray nested(int depth, const QByteArray& open = "[", const QByteArray& close = "]")
{
    return open.repeated(depth) + close.repeated(depth);
}

// The streaming reader, with the elements it handed to its sink put back in the member's place:
// it must read every body as the whole-body reader does.
std::optional<json> readStreamed(const QByteArray& body, const char* key = "list", std::size_t most = 0)
{
    json collected;
    bool streamed = false;
    const net::MemberSink sink{[&](bool array, std::size_t) {
                                   streamed = array;
                                   collected = json::array();
                               },
                               [&](json&& element) { collected.push_back(std::move(element)); }, most};
    auto value = net::readStreamingMember(body, key, sink);
    if (value && streamed) {
        EXPECT_EQ(value->at(key), json::array());
        (*value)[key] = std::move(collected);
    }
    return value;
}

// The tree read straight from a body in two pieces, split at `at`.
std::optional<json> readInPieces(const QByteArray& body, qsizetype at, std::size_t maxBytes = net::kMaxReplyTreeBytes,
                                 net::TreeCount* count = nullptr)
{
    net::ReplyBody pieces(body.left(at));
    pieces.append(body.constData() + at, body.size() - at);
    return net::readJsonTree(pieces, maxBytes, count);
}

// The whole-body reader (a tree built as the body is read), the same from a body in pieces,
// and the streaming reader (the parser's values, through JsonDocument) give the same value
// (discarded values compared by position), or all nothing.
void expectSameReading(const QByteArray& body, const char* label)
{
    const auto whole = net::parseJsonFragment(body);
    const auto streamed = readStreamed(body);
    ASSERT_EQ(whole.has_value(), streamed.has_value()) << label;
    if (whole) {
        EXPECT_EQ(whole->dump(), streamed->dump()) << label;
    }
    for (const qsizetype at : {qsizetype(1), body.size() / 2}) {
        if (at <= 0 || at >= body.size())
            continue;
        const auto pieces = readInPieces(body, at);
        ASSERT_EQ(whole.has_value(), pieces.has_value()) << label << ", split at " << at;
        if (whole) {
            EXPECT_EQ(whole->dump(), pieces->dump()) << label << ", split at " << at;
        }
    }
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
        expectSameReading(body, body.left(40).constData());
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
    for (const auto& [label, body] : cases) {
        EXPECT_FALSE(net::parseJsonFragment(body).has_value()) << label;
        EXPECT_FALSE(readStreamed(body).has_value()) << label;
        expectSameReading("{\"list\":[" + body + "]}", label);
    }
}

TEST(JsonFragment, NumbersBeyondTheDoubleRangeSpoilOnlyTheirOwnValue)
{
    using Reader = std::function<std::optional<json>(const QByteArray&)>;
    const Reader readers[] = {net::parseJsonFragment,
                              [](const QByteArray& body) { return readStreamed(body); }};
    for (const Reader& read : readers) {
        const auto value = read(
            R"({"code":1,"big":123456789012345678901234,"list":[-1e400,null,2],"huge":1E+999,)"
            R"("tiny":1e-999,"s":"1e400","after":null,"edge":1.8e308,"edge2":-17976931348623159e292,)"
            R"("largest":1.7976931348623157e308})");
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
        // Between the largest double and 1e309.
        EXPECT_TRUE(value->at("edge").is_discarded());
        EXPECT_TRUE(value->at("edge2").is_discarded());
        EXPECT_EQ(value->at("largest"), 1.7976931348623157e308);
    }
}

TEST(JsonFragment, TheStreamingReaderReadsEveryBodyAsTheWholeBodyReaderDoes)
{
    const std::vector<std::pair<const char*, QByteArray>> cases{
        {"elements of every kind", R"({"code":1,"list":[{"a":1},[2,[3]],"s",4,-5.5,true,null,{}]})"},
        {"empty list", R"({"list":[],"code":1})"},
        {"list given twice", R"({"list":[1,2],"list":[3]})"},
        {"list then text", R"({"list":[1,2],"list":"x"})"},
        {"text then list", R"({"list":"x","list":[{"b":2}]})"},
        {"list then object", R"({"list":[1],"list":{"list":[2]}})"},
        {"member deeper down is kept whole", R"({"outer":{"list":[1,2]},"x":[{"list":[3]}]})"},
        {"top-level array", R"([{"list":[1]},2])"},
        {"huge number inside the list", R"({"list":[1e400,{"n":-1E999,"m":null},null,2]})"},
        {"just beyond the largest double", R"({"list":[1.8e308,{"n":-1.8e308},2],"x":1.8e308})"},
        {"beyond 64 bits inside the list", R"({"list":[123456789012345678901234,18446744073709551615]})"},
        {"byte order mark", "\xEF\xBB\xBF{\"list\":[1]}"},
        {"negative zero", R"({"list":[-0,-0.0,0e5]})"},
        {"escaped NUL", R"({"list":["a\u0000b"]})"},
        {"lone surrogate", R"({"list":["\ud800"]})"},
        {"surrogate pair", R"({"list":["\ud83d\ude00"]})"},
        {"trailing comma", R"({"list":[1,]})"},
        {"deep inside the list", "{\"list\":[" + nested(510) + "]}"},
        {"too deep inside the list", "{\"list\":[" + nested(511) + "]}"},
        {"truncated list", R"({"list":[{"a":1},{"a")"},
    };
    for (const auto& [label, body] : cases)
        expectSameReading(body, label);
}

TEST(JsonFragment, TheStreamingReaderHandsOverEachElementAloneAndCountsALongList)
{
    QByteArray body = R"({"code":1,"list":[)";
    constexpr int kCount = 100000;
    for (int i = 0; i < kCount; ++i)
        body += (i ? "," : "") + QByteArray(R"({"id":)") + QByteArray::number(i) + R"(,"name":"名字"})";
    body += "]}";
    ASSERT_GT(body.size(), 1 << 20);
    std::vector<std::pair<bool, std::size_t>> begins;
    int next = 0;
    bool inOrder = true;
    const net::MemberSink sink{[&](bool array, std::size_t count) { begins.emplace_back(array, count); },
                               [&](json&& element) { inOrder = inOrder && element.at("id") == next++; }};
    const auto value = net::readStreamingMember(body, "list", sink);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, (json{{"code", 1}, {"list", json::array()}}));
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(next, kCount);
    EXPECT_EQ(begins, (std::vector<std::pair<bool, std::size_t>>{{true, kCount}}));
}

// A long body is looked through for an overlong member list before it is parsed: only the
// top-level member's own elements count, whatever the texts around them hold.
TEST(JsonFragment, ALongBodyWithAnOverlongMemberListIsRefusedAndOnlyThat)
{
    constexpr std::size_t kMost = 1000;
    // Elements of about 5 KiB each, so that 1,000 of them make a body past 4 MiB.
    const QByteArray filler = R"("x\",[{\"y\\)" + QByteArray(5000, 'z') + R"(")";
    const auto elements = [&](std::size_t count, const QByteArray& element) {
        QByteArray list = "[";
        for (std::size_t i = 0; i < count; ++i)
            list += (i ? "," : "") + element;
        return list + "]";
    };
    const QByteArray atMost = elements(kMost, "{\"s\":" + filler + ",\"n\":[1,2,3]}");
    const QByteArray past = elements(kMost + 1, filler);
    const std::vector<std::tuple<const char*, QByteArray, bool>> cases{
        {"as many as allowed", "{\"list\":" + atMost + "}", true},
        {"one more", "{\"list\":" + past + "}", false},
        {"one more, given first of two", "{\"list\":" + past + ",\"list\":[]}", false},
        {"one more, under another key", "{\"other\":" + past + ",\"list\":[]}", true},
        {"one more, deeper down", "{\"x\":{\"list\":" + past + "},\"list\":[1]}", true},
        {"one more, the key a value", "{\"a\":\"list\",\"b\":" + past + "}", true},
        {"one more, in a top-level array", "[" + past + "]", true},
    };
    for (const auto& [label, body, accepted] : cases) {
        ASSERT_GT(body.size(), 4 << 20) << label;
        std::size_t handed = 0;
        const net::MemberSink sink{[](bool, std::size_t) {}, [&](json&&) { ++handed; }, kMost};
        EXPECT_EQ(net::readStreamingMember(body, "list", sink).has_value(), accepted) << label;
    }
}

// The body read whole by the same parser as the batches, as a tree.
std::optional<json> readWhole(const QByteArray& body)
{
    net::JsonDocument document;
    if (!document.read(body))
        return std::nullopt;
    return document.takeJson();
}

// A long body's list is read a batch of elements at a time, beside the rest of the body: every
// such body reads as it does whole, wherever in the list an element, a fault or the end falls.
TEST(JsonFragment, ALongListReadInBatchesReadsAsTheWholeBody)
{
    // 4,400 texts of 1 KiB: past 4 MiB, some twenty batches.
    const QByteArray text = "\"" + QByteArray(1020, 'f') + "\"";
    const auto filler = [&](int count) {
        QByteArray list;
        for (int i = 0; i < count; ++i)
            list += text + ",";
        return list;
    };
    const QByteArray half = filler(2200);
    // `inner` in the middle of the list and at its end.
    const auto bodies = [&](const QByteArray& inner) {
        return std::vector<QByteArray>{
            R"({"code":1,"list":[)" + half + inner + "," + half + text + R"(],"msg":"m"})",
            R"({"code":1,"list":[)" + half + half + inner + R"(],"msg":"m"})"};
    };
    const std::vector<std::pair<const char*, QByteArray>> inners{
        {"elements of every kind", R"({"a":1},[2,[3]],"s",4,-5.5,true,null,{},{"k":1,"k":2})"},
        {"huge numbers", R"(1e400,{"n":-1E999,"m":null},null,1.8e308,2)"},
        {"beyond 64 bits", R"(123456789012345678901234,18446744073709551615)"},
        {"deep", nested(510)},
        {"too deep", nested(511)},
        {"invalid utf-8", "\"\xff\xfe\""},
        {"an element missing", R"(1,,2)"},
        {"malformed number beside a huge one", R"({"a":1e400,"b":01})"},
        {"a bracket left open", R"({"a":[1})"},
        {"text not closed", R"("abc)"},
    };
    std::vector<std::pair<std::string, QByteArray>> cases;
    for (const auto& [label, inner] : inners) {
        const auto both = bodies(inner);
        cases.emplace_back(std::string(label) + ", mid-list", both[0]);
        cases.emplace_back(std::string(label) + ", at the end", both[1]);
    }
    const QByteArray list = R"({"list":[)" + half + half;
    const QByteArray big = "\"" + QByteArray(300 << 10, 'b') + "\"";
    const QByteArray pad = R"("pad":")" + QByteArray(4 << 20, 'p') + R"(")";
    cases.insert(cases.end(), {
        {"truncated in an element", list + R"({"a")"},
        {"truncated after an element", list + "1"},
        {"trailing comma", list + "1,]}"},
        {"trailing comma after a long element", "{" + pad + R"(,"list":[)" + big + ",]}"},
        {"a comma first", "{" + pad + R"(,"list":[,)" + big + "]}"},
        {"one long element", "{" + pad + R"(,"list":[)" + big + "]}"},
        {"empty list", "{" + pad + R"(,"list":[ ]})"},
        {"list given twice", list + R"(1],"list":[2]})"},
        {"list then text", list + R"(1],"list":"x"})"},
        {"text then list", R"({"list":"x","list":[)" + half + half + "1]}"},
        {"key written with escapes", R"({"l\u0069st":[1],"list":[)" + half + half + "1]}"},
        {"escaped text values beside", R"({"msg":"\u6210","list":[)" + half + half + R"(1],"x":"\"]"})"},
        {"huge number beside the list", R"({"n":1e400,"list":[)" + half + half + "1]}"},
        {"garbage after the object", list + "1]} x"},
    });
    for (const auto& [label, body] : cases) {
        ASSERT_GT(body.size(), 4 << 20) << label;
        const auto whole = readWhole(body);
        const auto streamed = readStreamed(body, "list", 1 << 20);
        ASSERT_EQ(whole.has_value(), streamed.has_value()) << label;
        if (whole) {
            EXPECT_EQ(whole->dump(), streamed->dump()) << label;
        }
    }
}

TEST(JsonFragment, NestingUpToTheLimitIsAccepted)
{
    EXPECT_TRUE(net::parseJsonFragment(nested(512)).has_value());
}

// The shapes whose tree takes many times their body, each as a list long enough for a tree of
// a megabyte or two.
struct DenseShape {
    const char* label;
    QByteArray element;
    std::size_t count;
};
const DenseShape kDenseShapes[] = {
    {"arrays nested 50 deep", QByteArray("[").repeated(50) + "1" + QByteArray("]").repeated(50), 500},
    {"[1,1] pairs", "[1,1]", 20000},
    {"plain numbers", "1", 60000},
    {"short texts", R"("a")", 20000},
    {"empty objects", "{}", 20000},
    {"objects of one member", R"({"k":{}})", 10000},
};

QByteArray listReply(const DenseShape& shape)
{
    QByteArray elements = (shape.element + ',').repeated(qsizetype(shape.count));
    elements.chop(1);
    return R"({"code":1,"details":[)" + elements + "]}";
}

// Replies with long texts, which the tree takes over from the reader in the room the reader grew
// them in: a photo and its thumbnails in either order, and a long key or number (which the tree
// copies, the room staying with the reader) before long texts.
std::vector<std::pair<const char*, QByteArray>> longTextReplies()
{
    const auto quoted = [](int bytes, char c) { return "\"" + QByteArray(bytes, c) + "\""; };
    const auto thumbs = [&](int count) {
        QByteArray list = "[";
        for (int i = 0; i < count; ++i)
            list += (i ? "," : "") + quoted(66'000, 't');
        return list + "]";
    };
    return {
        {"a photo, then 17 thumbnails", R"({"code":1,"photo":)" + quoted(3'000'000, 'p') + R"(,"thumbs":)" + thumbs(17) + "}"},
        {"17 thumbnails, then a photo", R"({"code":1,"thumbs":)" + thumbs(17) + R"(,"photo":)" + quoted(3'000'000, 'p') + "}"},
        {"a larger photo, then 4 thumbnails",
         R"({"code":1,"photo":)" + quoted(8'400'000, 'p') + R"(,"thumbs":)" + thumbs(4) + "}"},
        {"a long key, then thumbnails", "{" + quoted(3'000'000, 'k') + R"(:1,"thumbs":)" + thumbs(4) + "}"},
        {"a long number, then thumbnails", R"({"n":0.)" + QByteArray(3'000'000, '1') + R"(,"thumbs":)" + thumbs(4) + "}"},
    };
}

constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

// Read against a budget of what the reader counts of it built as it is read, the body reads
// whole and is counted the same (it is counted before it is built, a body this long against such
// a budget); against one byte less it is refused (and was counted past it). The same whether the
// body is in one array or in pieces. Gives the tree.
json expectRefusedExactlyPastItsCount(const QByteArray& body, const std::string& label)
{
    net::TreeCount unlimited;
    const auto tree = net::readJsonTree(body, kNoLimit, &unlimited);
    EXPECT_TRUE(tree.has_value()) << label;
    if (!tree)
        return {};
    const std::size_t counted = unlimited.peakBytes;
    EXPECT_GT(counted, std::size_t(body.size())) << label;
    using Reader = std::function<std::optional<json>(std::size_t, net::TreeCount*)>;
    const std::pair<const char*, Reader> readers[] = {
        {"one array", [&](std::size_t most, net::TreeCount* count) { return net::readJsonTree(body, most, count); }},
        {"pieces", [&](std::size_t most, net::TreeCount* count) { return readInPieces(body, body.size() / 3, most, count); }},
    };
    for (const auto& [way, read] : readers) {
        const std::string readLabel = label + ", " + way;
        net::TreeCount atBudget;
        const auto within = read(counted, &atBudget);
        EXPECT_TRUE(within.has_value()) << readLabel;
        if (within) {
            EXPECT_EQ(*within, *tree) << readLabel;
        }
        EXPECT_EQ(atBudget.peakBytes, counted) << readLabel;
        net::TreeCount pastBudget;
        EXPECT_FALSE(read(counted - 1, &pastBudget).has_value()) << readLabel;
        EXPECT_GT(pastBudget.peakBytes, counted - 1) << readLabel;
        EXPECT_EQ(pastBudget.heldBytes, 0u) << readLabel;
    }
    return *tree;
}

// A tree is refused exactly when what the reader counts of it passes the budget, whatever its
// shape and whether the body is in one array or in pieces: read against a budget of that count
// it reads whole, against one byte less it is refused (and was counted past it).
TEST(JsonTree, ATreeIsRefusedExactlyWhenItsCountPassesTheBudget)
{
    for (const DenseShape& shape : kDenseShapes) {
        const json tree = expectRefusedExactlyPastItsCount(listReply(shape), shape.label);
        EXPECT_EQ(tree.value("details", json()).size(), shape.count) << shape.label;
    }
}

// A long text is counted at the room the reader grew it in, whatever was read before it (a
// longer text, key or number): a reply of long texts is counted before it is built just as the
// tree takes it, and is read within the budget of a reply's tree.
TEST(JsonTree, LongTextsAreCountedAsTheTreeTakesThemWhateverCameBefore)
{
    for (const auto& [label, body] : longTextReplies()) {
        EXPECT_TRUE(net::readJsonTree(body, net::kMaxReplyTreeBytes).has_value()) << label;
        expectRefusedExactlyPastItsCount(body, label);
    }
}

// A list of `count` lists nested `depth` deep around a number, then one nested `lastDepth` deep.
QByteArray deepLists(int count, int depth, int lastDepth)
{
    const auto element = [](int levels) { return nested(levels).insert(levels, '1'); };
    return "[" + (element(depth) + ',').repeated(count) + element(lastDepth) + "]";
}

// What a read counts is what the allocator gives it, each text, key and number in the reader's
// own room and the stacks of the containers open included. Built as it is read, the most the
// read holds at once and what its tree holds afterwards are the count's; counted first, the read
// never holds more than it counted (long lists take their storage at their final size, less than
// counted, the sizes handed from the counting aside), nor more than the budget. A text, key or
// number a byte past 30 MiB, in a body within the session's cap, reads within the budget of a
// reply's tree: the reader's room for it grows no further than the body can fill (doubled, it
// would hold 30 MiB and 60 MiB at once).
TEST(JsonTree, WhatAReadTakesFromTheAllocatorIsWhatItCounts)
{
#if defined(OA_ADDRESS_SANITIZER)
    constexpr std::ptrdiff_t kListSizes = 1024;   // the long lists' sizes the counting hands over
    struct Case {
        std::string label;
        QByteArray body;
        std::size_t budget;
        std::size_t countedUnderBy = 0;   // when given, the count lies closer than this under the budget
    };
    std::vector<Case> cases;
    for (const DenseShape& shape : kDenseShapes)
        cases.push_back({shape.label, listReply(shape), kNoLimit});
    for (const auto& [label, body] : longTextReplies())
        cases.push_back({label, body, kNoLimit});
    cases.push_back({"nesting 511 deep", nested(511), kNoLimit});
    const QByteArray objects = QByteArray(R"({"a":)").repeated(511) + "1" + QByteArray("}").repeated(511);
    cases.push_back({"objects nested 511 deep", objects, kNoLimit});
    const QByteArray key(30 << 20, 'k');
    cases.push_back({"a key of 30 MiB", R"({")" + key + R"(":1})", net::kMaxReplyTreeBytes});
    cases.push_back({"a key a byte longer", R"({")" + key + R"(k":1})", net::kMaxReplyTreeBytes});
    cases.push_back({"a number of 30 MiB", "[" + QByteArray(30 << 20, '1') + "]", net::kMaxReplyTreeBytes});
    const QByteArray digits((30 << 20) + 1, '1');
    cases.push_back({"a number a byte longer", "[" + digits + "]", net::kMaxReplyTreeBytes});
    cases.push_back({"a text a byte past 30 MiB", R"({"photo":")" + key + R"(k"})", net::kMaxReplyTreeBytes});
    // 2 MiB of lists 500 deep, counted first and less than 4 KiB under the budget: uncounted, the
    // stacks of the containers open (some kilobytes at this depth) would take the read past it.
    cases.push_back({"2 MiB of lists nested 500 deep", deepLists(2094, 500, 480), net::kMaxReplyTreeBytes, 4096});
    for (const Case& c : cases) {
        std::optional<json> tree;
        net::TreeCount count;
        const HeapUse use = heapUseOf([&] { tree = net::readJsonTree(c.body, c.budget, &count); });
        ASSERT_TRUE(tree.has_value()) << c.label;
        const auto peak = std::ptrdiff_t(use.peakBytes);
        if (c.budget == kNoLimit) {
            EXPECT_EQ(peak, std::ptrdiff_t(count.peakBytes)) << c.label;
            EXPECT_EQ(use.heldBytes, std::ptrdiff_t(count.heldBytes)) << c.label;
        } else {
            EXPECT_LE(peak, std::ptrdiff_t(count.peakBytes) + kListSizes) << c.label;
            EXPECT_LE(peak, std::ptrdiff_t(c.budget) + kListSizes) << c.label;
        }
        if (c.countedUnderBy) {
            EXPECT_LT(c.budget - count.peakBytes, c.countedUnderBy) << c.label << ": the body no longer makes the case";
        }
        net::takeApart(*tree);
    }
#else
    GTEST_SKIP() << "the blocks a read takes are watched through the address sanitizer's allocator";
#endif
}

// A reply within the session's cap whose one long text, key or number is 31 MiB reads within the
// budget of a reply's tree, from the pieces the body arrived in: the reader knows what is left
// of the body in the pieces still to come, and its room for the value grows no further.
TEST(JsonTree, AReplyWithinTheCapHoldingAValueOf31MiBReads)
{
    constexpr qsizetype kLong = 31 << 20;
    struct Case {
        const char* label;
        QByteArray body;
        std::function<bool(const json&)> holds;
    };
    const Case cases[] = {
        {"a text", R"({"code":1,"photo":")" + QByteArray(kLong, 'p') + R"("})",
         [](const json& tree) { return tree.at("photo").get_ref<const std::string&>().size() == std::size_t(kLong); }},
        {"a key", R"({"code":1,")" + QByteArray(kLong, 'k') + R"(":2})",
         [](const json& tree) { return tree.value(std::string(kLong, 'k'), 0) == 2; }},
        {"a number", R"({"code":1,"rate":0.)" + QByteArray(kLong, '5') + "}",
         [](const json& tree) { return tree.at("rate") == 5.0 / 9; }},
    };
    for (const Case& c : cases) {
        ASSERT_LT(c.body.size(), 32 << 20) << c.label;
        // As the session gathers it: the bytes in the blocks the network hands over.
        net::ReplyBody pieces;
        constexpr qsizetype kArrived = 64 << 10;
        for (qsizetype at = 0; at < c.body.size(); at += kArrived)
            pieces.append(c.body.constData() + at, std::min(kArrived, c.body.size() - at));
        auto tree = net::readJsonTree(pieces, net::kMaxReplyTreeBytes);
        ASSERT_TRUE(tree.has_value()) << c.label;
        EXPECT_EQ(tree->at("code"), 1) << c.label;
        EXPECT_TRUE(c.holds(*tree)) << c.label;
        net::takeApart(*tree);
    }
}

// What the reader counts a finished tree to hold is what the allocator gave it, block for block
// (the budget is held to the same count, taken as the tree is built), whether the tree is built
// as the body is read or the body is counted first (as a body long enough to pass the budget
// is): a long list (here, of ten thousand elements or more) of a counted body then takes its
// storage at its final size, where one built as it is read grows it by doubling.
TEST(JsonTree, WhatATreeIsCountedToHoldIsWhatTheAllocatorGaveIt)
{
#if defined(OA_GLIBC_HEAP)
    for (const DenseShape& shape : kDenseShapes) {
        const QByteArray body = listReply(shape);
        net::TreeCount grown;
        ASSERT_TRUE(net::readJsonTree(body, kNoLimit, &grown).has_value()) << shape.label;
        // Against a budget of its own count the body is counted first.
        const std::pair<const char*, std::size_t> roads[] = {{"built as read", kNoLimit},
                                                             {"counted first", grown.peakBytes}};
        for (const auto& [road, budget] : roads) {
            const std::string label = std::string(shape.label) + ", " + road;
            net::TreeCount count;
            const struct mallinfo2 before = ::mallinfo2();
            auto tree = net::readJsonTree(body, budget, &count);
            const struct mallinfo2 after = ::mallinfo2();
            ASSERT_TRUE(tree.has_value()) << label;
            const double took = double(after.uordblks + after.hblkhd) - double(before.uordblks + before.hblkhd);
            // Within a page of a block mapped on its own, and the few freed blocks a thread keeps
            // at hand.
            EXPECT_NEAR(took, double(count.heldBytes), 0.001 * double(count.heldBytes) + 8192) << label;
            const auto& details = tree->at("details").get_ref<const json::array_t&>();
            if (budget != kNoLimit && shape.count >= 10000)
                EXPECT_EQ(details.capacity(), details.size()) << label;
        }
    }
#else
    GTEST_SKIP() << "the allocator here is not the C library's (the address sanitizer's holds the memory): "
                    "what it gave a tree cannot be read from mallinfo2";
#endif
}

} // namespace
