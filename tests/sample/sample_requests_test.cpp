/*
 * Calls the sampling request functions directly, without screens, to check how replies decode and
 * what each request sends. A parametrized suite feeds raw bodies to the batch lookup. A missing or
 * null list, a count given as text or as a fraction, or a null element fails the whole lookup with
 * -1 "数据错误!!!", while an absent count is accepted. Other tests check the fields a found record
 * keeps, that the save needs a numeric code and sends all fourteen keys, that odd text arrives
 * unchanged, and that takeFoundSampleList makes a list current and posts "CloseOpen".
 */
#include "app/sample/SampleRequests.h"
#include "sample/SampleFixture.h"

#include "platform/foundation/NotificationCenter.h"
#include "support/WaitProbes.h"

#include <gtest/gtest.h>

using namespace app;

namespace {

// Either callback sets done, so one wait covers success and failure; list or saved holds a
// success, code and message a failure.
struct Outcome {
    bool done = false;
    std::optional<SampleList> list;
    std::optional<SampleReturnDataModel> saved;
    qint64 code = 0;
    QString message;
};

struct ListCase {
    const char* name;
    const char* body;
    int count;          // -1: the lookup fails with -1 "数据错误!!!"
};

// The parameter supplies the raw reply body and the row count expected for it.
class SampleDecodeTest : public SampleTest, public ::testing::WithParamInterface<ListCase> {};

} // namespace

TEST_P(SampleDecodeTest, BatchLookupDecodesTheListStrictly)
{
    const ListCase& c = GetParam();
    // Raw bytes let badly typed values reach the decoder as written.
    server.reply(path("/notesdyrlqy/checkQYJLForDutyManpcno"), QByteArray(c.body));
    Outcome out;
    fetchSampleByBatch(
        QStringLiteral("2"), QStringLiteral("PC-1"),
        [&](const SampleList& list) { out.done = true; out.list = list; },
        [&](qint64 code, const QString& message) { out.done = true; out.code = code; out.message = message; });
    // Waits on done, which either callback sets, so a failed decode does not stall the wait.
    ASSERT_TRUE(probes::waitUntil([&] { return out.done; }, probes::kWaitCeilingMs));
    if (c.count < 0) {
        EXPECT_FALSE(out.list);
        EXPECT_EQ(out.code, -1);
        EXPECT_EQ(out.message, QStringLiteral("数据错误!!!"));
    } else {
        ASSERT_TRUE(out.list);
        EXPECT_EQ(int(out.list->size()), c.count);
    }
    // key and pcno are sent whatever the reply holds.
    const auto form = server.lastRequest().form();
    EXPECT_EQ(form.value("key"), "2");
    EXPECT_EQ(form.value("pcno"), "PC-1");
}

// Each case is named after its ListCase name. CountAbsent gives two rows because a missing bccount
// decodes as empty, while a text count, a fractional count or a null element rejects the list.
INSTANTIATE_TEST_SUITE_P(
    Replies, SampleDecodeTest,
    ::testing::Values(
        ListCase{"EmptyList", R"({"code":1,"checkitems":[]})", 0},
        ListCase{"MissingList", R"({"code":1,"msg":"ok"})", -1},
        ListCase{"NullList", R"({"code":1,"checkitems":null})", -1},
        ListCase{"CountAsText", R"({"code":1,"checkitems":[{"frmnob":"A","bccount":"3"}]})", -1},
        ListCase{"FractionalCount", R"({"code":1,"checkitems":[{"frmnob":"A","confirmcount":1.5}]})", -1},
        ListCase{"CountAbsent", R"({"code":1,"checkitems":[{"frmnob":"A"},{"frmnob":"B","bccount":2}]})", 2},
        ListCase{"NullElement", R"({"code":1,"checkitems":[null]})", -1}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST_F(SampleTest, FoundRecordsKeepTheirFields)
{
    server.reply(path("/notesdyrlqy/checkQYJLForDutyManpcno"),
                 R"({"code":1,"checkitems":[{"frmnob":"QY1","bccount":3,"mage":"http://a/b.png"}]})");
    Outcome out;
    fetchSampleByBatch(
        QStringLiteral("1"), QStringLiteral("PC-1"),
        [&](const SampleList& list) { out.done = true; out.list = list; },
        [&](qint64 code, const QString& message) { out.done = true; out.code = code; out.message = message; });
    ASSERT_TRUE(probes::waitUntil([&] { return out.done; }, probes::kWaitCeilingMs));
    ASSERT_TRUE(out.list);
    ASSERT_EQ(out.list->size(), 1u);
    EXPECT_EQ(out.list->front().frmnob, QStringLiteral("QY1"));
    // bccount keeps its integer value, and mage keeps its text unchanged.
    EXPECT_EQ(out.list->front().bccount, 3);
    EXPECT_EQ(out.list->front().mage, QStringLiteral("http://a/b.png"));
    // The absent confirmcount is empty, not zero.
    EXPECT_FALSE(out.list->front().confirmcount);
}

TEST_F(SampleTest, SaveNeedsANumericCodeAndSendsAllFourteenKeys)
{
    struct Case {
        const char* body;
        bool saved;
    } cases[] = {
        {R"({"code":1,"frmname":"取样单","msg":"保存成功"})", true},
        // Passes the reply handler, but the record declares a number.
        {R"({"code":"1","frmname":"取样单","msg":"保存成功"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        server.reply(path("/notesdyrlqy/notesOperate"), QByteArray(c.body));
        Outcome out;
        SampleStepSave save;
        save.key = QStringLiteral("2");
        save.frmnob = QStringLiteral("QY1");
        save.confirmstatus = QStringLiteral("TRUE");
        saveSampleStep(
            save, [&](const SampleReturnDataModel& reply) { out.done = true; out.saved = reply; },
            [&](qint64 code, const QString& message) { out.done = true; out.code = code; out.message = message; });
        // A text code decodes as no reply, so saved stays empty and the -1 failure is taken.
        ASSERT_TRUE(probes::waitUntil([&] { return out.done; }, probes::kWaitCeilingMs));
        EXPECT_EQ(out.saved.has_value(), c.saved);
        if (c.saved) {
            EXPECT_EQ(out.saved->msg, QStringLiteral("保存成功"));
        } else {
            EXPECT_EQ(out.code, -1);
            EXPECT_EQ(out.message, QStringLiteral("数据错误!!!"));
        }
        const auto form = server.lastRequest().form();
        // Fields the save leaves unset still go out, under all fourteen keys.
        for (const char* key : {"key", "frmnob", "plasticbinderid", "samplingtime", "accompanyman", "confirmstatus",
                                "confirmtime", "samplingreceivetime", "samplingreceiveoperator", "sealnnotes", "mage",
                                "mage2", "sealnumberstatus", "jcplasticbinderid"})
            EXPECT_TRUE(form.contains(QString::fromLatin1(key))) << key;
        // The unset samplingtime is sent as an empty string.
        EXPECT_EQ(form.value("samplingtime"), QString());
        EXPECT_EQ(form.value("confirmstatus"), "TRUE");
    }
}

TEST_F(SampleTest, BatchNumbersAndCodesTravelPercentEncoded)
{
    server.replyJson(path("/notesdyrlqy/checkQYJLForDutyMan"), listReply(nlohmann::json::array()));
    // The text holds '&', '=', '%', a space and an emoji outside the basic plane, all of which
    // must be escaped in a form body.
    const QString odd = QStringLiteral("A&b=c%d 😀");
    bool done = false;
    fetchSampleByCode(QStringLiteral("1"), odd, [&](const SampleList&) { done = true; },
                      [&](qint64, const QString&) { done = true; });
    ASSERT_TRUE(probes::waitUntil([&] { return done; }, probes::kWaitCeilingMs));
    const auto request = server.lastRequest();
    // The server decodes frmnob back to the very same text, emoji included.
    EXPECT_EQ(request.form().value("frmnob"), odd);
    EXPECT_EQ(request.form().value("key"), "1");
    // "b=c" is absent from the raw body, so '=' and '&' were escaped rather than splitting the
    // field.
    EXPECT_FALSE(request.body.contains("b=c"));
}

TEST_F(SampleTest, AFoundListBecomesCurrentAndPostsCloseOpen)
{
    QVariant posted;
    auto& center = platform::NotificationCenter::defaultCenter();
    int owner = 0;
    QObject context;
    center.addObserver(&context, QStringLiteral("CloseOpen"),
                       [&](const platform::Notification& note) { posted = note.object; ++owner; });
    // An empty list still becomes the current list and still posts.
    takeFoundSampleList({});
    probes::flushEvents();
    ASSERT_TRUE(currentSampleList());
    EXPECT_TRUE(currentSampleList()->empty());
    EXPECT_EQ(owner, 1);
    // The notification object is a map holding "CloseOpenvalue" as the string "false".
    EXPECT_EQ(posted.toMap().value(QStringLiteral("CloseOpenvalue")).toString(), QStringLiteral("false"));
    center.removeObserver(&context);
}
