/*
 * Exercises the pallet list screen against the recorded test server: each test scripts the replies
 * for the list path, opens the screen, then checks the requests counted, the rows and cells shown,
 * and the toasts and alerts raised. open() returns only after the first list request is counted
 * and the refresh control has stopped, so every check after it sees a settled list.
 * leaveAndComeBack() pushes the form and pops it again, which makes the list appear anew and run
 * its reload rule. record() builds one list item and adds its number only when one is given.
 */
#include "PalletFixture.h"

#include "app/core/GlobalConstants.h"
#include "app/zhanbanguanli/ZhanbanCell.h"
#include "app/zhanbanguanli/ZhanbanSendViewController.h"
#include "app/zhanbanguanli/ZhanbanShenqingViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Storyboard.h"
#include "support/InputProbes.h"
#include "support/WaitProbes.h"

#include <QTest>

using app::Json;
using List = app::ZhanbanSendViewController;
using Form = app::ZhanbanShenqingViewController;

namespace {

class PalletList : public PalletTest {
protected:
    static QString listPath() { return path("/notesPallet/checkPalletMForDutyMan"); }
    // A running total of list requests: the tests expect 1 after open(), then one more for each
    // load the screen starts.
    int loads() const { return countTo("/notesPallet/checkPalletMForDutyMan"); }
    bool waitForLoads(int n) { return waitForRequest("/notesPallet/checkPalletMForDutyMan", n); }
    bool settled(List* list)
    {
        // Bounded by kWaitCeilingMs; a timeout returns false, so the caller's EXPECT reports a
        // list that never stopped refreshing.
        return probes::waitUntil([list] { return !list->refreshControl()->isRefreshing(); }, probes::kWaitCeilingMs);
    }
    // The workbench's way in: by identifier from the main storyboard, pushed.
    List* open()
    {
        auto* list = app::mainStoryboard().instantiate<List>(QStringLiteral("ZhanbanSendViewController"));
        // EXPECT rather than ASSERT, because gtest's fatal assertions only compile in functions
        // returning void.
        EXPECT_NE(list, nullptr);
        list->setHidesBottomBarWhenPushed(true);
        push(list);
        // Waiting for the request first keeps settled() from passing before the load has even
        // started.
        EXPECT_TRUE(waitForLoads(1));
        EXPECT_TRUE(settled(list));
        return list;
    }
    // Goes to a form and back, so the list appears again.
    void leaveAndComeBack(List* list)
    {
        // A fatal ASSERT in this helper returns only from the helper, so callers go on after it
        // fails.
        list->rightBarButtonClick();
        probes::flushEvents();
        ASSERT_NE(probes::topScreenAs<Form>(), nullptr);
        // Popped without animation, so after one event flush the list is the top screen again.
        ui::NavigationController::popSelf(probes::topScreen(), false);
        probes::flushEvents();
        ASSERT_EQ(probes::topScreen(), list);
    }
    static Json record(const char* frmno)
    {
        Json r = {{"customername", "华东物流"}, {"customerusageqty", "12"}, {"qualifiedqty", "10"},
                  {"damagedqty", "2"}, {"inspectdate", "2026/12/01"}, {"vehiclenumber", "沪A12345"}};
        // A null number leaves the key out entirely; record(nullptr) is the unnumbered record of
        // the cell test.
        if (frmno)
            r["frmno"] = frmno;
        return r;
    }
};

TEST_F(PalletList, LoadsOnceAtFirstAndAgainOnAppearanceOnlyWhileEmpty)
{
    server.replyJson(listPath(), {{"code", 1}, {"checkitems", Json::array()}});
    // The delay keeps the first request in flight while the view loads and first appears; the
    // count of 1 below shows those two steps do not each send a request.
    server.setDelay(listPath(), 200);
    List* list = open();
    ASSERT_TRUE(probes::waitForReplies());
    EXPECT_EQ(loads(), 1); // view loaded and first appearance: one request
    EXPECT_EQ(list->title(), QStringLiteral("栈板管理"));
    // A successful empty reply leaves data present but empty, unlike a failed first load, which
    // leaves it absent.
    ASSERT_TRUE(list->data().has_value());
    EXPECT_TRUE(list->data()->empty());

    // Empty: every return loads again.
    server.setDelay(listPath(), 0);
    // The reply is replaced before returning, so the reload triggered by the empty list brings two
    // rows.
    server.replyJson(listPath(), {{"code", 1}, {"checkitems", {record("ZB1"), record("ZB2")}}});
    leaveAndComeBack(list);
    ASSERT_TRUE(waitForLoads(2));
    ASSERT_TRUE(settled(list));
    EXPECT_EQ(list->tableView()->numberOfRows(0), 2);

    // Rows shown: coming back changes nothing until the list is pulled.
    leaveAndComeBack(list);
    // Gives any load started by the appearance time to reach the server; the count must stay at 2.
    QTest::qWait(200);
    EXPECT_EQ(loads(), 2);

    // A failed load after a good one empties the list and says why.
    server.replyJson(listPath(), {{"code", 0}, {"msg", "系统维护中"}});
    // The third load, started by pulling; a code 0 reply shows its msg as a toast, clears the rows
    // and stops the refresh.
    list->refreshControl()->beginRefreshing();
    ASSERT_TRUE(waitForToast(QStringLiteral("系统维护中")));
    EXPECT_EQ(list->tableView()->numberOfRows(0), 0);
    EXPECT_FALSE(list->refreshControl()->isRefreshing());
    leaveAndComeBack(list);
    // The list is empty again, so this return loads: open, first return, pull and now this one
    // make 4.
    EXPECT_TRUE(waitForLoads(4));
}

TEST_F(PalletList, FailuresToastExceptCodeNine)
{
    struct Case {
        std::function<void()> script;
        QString toast;
    };
    // A non-JSON body and a dropped connection share one toast; JSON with no code gets another; a
    // record whose number is an integer fails decoding and gets a third.
    const Case cases[] = {
        {[this] { server.reply(listPath(), "<html>oops</html>"); }, QStringLiteral("网络错误!")},
        {[this] { server.hangUp(listPath()); }, QStringLiteral("网络错误!")},
        {[this] { server.replyJson(listPath(), {{"msg", "no code"}}); }, QStringLiteral("返回数据错误")},
        {[this] { server.replyJson(listPath(), {{"code", 1}, {"checkitems", {{{"frmno", 5}}}}}); },
         QStringLiteral("数据错误!!!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toast.toStdString());
        // Clears the previous case's scripted reply; clearRecord below makes waitForToast see only
        // this case's toast.
        server.reset();
        c.script();
        ui::Toast::clearRecord();
        List* list = open();
        ASSERT_TRUE(waitForToast(c.toast));
        EXPECT_FALSE(list->data().has_value()); // never loaded: stays absent
        EXPECT_EQ(probes::presentedAlert(), nullptr);
    }
    server.reset();
    // Code 9 is handled apart from the other failures: an alert with a single action, and the
    // shared user is marked logged out.
    server.replyJson(listPath(), {{"code", 9}, {"msg", "x"}});
    open();
    ASSERT_TRUE(waitForAlert(QStringLiteral("异地登录提醒")));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("账号在其他设备登录，请重新登录！"));
    EXPECT_EQ(probes::alertActions(), QStringList{QStringLiteral("确认")});
    EXPECT_EQ(app::User::shared().islogin(), QStringLiteral("false"));
}

TEST_F(PalletList, CellsShowValuesOnlyForNumberedRecords)
{
    Json partial = record("ZB2");
    partial.erase("customerusageqty");
    // Three rows: numbered and complete, unnumbered, and numbered but missing customerusageqty.
    server.replyJson(listPath(), {{"code", 1}, {"checkitems", {record("ZB1"), record(nullptr), partial}}});
    List* list = open();
    ASSERT_EQ(list->tableView()->numberOfRows(0), 3);
    // Lays the rows out so cellForRow returns cells whose geometry is final.
    list->tableView()->layoutIfNeeded();
    const auto cellAt = [&](int row) {
        return dynamic_cast<app::ZhanbanCell*>(list->tableView()->cellForRow({0, row}));
    };
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(list->tableView()->rectForRow({0, row}).height(), 120);

    app::ZhanbanCell* full = cellAt(0);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->formnoValueLabel->text(), QStringLiteral("ZB1"));
    // statesLabel carries customerusageqty (12) and usageValueLabel carries qualifiedqty (10), as
    // the distinct test values show.
    EXPECT_EQ(full->statesLabel->text(), QStringLiteral("12"));
    EXPECT_EQ(full->usageValueLabel->text(), QStringLiteral("10"));
    EXPECT_EQ(full->damagedValueLabel->text(), QStringLiteral("2"));
    EXPECT_EQ(full->customerNameValueLabel->text(), QStringLiteral("华东物流"));
    // A two-digit count does not run under its caption.
    EXPECT_LE(full->usageTitleLabel->geometry().right(), full->statesLabel->geometry().left());
    EXPECT_LE(full->usageLabel->geometry().right(), full->usageValueLabel->geometry().left());

    app::ZhanbanCell* unnumbered = cellAt(1);
    ASSERT_NE(unnumbered, nullptr);
    // Every value label stays empty for an unnumbered record, even though its other fields are
    // present.
    for (ui::Label* value : {unnumbered->formnoValueLabel, unnumbered->statesLabel, unnumbered->entryDateValueLabel,
                             unnumbered->plateNumberValueLabel, unnumbered->customerNameValueLabel,
                             unnumbered->usageValueLabel, unnumbered->damagedValueLabel})
        EXPECT_EQ(value->text(), QString());
    // Captions are still set on an unnumbered row.
    EXPECT_EQ(unnumbered->formnoLabel->text(), QStringLiteral("单号:"));
    EXPECT_EQ(unnumbered->damagedLabel->text(), QStringLiteral("破损数量:"));

    app::ZhanbanCell* noCount = cellAt(2);
    ASSERT_NE(noCount, nullptr);
    EXPECT_EQ(noCount->formnoValueLabel->text(), QStringLiteral("ZB2"));
    EXPECT_EQ(noCount->usageTitleLabel->text(), QStringLiteral("使用数量:"));
    // A missing count empties only its value label; its caption keeps its text.
    EXPECT_EQ(noCount->statesLabel->text(), QString());
}

TEST_F(PalletList, RowsOpenTheirRecordAndFillOpensAnEmptyForm)
{
    server.replyJson(listPath(), {{"code", 1}, {"checkitems", {record("ZB1"), record("ZB2")}}});
    // Also answers the getfromName path, so any request the form sends there gets a reply.
    server.replyJson(path("/common/getfromName"), {{"code", 1}, {"companyname", "示例"}});
    List* list = open();
    // Row 1 holds ZB2, so the detail form opened for it is titled with that number.
    list->didSelect(*list->tableView(), {0, 1});
    probes::flushEvents();
    auto* detail = probes::topScreenAs<Form>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->formType(), Form::FormType::detail);
    EXPECT_EQ(detail->title(), QStringLiteral("ZB2"));
    ui::NavigationController::popSelf(detail, false);
    probes::flushEvents();

    // The right bar button opens the same form type in create mode, with its back item titled.
    probe::tap(list->rightBarButton());
    probes::flushEvents();
    auto* create = probes::topScreenAs<Form>();
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->formType(), Form::FormType::create);
    EXPECT_EQ(create->navigationItem().backItemTitle(), QStringLiteral("返回"));
}

} // namespace
