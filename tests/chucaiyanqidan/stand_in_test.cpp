// What the demo's stand-in server answers for trip extensions, through the kind's own requests.
#include "CcyqFixture.h"

#include "app/chucaiyanqidan/ChuchaiyanqiData.h"
#include "app/core/Request.h"
#include "app/core/Server.h"
#include "support/DemoServerProcess.h"
#include "support/WaitProbes.h"

namespace {

using Rows = std::vector<app::ChuchaiyanqiData>;

// Runs against a separately started demo server process instead of canned replies. The steps build
// on each other: fetch orders, count days twice, file a form, find it pending, then void a
// returned form and check that it disappears.
TEST_F(CcyqTest, StandInServerListsCountsFilesAndVoids)
{
    support::DemoServerProcess demo(OA_DEMO_SERVER);
    // The process must be ready before setBaseURL points every later app request at it. Every
    // later step depends on this.
    ASSERT_TRUE(demo.ready());
    app::setBaseURL(demo.base());

    CcyqOutcome<std::vector<app::costcenterccyqData>> trips;
    app::fetchPreviousTripOrders(trips.success(), trips.failure());
    ASSERT_TRUE(trips.wait());
    ASSERT_TRUE(trips.value);
    ASSERT_FALSE(trips.value->empty());
    EXPECT_TRUE(trips.value->front().ccyqzdhlb);

    struct Count {
        const char* from;
        const char* fromTime;
        const char* to;
        const char* toTime;
        const char* days;
        const char* total;
    };
    // The first case spans whole working days and the second starts after noon and ends at noon.
    // In both cases the total is the counted days plus the 5 sent as the count: 2+5=7 and 1+5=6.
    for (const Count& c : {Count{"2026/12/14", "08:30", "2026/12/15", "17:30", "2", "7"},
                           Count{"2026/12/14", "13:00", "2026/12/15", "12:00", "1", "6"}}) {
        CcyqOutcome<app::JisuandaysData2> days;
        app::calculateChuchaiyanqiDays({QString::fromLatin1(c.from), QString::fromLatin1(c.to),
                                        QString::fromLatin1(c.fromTime), QString::fromLatin1(c.toTime),
                                        QStringLiteral("5")},
                                       days.success(), days.failure());
        ASSERT_TRUE(days.wait());
        // Streams the failure message, so a server-side error shows its own text in the test
        // output.
        ASSERT_TRUE(days.value) << days.message.toStdString();
        EXPECT_EQ(days.value->days, QString::fromLatin1(c.days));
        EXPECT_EQ(days.value->totaldays, QString::fromLatin1(c.total));
    }

    // Only four fields are set, and the others keep their defaults. The form is filed on the usual
    // path, not the supervisor path.
    app::ChuchaiyanqiCreateValues values;
    values.QCNumber = QStringLiteral("CCD2026000042");
    values.summary = QStringLiteral("调试未完成");
    values.startdate = QStringLiteral("2026/12/14");
    values.enddate = QStringLiteral("2026/12/15");
    CcyqOutcome<app::ChuchaiyanqiReturnDataModel> filed;
    app::createChuchaiyanqi(values, app::kChuchaiyanqiCreatePath, filed.success(), filed.failure());
    ASSERT_TRUE(filed.wait());
    ASSERT_TRUE(filed.value);
    EXPECT_EQ(filed.value->frmname, QStringLiteral("出差延期单"));
    CcyqOutcome<Rows> pending;
    // Key "1" lists pending forms. The form just filed is expected first, matched by the number
    // the filing returned.
    app::fetchChuchaiyanqiList(QStringLiteral("1"), pending.success(), pending.failure());
    ASSERT_TRUE(pending.wait());
    ASSERT_TRUE(pending.value);
    EXPECT_EQ(pending.value->front().frmno, filed.value->frmno);
    EXPECT_EQ(pending.value->front().delaydesc, QStringLiteral("调试未完成"));
    EXPECT_TRUE(pending.value->front().applyno);

    // A returned form voids through the shared path, found by this kind's "db".
    std::optional<app::Json> target;
    // A raw request keeps the whole reply, so its top-level server and db values can be passed on
    // to the void request.
    app::requestFormEncoded(QStringLiteral("/notesccyq/checkCCYQForApplyMan"), app::HTTPMethod::post, {{"key", "3"}},
                            [&](const app::AppResponse& r) { target = r.json; }, [&](qint64, const QString&) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return target.has_value(); }, probes::kWaitCeilingMs));
    // Takes the number of the first returned entry, or an empty string if it has none.
    const std::string number = (*target)["checkitems"][0].value("frmno", "");
    bool voided = false;
    // Voiding goes through a JSON-encoded request, unlike the form-encoded list, and names the
    // number "fromno".
    app::requestJSONEncoded(QStringLiteral("/notesccd/notessetzuofei"), app::HTTPMethod::post,
                            {{"server", target->value("server", "")}, {"db", target->value("db", "")}, {"fromno", number}},
                            [&](const app::AppResponse&) { voided = true; }, [&](qint64, const QString&) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return voided; }, probes::kWaitCeilingMs));
    CcyqOutcome<Rows> returned;
    app::fetchChuchaiyanqiList(QStringLiteral("3"), returned.success(), returned.failure());
    ASSERT_TRUE(returned.wait());
    ASSERT_TRUE(returned.value);
    // After voiding, no returned entry may carry the voided number.
    for (const app::ChuchaiyanqiData& r : *returned.value)
        EXPECT_NE(r.frmno, QString::fromStdString(number));
}

} // namespace
