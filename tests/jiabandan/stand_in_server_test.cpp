// The stand-in server's overtime kind, as `./run --demo` serves it.
#include "JiabanFixture.h"

#include "app/jiabandan/JiabanData.h"
#include "support/DemoServerProcess.h"

namespace {

// The same create values are sent twice: with flag "0" the reply must report the limit as reached,
// and with flag "1" the request is filed and its number must appear exactly once in list "1".
TEST_F(JiabanTest, StandInListsBothVariantsAndAsksOverTheLimitFirst)
{
    support::DemoServerProcess demo(OA_DEMO_SERVER);
    ASSERT_TRUE(demo.ready());
    // Every later app request goes to the demo server's own address, so this must run before the
    // first fetch.
    app::setBaseURL(demo.base());

    Outcome<std::vector<app::JiabanData>> returned;
    app::fetchJiabanList(QStringLiteral("3"), returned.success(), returned.failure());
    ASSERT_TRUE(returned.wait());
    ASSERT_TRUE(returned.value);
    bool application = false, report = false;
    // The conditional picks which of the two flags each row sets, so list "3" passes only if it
    // holds at least one row of each variant.
    for (const app::JiabanData& row : *returned.value)
        (row.isApplication() ? application : report) = true;
    EXPECT_TRUE(application && report);

    auto values = app::JiabanCreateValues::fromSession();
    values.reason = QStringLiteral("已达上限");
    values.frm = QStringLiteral("2");
    values.flag = QStringLiteral("0");
    Outcome<app::JiabanReturnDataModel> first;
    app::createJiaban(values, app::kJiabanCreatePath, first.success(), first.failure());
    ASSERT_TRUE(first.wait());
    ASSERT_TRUE(first.value);
    EXPECT_TRUE(first.value->limitReached());

    // Only the flag changes here, so the second request is otherwise identical to the one refused
    // over the limit.
    values.flag = QStringLiteral("1");
    Outcome<app::JiabanReturnDataModel> second;
    app::createJiaban(values, app::kJiabanCreatePath, second.success(), second.failure());
    ASSERT_TRUE(second.wait());
    ASSERT_TRUE(second.value);
    EXPECT_FALSE(second.value->limitReached());
    EXPECT_EQ(second.value->frmname, QStringLiteral("加班日报表"));

    Outcome<std::vector<app::JiabanData>> pending;
    app::fetchJiabanList(QStringLiteral("1"), pending.success(), pending.failure());
    ASSERT_TRUE(pending.wait());
    ASSERT_TRUE(pending.value);
    ASSERT_FALSE(pending.value->empty());
    int filed = 0;
    for (const app::JiabanData& row : *pending.value)
        filed += row.frmno == second.value->frmno;
    EXPECT_EQ(filed, 1);
}

} // namespace
