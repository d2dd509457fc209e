/*
 * Checks the home-screen records: the packaged category list behind the home grid, the strict
 * decoder for a category file, and whether the notice and questionnaire list decoders accept or
 * reject a reply. Each decoder either rejects the whole input or returns every entry. The tests
 * drive the decoders only through their return values or their failure and success callbacks, so
 * no network or screen is involved.
 */
#include "app/home/Categorycy.h"
#include "app/info/NoticeRecords.h"

#include <gtest/gtest.h>

using app::Json;

namespace {

TEST(HomeRecords, PackagedCategoriesAreEightCompleteEntriesInRoutingOrder)
{
    // loadCategorycy reads the packaged list. Only the first eight entries are checked, so entries
    // after them do not fail this test.
    const std::vector<app::Categorycy> list = app::loadCategorycy();
    ASSERT_GE(list.size(), 8u);
    const char* names[] = {"总部公告", "排班表", "公司公告", "加班单", "薪资查询", "出勤单", "考勤查询", "请假单"};
    // names[i] pairs with list[i], so reordering either the packaged list or this table fails
    // here.
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i].labeltext, QString::fromUtf8(names[i]));
        // ASSERT rather than EXPECT, because the next line dereferences the optional.
        ASSERT_TRUE(list[i].imageicon.has_value());
        EXPECT_FALSE(list[i].imageicon->isEmpty());
        // No address: every button opens its own screen.
        EXPECT_TRUE(list[i].url.value_or(QString()).isEmpty());
    }
}

TEST(HomeRecords, CategoryFileDecodesOnlyAnArrayOfTextEntries)
{
    // One file text fed to decodeCategorycyFile, and whether it should yield a list.
    struct Case {
        const char* text;
        bool decodes;
    };
    const Case cases[] = {
        {R"([{"pic":"a.png","name":"A","url":null,"other":3}])", true},
        {R"([{"name":"A"}])", true},                    // missing keys stay absent
        {R"([])", true},
        {R"({"pic":"a.png"})", false},                  // not an array
        {R"([{"pic":1,"name":"A"}])", false},           // a number is not a text
        {R"([{"name":"A"}, 5])", false},
        {R"(not json)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Decoding is all or nothing: one bad element, such as the bare 5 in the sixth case, fails
        // the whole file instead of being dropped.
        EXPECT_EQ(app::decodeCategorycyFile(QByteArray(c.text)).has_value(), c.decodes);
    }
    // "id" is not a field of the entry and is ignored. url comes out absent, not empty, because
    // the text has no "url" key.
    const auto list = app::decodeCategorycyFile(R"([{"pic":"a.png","name":"A","id":"7"}])");
    ASSERT_TRUE(list && list->size() == 1);
    EXPECT_EQ(list->front().imageicon, QStringLiteral("a.png"));
    EXPECT_FALSE(list->front().url.has_value());
}

TEST(HomeRecords, ListDecodersNeedACheckitemsArrayOfRecords)
{
    struct Case {
        Json reply;
        bool notices;     // decodeGongaoList succeeds
        bool questions;   // decodeQuestionList succeeds
    };
    // Carries every key a questionnaire needs; a notice accepts any subset of texts.
    const Json complete = {{"applydate", "d"}, {"id", "1"}, {"key", "k"}, {"project", "p"}, {"url1", "u"}};
    const Case cases[] = {
        {Json::object(), false, false},
        {{{"code", 1}}, false, false},
        {{{"checkitems", nullptr}}, false, false},
        {{{"checkitems", "text"}}, false, false},
        {{{"checkitems", Json::array()}}, true, true},
        {{{"checkitems", {{{"id", "1"}}}}}, true, false},          // a notice needs no key
        {{{"checkitems", {{{"subject", 3}}}}}, false, false},       // a number is not a text
        {{{"checkitems", {complete}}}, true, true},
        {{{"checkitems", {complete, {{"project", "p"}}}}}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        std::optional<qint64> failed;
        // Only the failure callback records anything, so an empty failed means the decoder
        // accepted the reply. The failure message here is the fixed data-error text.
        app::decodeGongaoList(c.reply, [&](qint64 code, const QString& message) {
            failed = code;
            EXPECT_EQ(message, QStringLiteral("数据错误!!!"));
        }, [](const std::vector<app::Gongao>&) {});
        EXPECT_EQ(!failed.has_value(), c.notices);
        // Reset between the two decoders so a notice failure cannot count against the
        // questionnaire decoder.
        failed.reset();
        app::decodeQuestionList(c.reply, [&](qint64 code, const QString&) { failed = code; },
                                [](const std::vector<app::Question>&) {});
        EXPECT_EQ(!failed.has_value(), c.questions);
        if (failed) {
            // Failures report -1 here, not the reply's own "code", even for the case that carries
            // code 1.
            EXPECT_EQ(*failed, -1);
        }
    }
}

} // namespace
