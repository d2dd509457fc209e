// The HR record's reply: strict above the entries, lenient inside them, and the section kind
// told by the exact title.

#include "EmployeeFixture.h"

#include "app/employee/EmployeeData.h"
#include "support/WaitProbes.h"

#include <gtest/gtest.h>

namespace {

using app::EmployeeData;

// One row of the decoding table: a label that tags failure output, the reply fed to the decoder,
// and whether it is expected to produce data.
struct DecodeCase {
    const char* name;
    Json reply;
    bool decodes;
};

// Turns the callback-based decoder into a value. The optional stays empty unless the success
// callback ran. When the failure callback runs and a failure pointer was given, it writes "code
// message", so code -1 with "数据错误!!!" becomes "-1 数据错误!!!".
std::optional<EmployeeData> decode(const Json& reply, QString* failure = nullptr)
{
    std::optional<EmployeeData> result;
    app::decodeEmployeeData(
        reply, [&](const EmployeeData& data) { result = data; },
        [&](qint64 code, const QString& message) {
            if (failure)
                *failure = QString::number(code) + QLatin1Char(' ') + message;
        });
    return result;
}

TEST(EmployeeDataDecoding, StrictAboveTheEntriesLenientInside)
{
    // A family section whose only entry has just famsa and fanam. It is the lenient baseline, and
    // the zalive variants below are copies of it.
    const Json famsaOnly = recordWith(Json::array({section("家庭成员/社会关系",
                                                           Json::array({entry({{"famsa", "配偶"}, {"fanam", "李"}})}))}));
    Json codeAsText = sampleRecord();
    codeAsText["code"] = "1";
    Json noMsg = sampleRecord();
    noMsg.erase("msg");
    Json noData = sampleRecord();
    noData["details"][1].erase("data");
    Json aliveNull = famsaOnly;
    // A null zalive is expected to decode and read as absent, while a number in the same place is
    // expected to reject the whole reply.
    aliveNull["details"][0]["subproject"][0]["zalive"] = nullptr;
    Json aliveNumber = famsaOnly;
    aliveNumber["details"][0]["subproject"][0]["zalive"] = 1;
    Json subprojectNotArray = sampleRecord();
    subprojectNotArray["details"][0]["subproject"] = Json::object();

    const DecodeCase cases[] = {
        {"whole record", sampleRecord(), true},
        {"no sections", recordWith(Json::array()), true},
        {"an entry of two keys", famsaOnly, true},
        {"zalive null", aliveNull, true},
        {"code as a text", codeAsText, false},
        {"no msg", noMsg, false},
        {"a section without data", noData, false},
        {"zalive a number", aliveNumber, false},
        {"subproject not a list", subprojectNotArray, false},
    };
    // Every rejected case is expected to report the same code and message, whichever part of the
    // reply was wrong.
    for (const DecodeCase& c : cases) {
        QString failure;
        const auto data = decode(c.reply, &failure);
        EXPECT_EQ(data.has_value(), c.decodes) << c.name;
        if (!c.decodes) {
            EXPECT_EQ(failure, QStringLiteral("-1 数据错误!!!")) << c.name;
        }
    }

    const auto twoKeys = decode(famsaOnly);
    ASSERT_TRUE(twoKeys);
    ASSERT_FALSE(twoKeys->details.empty());
    ASSERT_FALSE(twoKeys->details[0].subproject.empty());
    const app::Subproject& member = twoKeys->details[0].subproject[0];
    EXPECT_EQ(member.fanam, QStringLiteral("李"));
    // Keys missing from an entry come out as empty optionals rather than failing the decode.
    EXPECT_FALSE(member.zalive);
    EXPECT_FALSE(member.sname);
    const auto withNull = decode(aliveNull);
    ASSERT_TRUE(withNull);
    ASSERT_FALSE(withNull->details.empty());
    ASSERT_FALSE(withNull->details[0].subproject.empty());
    EXPECT_FALSE(withNull->details[0].subproject[0].zalive);
}

TEST(EmployeeDataDecoding, SectionKindByTheWholeTitle)
{
    using Kind = app::EmployeeSectionKind;
    EXPECT_EQ(app::employeeSectionKind(QStringLiteral("个人基本信息")), Kind::Basic);
    // Only the exact title matches: a trailing space, or a title that is only the start of one,
    // falls to Other.
    EXPECT_EQ(app::employeeSectionKind(QStringLiteral("个人基本信息 ")), Kind::Other);
    EXPECT_EQ(app::employeeSectionKind(QStringLiteral("通讯信息")), Kind::Contact);
    EXPECT_EQ(app::employeeSectionKind(QStringLiteral("家庭成员/社会关系")), Kind::Family);
    EXPECT_EQ(app::employeeSectionKind(QStringLiteral("家庭成员")), Kind::Other);
}

class EmployeeFetchTest : public EmployeeScreenTest {};

TEST_F(EmployeeFetchTest, PostsTheEmployeeNumberAndDecodesTheWholeReply)
{
    Json record = sampleRecord();
    // Appended after the sample's five sections, this reuses the title of the sample's contact
    // section at index 2.
    record["details"].push_back(section("通讯信息", Json::array()));
    server.replyJson(path(kRecordPath), record);
    std::optional<EmployeeData> loaded;
    app::fetchEmployeeData(QStringLiteral("E1001"), [&](const EmployeeData& data) { loaded = data; },
                           [](qint64, const QString&) { ADD_FAILURE(); });
    ASSERT_TRUE(probes::waitUntil([&] { return loaded.has_value(); }, probes::kWaitCeilingMs));
    // The employee number goes out as the form field "empno".
    EXPECT_EQ(server.lastRequest().form().value(QStringLiteral("empno")), QStringLiteral("E1001"));
    // Two sections of one title are two sections of that kind, in reply order.
    ASSERT_EQ(loaded->details.size(), 6u);
    // Index 5 is the appended section and index 2 the sample's own, so matching titles at both
    // places shows neither was merged or dropped.
    EXPECT_EQ(loaded->details[2].title, loaded->details[5].title);
}

} // namespace
