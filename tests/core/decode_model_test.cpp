/*
 * Tests the record decoder and the reply parsers built on it. A record lists its JSON keys as
 * field bindings, and the same table of texts runs through two paths that must agree: decodeModel
 * on a parsed Json, and the direct reader used by typed posts (readRecordReply, or JsonDocument
 * for lists). The rules checked are these. Required members must be present and not null, while
 * optional ones may be missing or null. Types match exactly, integers take only integral in-range
 * numbers, and one bad element fails a whole list. Reply parsers such as parseRecord and parseList
 * report a record that fails as -1 with "数据错误!!!", and encodeModel leaves empty optionals out.
 */
#include "app/core/AppResponse.h"
#include "app/core/ImageResutdata.h"
#include "app/core/Request.h"
#include "app/core/ZuofeiForm.h"
#include "platform/net/HttpSession.h"

#include <gtest/gtest.h>

using app::Json;

namespace {

// Covers one case of each rule. name is a plain member and so required, while each std::optional
// member may be missing or null and must otherwise hold exactly its JSON type.
struct Sample {
    QString name;                       // required
    std::optional<QString> note;
    std::optional<qint64> count;
    std::optional<bool> flag;
    std::optional<std::vector<QString>> tags;

    // The decoder reads only this tuple of key-to-member bindings. Keys not bound here, such as
    // "unknown" in the table, are skipped whatever they hold.
    static auto fields()
    {
        return std::make_tuple(app::field("name", &Sample::name), app::field("note", &Sample::note),
                               app::field("count", &Sample::count), app::field("flag", &Sample::flag),
                               app::field("tags", &Sample::tags));
    }
};

// The record decoded straight from the parser, as the typed posts read their replies.
template <class T>
std::optional<T> decodeDirect(const QByteArray& text)
{
    // Starts empty and is set only when the text decodes, so has_value() alone gives the verdict
    // the table compares.
    std::optional<T> record;
    app::detail::readRecordReply<T>(text, record);
    return record;
}

template <class T>
std::optional<std::vector<T>> decodeListDirect(const QByteArray& text)
{
    // Reads the raw text without building a Json first. Text that does not parse gives nullopt,
    // the same result as a list that fails.
    net::JsonDocument document;
    if (!document.read(text))
        return std::nullopt;
    // decodeModelList accepts either form the document can hold, tree() or root(). The branch
    // follows isTree(), so the same expectations cover both forms.
    return document.isTree() ? app::decodeModelList<T>(document.tree()) : app::decodeModelList<T>(document.root());
}

struct DecodeCase {
    const char* json;
    bool decodes;
};

class DecodeRules : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeRules, AppliesTheRulesExactly)
{
    const auto& c = GetParam();
    // Each row runs through the parsed Json and through the raw text, so the two decoders must
    // agree on every case.
    EXPECT_EQ(app::decodeModel<Sample>(Json::parse(c.json)).has_value(), c.decodes) << c.json;
    EXPECT_EQ(decodeDirect<Sample>(c.json).has_value(), c.decodes) << c.json;
}

// The integer rows show the rule for count: 3.0 is taken as 3, while 2.5 is refused for its
// fraction and 1e300 for lying past the qint64 range.
INSTANTIATE_TEST_SUITE_P(
    Table, DecodeRules,
    ::testing::Values(
        DecodeCase{R"({"name":"a"})", true},
        DecodeCase{R"({"name":"a","unknown":[1,{"x":2}]})", true},       // undeclared keys ignored
        DecodeCase{R"({"name":"a","note":null,"count":null})", true},    // null optional is empty
        DecodeCase{R"({"note":"x"})", false},                            // required missing
        DecodeCase{R"({"name":null})", false},                           // required null
        DecodeCase{R"({"name":"a","note":5})", false},                   // number for a text
        DecodeCase{R"({"name":"a","count":"5"})", false},                // text for a number
        DecodeCase{R"({"name":"a","count":2.5})", false},                // fraction for an integer
        DecodeCase{R"({"name":"a","count":3.0})", true},                 // integral value
        DecodeCase{R"({"name":"a","count":1e300})", false},              // out of range
        DecodeCase{R"({"name":"a","flag":1})", false},                   // number for a boolean
        DecodeCase{R"({"name":"a","flag":true})", true},
        DecodeCase{R"({"name":"a","tags":["x","y"]})", true},
        DecodeCase{R"({"name":"a","tags":["x",2]})", false},             // one bad element
        DecodeCase{R"({"name":"a","tags":"x"})", false},
        DecodeCase{R"(["name"])", false},                                // not a dictionary
        DecodeCase{R"("text")", false},                                  // top-level scalar
        DecodeCase{R"(null)", false}));

// An empty array gives an empty list, not a failure. Any failing element, null included, fails the
// whole list, and an object where a list is expected fails outright. The direct reader must agree
// on each case.
TEST(DecodeModel, ListFormFailsWholeListOnOneBadElement)
{
    EXPECT_EQ(app::decodeModelList<Sample>(Json::parse(R"([])"))->size(), 0u);
    EXPECT_EQ(app::decodeModelList<Sample>(Json::parse(R"([{"name":"a"},{"name":"b"}])"))->size(), 2u);
    EXPECT_FALSE(app::decodeModelList<Sample>(Json::parse(R"([{"name":"a"},{"note":"b"}])")));
    EXPECT_FALSE(app::decodeModelList<Sample>(Json::parse(R"([{"name":"a"},null])")));
    EXPECT_FALSE(app::decodeModelList<Sample>(Json::parse(R"({"name":"a"})")));
    EXPECT_EQ(decodeListDirect<Sample>(R"([])")->size(), 0u);
    EXPECT_EQ(decodeListDirect<Sample>(R"([{"name":"a"},{"name":"b"}])")->size(), 2u);
    EXPECT_FALSE(decodeListDirect<Sample>(R"([{"name":"a"},{"note":"b"}])"));
    EXPECT_FALSE(decodeListDirect<Sample>(R"([{"name":"a"},null])"));
    EXPECT_FALSE(decodeListDirect<Sample>(R"({"name":"a"})"));
}

TEST(DecodeModel, EmptyDictionaryGivesEmptyRecordButParsersFail)
{
    // ZuofeiForm has no required member, so an empty object decodes and leaves db empty.
    const auto target = app::decodeModel<app::ZuofeiForm>(Json::object());
    ASSERT_TRUE(target);
    EXPECT_FALSE(target->db);

    app::AppResponse empty;
    empty.json = Json::object();
    bool failed = false;
    // For the same empty object, parseRecord still reports -1 with "数据错误!!!". The reply parser
    // fails here where decodeModel succeeds.
    app::parseRecord<app::ZuofeiForm>(empty, [&](qint64 code, const QString& msg) {
        failed = code == -1 && msg == QStringLiteral("数据错误!!!");
    }, [](const app::ZuofeiForm&) {});
    EXPECT_TRUE(failed);
}

// OA_FIELDS declares the bindings. OA_LENIENT lets size fall back to its default 0 when its value
// cannot be taken, while ratio, an optional double, stays strict.
struct Measured {
    QString name;
    std::optional<double> ratio;
    qint64 size = 0;
    OA_FIELDS(Measured, OA_FIELD(name), OA_FIELD(ratio), OA_LENIENT(size))
};

TEST(DecodeModel, ANumberBeyondTheDoubleRangeFailsOnlyAFieldDeclaringIt)
{
    // The second member of each pair is the size the record must end with, or nullopt when the
    // record must fail. 1e400 and -1e400 lie beyond the double range.
    const std::pair<const char*, std::optional<qint64>> cases[] = {
        {R"({"code":1,"name":"a","other":1e400})", 0},          // undeclared: ignored
        {R"({"code":1,"name":"a","size":-1e400})", 0},          // lenient: default
        {R"({"code":1,"name":"a","ratio":1e400})", std::nullopt},   // declared: the record fails
    };
    for (const auto& [body, size] : cases) {
        // The fragment parser must accept all three bodies. An out-of-range number fails only a
        // record that declares its key, never the reply as a whole.
        const auto reply = net::parseJsonFragment(body);
        ASSERT_TRUE(reply.has_value()) << body;
        const auto response = app::AppResponse::from(*reply);
        ASSERT_TRUE(response.has_value()) << body;
        EXPECT_EQ(response->code, 1);
        // Each body is decoded both from the response's dictionary and straight from the text, and
        // the two must give the same outcome.
        for (const auto& record : {app::decodeModel<Measured>(response->json), decodeDirect<Measured>(body)}) {
            EXPECT_EQ(record.has_value(), size.has_value()) << body;
            if (record && size) {
                EXPECT_EQ(record->size, *size) << body;
            }
        }
    }
}

TEST(DecodeModel, EncodeLeavesAbsentFieldsOut)
{
    // Only db has a value, so the encoded object holds that one key and no nulls for the absent
    // optionals.
    app::ZuofeiForm form;
    form.db = QStringLiteral("库");
    EXPECT_EQ(app::encodeModel(form), Json::parse(R"({"db":"库"})"));
}

struct ListCase {
    const char* reply;
    int size;   // -1: failure
};

// parseList hands over the list only when the named key holds an array. null, text, a number or a
// missing key each end in the failure callback with -1 and "数据错误!!!".
TEST(ReplyParsers, ListKeyMustHoldAnArray)
{
    const ListCase cases[] = {
        {R"({"code":1,"checkitems":[]})", 0},
        {R"({"code":1,"checkitems":[{"name":"x"}]})", 1},
        {R"({"code":1,"checkitems":null})", -1},
        {R"({"code":1,"checkitems":"x"})", -1},
        {R"({"code":1,"checkitems":3})", -1},
        {R"({"code":1})", -1},
    };
    for (const auto& c : cases) {
        auto response = app::AppResponse::from(Json::parse(c.reply));
        ASSERT_TRUE(response);
        // -2 matches no expected size, so a case in which neither callback runs fails the
        // comparison.
        int got = -2;
        app::parseList<Sample>(*response, "checkitems",
                               [&](qint64 code, const QString& msg) {
                                   EXPECT_EQ(code, -1);
                                   EXPECT_EQ(msg, QStringLiteral("数据错误!!!"));
                                   got = -1;
                               },
                               [&](const std::vector<Sample>& list) { got = int(list.size()); });
        EXPECT_EQ(got, c.size) << c.reply;
    }
}

TEST(ZuofeiForm, ParsesTargetFromTopLevel)
{
    // db and server are read from the reply's top level next to code, and the extra checkitems key
    // does not disturb them.
    auto ok = app::AppResponse::from(Json::parse(R"({"code":1,"db":"a.nsf","server":"S1","checkitems":[]})"));
    std::optional<app::ZuofeiForm> got;
    app::parseZuofeiForm(*ok, [](qint64, const QString&) { FAIL(); },
                         [&](const app::ZuofeiForm& f) { got = f; });
    ASSERT_TRUE(got);
    EXPECT_EQ(*got->db, QStringLiteral("a.nsf"));
    EXPECT_EQ(*got->server, QStringLiteral("S1"));

    // A number for db makes the form fail to decode, which parseVoidFormReply reports as -1.
    auto bad = app::AppResponse::from(Json::parse(R"({"code":1,"db":5})"));
    qint64 code = 0;
    app::parseVoidFormReply(*bad, [&](qint64 c, const QString&) { code = c; },
                            [](const app::ZuofeiForm&) { FAIL(); });
    EXPECT_EQ(code, -1);
}

TEST(ImageResutdata, CodeMustBeText)
{
    // Here code is a field of the record, not the reply code, and it must be JSON text: "1"
    // decodes and the number 1 does not. httpurl may be missing, in which case it reads as empty.
    const auto ok = app::decodeModel<app::ImageResutdata>(
        Json::parse(R"({"code":"1","success":true,"httpurl":"https://h/p.png"})"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->httpurl.value_or(QString()), QStringLiteral("https://h/p.png"));
    EXPECT_FALSE(app::decodeModel<app::ImageResutdata>(Json::parse(R"({"code":1,"success":true})")));
    const auto noUrl = app::decodeModel<app::ImageResutdata>(Json::parse(R"({"code":"1"})"));
    ASSERT_TRUE(noUrl);
    EXPECT_EQ(noUrl->httpurl.value_or(QString()), QString());
}

} // namespace
