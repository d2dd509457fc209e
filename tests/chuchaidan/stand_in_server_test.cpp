// The stand-in server's trip kind, as `./run --demo` serves it.
#include "form_fixture.h"

#include "app/chuchaidan/ChuchaiData.h"
#include "app/core/Request.h"
#include "support/DemoServerProcess.h"
#include "support/WaitProbes.h"

namespace {

// Runs the demo server as a separate process and sends every app request to it. Together the steps
// check its days rule, filing, listing and voiding.
TEST_F(ChuchaiTest, StandInCountsDaysFilesAndVoids)
{
    support::DemoServerProcess demo(OA_DEMO_SERVER);
    ASSERT_TRUE(demo.ready());
    // Must come before any request so the calls below reach the demo process and not the recorded
    // server.
    app::setBaseURL(demo.base());

    // Days from the dates and times sent: whole days, half a day off an afternoon start or a
    // morning end.
    const struct {
        // Worked through the comment's rule: an afternoon start and a noon end over three dates
        // give 3 - 0.5 - 0.5 = 2, and a single day ending in the morning gives 1 - 0.5 = 0.5.
        const char *from, *start, *to, *end, *days;
    } spans[] = {{"2026/12/15", "08:30", "2026/12/17", "17:30", "3"},
                 {"2026/12/15", "13:30", "2026/12/17", "12:00", "2"},
                 {"2026/12/15", "08:30", "2026/12/15", "11:00", "0.5"}};
    for (const auto& s : spans) {
        auto values = app::ChuchaiDaysValues::fromSession();
        values.FDate = QString::fromUtf8(s.from);
        values.FTime = QString::fromUtf8(s.start);
        values.TDate = QString::fromUtf8(s.to);
        values.TTime = QString::fromUtf8(s.end);
        TripOutcome<app::JisuandaysData> days;
        app::calculateChuchaiDays(values, days.success(), days.failure());
        ASSERT_TRUE(days.wait());
        // Prints the failure message if the demo server refused the span.
        ASSERT_TRUE(days.value) << days.message.toStdString();
        EXPECT_EQ(days.value->days, QString::fromUtf8(s.days));
    }

    // A filed trip shows in sign-off.
    auto values = app::ChuchaiCreateValues::fromSession();
    values.summary = QStringLiteral("试跑");
    values.agentName = QStringLiteral("李四");
    TripOutcome<app::ChuchaiReturnDataModel> created;
    app::createChuchai(values, app::kChuchaiCreatePath, created.success(), created.failure());
    ASSERT_TRUE(created.wait());
    // The demo server assigns a form number on filing, and the pending-list check depends on it.
    ASSERT_TRUE(created.value && created.value->frmno);
    EXPECT_EQ(created.value->frmname, QStringLiteral("出差单"));
    TripOutcome<std::vector<app::ChuchaiData>> pending;
    app::fetchChuchaiList(QStringLiteral("1"), pending.success(), pending.failure());
    ASSERT_TRUE(pending.wait());
    ASSERT_TRUE(pending.value && !pending.value->empty());
    // The newly filed trip must be first in the pending list (key "1"), with its summary shown as
    // reason.
    EXPECT_EQ(pending.value->front().frmno, created.value->frmno);
    EXPECT_EQ(pending.value->front().reason, QStringLiteral("试跑"));

    // A returned trip is voided through the shared path and leaves the list.
    TripOutcome<std::vector<app::ChuchaiData>> returned;
    // Key "3" lists returned trips. The test needs at least one already there to void.
    app::fetchChuchaiList(QStringLiteral("3"), returned.success(), returned.failure());
    ASSERT_TRUE(returned.wait());
    ASSERT_TRUE(returned.value && !returned.value->empty());
    const QString number = returned.value->front().frmno.value_or(QString());
    int voided = 0;
    // Voiding goes straight through requestJSONEncoded rather than a trip helper. The form number
    // is sent as fromno, and each callback records which way the call ended.
    app::requestJSONEncoded(QStringLiteral("/notesccd/notessetzuofei"), app::HTTPMethod::post,
                            {{"server", "notes01/示例"}, {"db", "oa/chuchai.nsf"}, {"fromno", number.toStdString()}},
                            [&](const app::AppResponse&) { voided = 1; }, [&](qint64, const QString&) { voided = -1; });
    // Polls until either callback has set voided, up to the shared ceiling.
    ASSERT_TRUE(QTest::qWaitFor([&] { return voided != 0; }, probes::kWaitCeilingMs));
    EXPECT_EQ(voided, 1);
    TripOutcome<std::vector<app::ChuchaiData>> after;
    app::fetchChuchaiList(QStringLiteral("3"), after.success(), after.failure());
    ASSERT_TRUE(after.wait());
    ASSERT_TRUE(after.value);
    // The returned list must shrink by exactly one, the voided trip.
    EXPECT_EQ(after.value->size() + 1, returned.value->size());
}

// Fills the trip form on the demo server and checks what the filed trip shows in the pending list.
TEST_F(ChuchaiFormTest, OnTheStandInATripIsFiledWithItsDaysAndAgent)
{
    support::DemoServerProcess demo(OA_DEMO_SERVER);
    ASSERT_TRUE(demo.ready());
    app::setBaseURL(demo.base());
    openForm();
    // The supervisor loaded when the form opened is the last name of the flow chosen below.
    EXPECT_EQ(form->zhuguan(), QStringLiteral("Bob"));
    type(form->reasontextviewRow(), QStringLiteral("客户拜访"));
    type(form->addresstextviewRow(), QStringLiteral("上海"));
    // The afternoon start takes half a day off three dates, which gives the 2.5 expected below.
    pick(true, QStringLiteral("2026/12/15"), QStringLiteral("13:30"));
    pick(false, QStringLiteral("2026/12/17"), QStringLiteral("17:30"));
    form->calculateDays();
    // The days arrive asynchronously, so this waits until the field is filled before reading it.
    ASSERT_TRUE(probes::waitUntil([&] { return !form->daysText().isEmpty(); }, probes::kWaitCeilingMs));
    EXPECT_EQ(form->daysText(), QStringLiteral("2.5"));
    form->selectChangyongagent({QStringLiteral("李四"), QStringLiteral("示例集团总部")});
    form->selectChangyong({QStringLiteral("王五"), QStringLiteral("Bob")});
    form->saveAndSend();
    // Confirms the send prompt; the success alert follows only after this tap.
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    ASSERT_TRUE(waitForAlert(QStringLiteral("出差单开立成功")));
    // The form number is whatever follows the fixed prefix in the success alert's message.
    const QString number = probes::alertMessage().mid(QStringLiteral("单号为：").size());
    // No toast naming the agent means the agent choice passed the form's checks.
    EXPECT_FALSE(ui::Toast::lastMessage().contains(QStringLiteral("代理人")));

    TripOutcome<std::vector<app::ChuchaiData>> pending;
    app::fetchChuchaiList(QStringLiteral("1"), pending.success(), pending.failure());
    ASSERT_TRUE(pending.wait());
    ASSERT_TRUE(pending.value && !pending.value->empty());
    const app::ChuchaiData& filed = pending.value->front();
    EXPECT_EQ(filed.frmno, number);
    EXPECT_EQ(filed.days, QStringLiteral("2.5"));
    EXPECT_EQ(filed.agentman, QStringLiteral("李四"));
    // The next signer is the first name of the chosen flow, not the supervisor at its end.
    EXPECT_EQ(filed.nextsigner, QStringLiteral("王五"));
}

} // namespace
