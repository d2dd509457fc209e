/*
 * Drives the leave pager end to end: the in-sign-off list first loads empty, the pager's right
 * button opens the outing form, the filled form is sent, and back on the pager the list reloads
 * with the new record, whose row opens the same form in detail mode. The two server handlers share
 * the local pending array. The create handler appends a record built from the request body, and
 * the list handler hands that array back only for key 1. So the list can only show a row after the
 * send has run.
 */
#include "leave_form_fixture.h"

#include "app/account/AccountScreens.h"
#include "app/formmakers/LabelRow.h"
#include "app/qingjiadan/QingjiaFormScreens.h"
#include "app/qingjiadan/QingjiaLists.h"
#include "app/qingjiadan/QingjiaSendViewController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "support/WaitProbes.h"

namespace {

// The pager's "填单" opens this form by name; a sent form shows in "签核中" when the user is back,
// and its row opens the same form read-only. The stand-in server keeps the created forms.
TEST_F(LeaveFormTest, FilledFormShowsInTheInSignOffListAndOpensAsDetail)
{
    // Both screen groups are registered before the pager is built, because the alert action and
    // the list row look the form up by name.
    app::registerAccountScreens();
    app::registerQingjiaFormScreens();
    Json pending = Json::array();
    server.handle(path("/notes2/checkQJForApplyMan"), [&](const support::RecordedRequest& request) {
        // Only key "1" receives the pending records; any other key gets an empty array, so other
        // tabs stay empty whatever was sent.
        const bool inSignOff = request.form().value(QStringLiteral("key")) == QLatin1String("1");
        const Json reply = {{"code", 1}, {"checkitems", inSignOff ? pending : Json::array()}};
        return support::TestReply{200, QByteArray::fromStdString(reply.dump()), {}};
    });
    server.handle(path("/notes2/notescreateQJ"), [&](const support::RecordedRequest& request) {
        const Json p = request.json();
        // The record maps the request's keys onto the list's field names. frm "1" becomes frmMain
        // and any other value becomes frmOut, so the outing sent here comes back as frmOut and
        // opens as 公出单.
        pending.push_back({{"frmno", "QJ0001"}, {"frmstate", "签核中"}, {"form", p["frm"] == "1" ? "frmMain" : "frmOut"},
                           {"agentman", p["agentMan"]}, {"daysdescription", p["daysDescription"]},
                           {"cancelabsence", p["CancelAbsence"]}, {"type", p["type"]}, {"fdate", p["fDate"]},
                           {"ftime", p["fTime"]}, {"tdate", p["tDate"]}, {"ttime", p["tTime"]},
                           {"hours", p["hours"]}, {"totalresthours", p["TotalRestHours"]}});
        // The fixed number QJ0001 is what the success alert and the detail title are checked
        // against below.
        const Json reply = {{"code", 1}, {"frmname", "公出单"}, {"frmno", "QJ0001"}};
        return support::TestReply{200, QByteArray::fromStdString(reply.dump()), {}};
    });

    auto* pager = new app::QingjiaSendViewController;
    nav = new ui::NavigationController(pager);
    window->setRootViewController(nav);
    probes::flushEvents();
    ASSERT_FALSE(pager->viewControllers().empty());
    auto* inSignOff = dynamic_cast<app::QingjiaListViewController*>(pager->viewControllers().front());
    ASSERT_TRUE(inSignOff);
    // The empty-list check below must wait for the first refresh to end, or it would race the
    // initial load.
    ASSERT_TRUE(probes::waitUntil([&] { return !inSignOff->tableView()->refreshControl()->isRefreshing(); }, probes::kWaitCeilingMs));
    EXPECT_EQ(inSignOff->tableView()->numberOfRows(0), 0);

    probe::tap(pager->rightBarButton());
    ASSERT_TRUE(probes::waitUntil([] { return probes::presentedAlert() != nullptr; }));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("公出单")));
    probes::flushEvents();
    form = dynamic_cast<Form*>(nav->topViewController());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->formType(), app::FormType::create);
    EXPECT_EQ(form->title(), QStringLiteral("填写公出单"));
    // The form's start-up supervisor load has to answer before any filling, so later steps do not
    // race it.
    ASSERT_TRUE(probes::waitUntil([&] { return !form->zhuguan().isEmpty(); }, probes::kWaitCeilingMs));

    form->selectChangyongagent({QStringLiteral("李四"), QStringLiteral("分公司")});
    fillLine(0, 1, QString());
    calculate({QStringLiteral("8")}, QStringLiteral("8"));
    form->reasonPicked(QStringLiteral("家事"));
    form->selectChangyong({QStringLiteral("王主管")});
    probe::tap(form->sendRow()->button(0));
    // Sending first asks for confirmation; only "确定" fires the create request.
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    ASSERT_TRUE(waitForAlert(QStringLiteral("公出单开立成功")));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("单号为：QJ0001"));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    // Closing the success alert pops back to the pager, which reloads the list; the row count is
    // then awaited with the long ceiling.
    ASSERT_TRUE(probes::waitUntil([&] { return nav->topViewController() == pager; }));
    ASSERT_TRUE(probes::waitUntil([&] { return inSignOff->tableView()->numberOfRows(0) == 1; }, probes::kWaitCeilingMs));

    // didSelect is called directly on the list rather than through a tap.
    inSignOff->didSelect(*inSignOff->tableView(), ui::IndexPath{0, 0});
    probes::flushEvents();
    auto* detail = dynamic_cast<Form*>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->formType(), app::FormType::detail);
    EXPECT_EQ(detail->title(), QStringLiteral("QJ0001"));
    EXPECT_EQ(detail->frmnameRow()->subTitle, QStringLiteral("公出单"));
    // The start text joins the day-1 date from fillLine with the 08:00 it picked.
    EXPECT_EQ(detail->lineStartText(0), dateText(1) + QStringLiteral(" 08:00"));
    EXPECT_EQ(detail->lineTypeText(0), QStringLiteral("公出"));
    EXPECT_EQ(detail->agentText(), QStringLiteral("李四"));
    EXPECT_EQ(detail->reasonText(), QStringLiteral("家事"));
    // A detail form hides its send row, so it cannot be sent again.
    EXPECT_FALSE(detail->isRowShown(detail->sendRow()));
}

} // namespace
