/*
 * Defines the list cases that each *_kind.cpp file instantiates with its FormKindTable. Most cases
 * go through the pager: setRows and setReply choose what the server returns for list keys "1" to
 * "4", which the cases open as tabs 0 to 3; showPager and openTab put the lists on screen; and
 * listLoads counts requests for a key, which rise with list loads and void-target reads alike.
 * Other cases skip the pager and build one list with makeList, so they can pick the refresh,
 * failure and void-target policies themselves.
 */
#include "FormListCases.h"

#include "app/formlist/FormListKey.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "support/InputProbes.h"
#include "support/WaitProbes.h"

#include <QTest>

namespace formlist {

// Checks the pager's title, its four tab titles, which tab starts selected, its back title and its
// fill-in button, then taps that button once for each case.
TEST_P(FormListCases, PagerShowsFourTabsAndFillInAsksForTheKind)
{
    showPager();
    EXPECT_EQ(pager->title(), kind().pagerTitle);
    EXPECT_EQ(pager->titles(), (QStringList{QStringLiteral("签核中"), QStringLiteral("已归档"), QStringLiteral("已退回"),
                                             QStringLiteral("我的") + kind().shortName}));
    EXPECT_EQ(pager->selectedTab(), 0);
    EXPECT_EQ(pager->navigationItem().backItemTitle(), QStringLiteral("返回"));
    ASSERT_NE(pager->rightBarButton(), nullptr);
    EXPECT_EQ(pager->rightBarButton()->title(), QStringLiteral("填单"));

    struct Case {
        QString action;                    // empty: no sheet, the form opens at once
        std::optional<QString> formmain;   // absent: nothing opens
    };
    std::vector<Case> cases;
    QStringList actions;
    // Each variant's action title must open the form with that variant's formmain.
    for (const auto& [title, formmain] : kind().variants) {
        cases.push_back({title, formmain});
        actions.append(title);
    }
    // With no variants the single case has an empty action: the tap pushes the form at once and
    // formmain stays unset.
    if (cases.empty()) {
        cases.push_back({QString(), std::nullopt});
    } else {
        // With variants the sheet ends with a cancel action; for two variants the actions are the
        // two titles and "取消", giving three cases.
        actions.append(QStringLiteral("取消"));
        cases.push_back({QStringLiteral("取消"), std::nullopt});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action.toStdString());
        probe::tap(pager->rightBarButton());
        if (!c.action.isEmpty()) {
            ASSERT_TRUE(probes::waitUntil([&] { return probes::alertTitle() == kind().sheetTitle; }));
            EXPECT_EQ(probes::alertActions(), actions);
            ASSERT_TRUE(probes::tapAlertAction(c.action));
        }
        probes::flushEvents();
        auto stack = probes::navigationStack();
        // Only the cancel case has an action without a formmain; it must leave the pager alone on
        // the stack.
        if (!c.action.isEmpty() && !c.formmain) {
            EXPECT_EQ(stack.size(), 1u);
            continue;
        }
        ASSERT_EQ(stack.size(), 2u);
        auto* form = dynamic_cast<RecordingFormBase*>(stack.back());
        ASSERT_TRUE(form);
        EXPECT_EQ(form->formType, app::FormType::create);
        EXPECT_EQ(form->formmain, c.formmain);
        // Popping without animation, before the next tap, lets each case start from the pager
        // alone.
        pager->navigationController()->pop(false);
        probes::flushEvents();
    }
}

// Gives each key its own rows, so a row count shows which list loaded.
TEST_P(FormListCases, ListsLoadByKeyAndAsTheirRefreshSays)
{
    setRows("1", {"F1"});
    setRows("2", {"F2", "F3"});
    setRows("3", {"F4"});
    setRows("4", {"F5"});
    showPager();
    // The first tab's request is awaited before openTab, so the count below covers the pager's own
    // first load.
    ASSERT_TRUE(probes::waitUntil([&] { return listRequests() >= 1; }, probes::kWaitCeilingMs));
    auto* first = openTab(0);
    EXPECT_EQ(first->rowCount(), 1);
    EXPECT_EQ(listLoads("1"), 1);
    EXPECT_EQ(listLoads("2"), 0);   // not before its page is reached

    auto* archived = openTab(1);
    EXPECT_EQ(archived->rowCount(), 2);
    EXPECT_EQ(archived->tableView()->numberOfRows(0), 2);
    // Back and forth once more: a list that loads on every appearance loads on each switch to
    // it, the others once.
    openTab(0);
    openTab(1);
    // A tab that reloads on each appearance has loaded twice by now and any other tab once; for
    // Attendance tab 0 expects 2 and tab 1 expects 1.
    const auto expected = [&](int tab) { return kind().refresh[size_t(tab)] == app::ListRefresh::onEveryAppearance ? 2 : 1; };
    EXPECT_EQ(listLoads("1"), expected(0));
    EXPECT_EQ(listLoads("2"), expected(1));

    // A row opens the form screen in detail mode with that row's record.
    tapRow(archived, 1);
    auto stack = probes::navigationStack();
    ASSERT_EQ(stack.size(), 2u);
    auto* form = dynamic_cast<RecordingFormBase*>(stack.back());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->formType, app::FormType::detail);
    ASSERT_TRUE(form->hasDetail);
    EXPECT_EQ(form->detailFormNumber, QStringLiteral("F3"));
}

TEST_P(FormListCases, AFailedLoadDoesWhatTheKindsFailurePolicySays)
{
    // clearsRowsAndToasts makes both flags true and keepsRowsSilently makes both false; any other
    // policy toasts but keeps the rows.
    const bool clears = kind().failure == app::ListFailure::clearsRowsAndToasts;
    const bool toasts = kind().failure != app::ListFailure::keepsRowsSilently;
    // One good row and one whose "frmno" is a number, so decoding the whole reply fails.
    setReply("2", {{"code", 1}, {"checkitems", Json::array({kind().row("F1"), {{"frmno", 5}}})}});
    showPager();
    auto* archived = openTab(1);
    EXPECT_EQ(archived->tableView()->numberOfRows(0), 0);   // a mistyped row fails the whole list
    EXPECT_EQ(archived->rowCount(), 0);
    EXPECT_EQ(probes::lastToast(), toasts ? QStringLiteral("数据错误!!!") : QString());

    // The toast record is cleared so the next check sees only the toast of the network failure.
    ui::Toast::clearRecord();
    setRows("2", {"F1", "F2"});
    pull(archived);
    ASSERT_EQ(archived->rowCount(), 2);
    // Once the server hangs up on the list path, the pull below fails at the network, not through
    // a reply code.
    server.hangUp(listPath());
    pull(archived);
    // A clearing kind empties its table; any other keeps the two rows it had.
    EXPECT_EQ(archived->tableView()->numberOfRows(0), clears ? 0 : 2);
    EXPECT_EQ(probes::lastToast(), toasts ? QStringLiteral("网络错误!") : QString());
    EXPECT_EQ(probes::alertTitle(), QString());
}

// A code 9 reply must bring the remote-login alert and sign the user out, and must not repeat it
// later.
TEST_P(FormListCases, CodeNineBringsOneAlertPerFailure)
{
    setReply("2", {{"code", 9}, {"msg", "elsewhere"}});
    showPager();
    auto* archived = openTab(1);
    ASSERT_TRUE(probes::waitUntil([] { return probes::alertTitle() == QStringLiteral("异地登录提醒"); }));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("账号在其他设备登录，请重新登录！"));
    EXPECT_EQ(probes::alertActions(), QStringList{QStringLiteral("确认")});
    EXPECT_EQ(app::User::shared().islogin(), QStringLiteral("false"));
    probes::presentedAlert()->dismiss(false);
    probes::flushEvents();

    // A later successful load shows no alert again.
    setRows("2", {"F1"});
    // Starting the refresh control reloads the list, so this load succeeds with the new rows.
    archived->refreshControl()->beginRefreshing();
    ASSERT_TRUE(probes::waitUntil([&] { return archived->rowCount() == 1; }, probes::kWaitCeilingMs));
    probes::flushEvents();
    EXPECT_EQ(probes::alertTitle(), QString());

    // "确认" returns to sign-in.
    setReply("2", {{"code", 9}, {"msg", "elsewhere"}});
    archived->refreshControl()->beginRefreshing();
    ASSERT_TRUE(probes::waitUntil([] { return probes::alertTitle() == QStringLiteral("异地登录提醒"); }));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确认")));
    ASSERT_TRUE(probes::waitUntil([&] { return window->rootViewController()->metaObject()->className()
                                                == QByteArray("app::LoginViewController"); }));
}

// The confirm alert names F-B, the form in row 1 when the button was tapped.
TEST_P(FormListCases, VoidActsOnTheFormConfirmedEvenAfterAReload)
{
    setRows("3", {"F-A", "F-B"}, "first.nsf");
    server.replyJson(path("/notesccd/notessetzuofei"), {{"code", 1}, {"msg", "ok"}});
    showPager();
    auto* returned = openTab(2);
    ASSERT_TRUE(probes::waitUntil([&] { return !returned->alldata().empty(); }, probes::kWaitCeilingMs));

    probe::tap(voidButton(returned, 1));
    ASSERT_TRUE(probes::waitUntil([] { return probes::alertTitle() == QStringLiteral("确定作废此单吗？单号F-B"); }));
    EXPECT_EQ(probes::alertActions(), (QStringList{QStringLiteral("取消"), QStringLiteral("确定")}));

    // The list reloads under the open confirmation: row 1 and the void target are others now.
    setRows("3", {"F-B", "F-C"}, "second.nsf");
    returned->loadList();
    ASSERT_TRUE(probes::waitUntil(
        [&] { return returned->alldata().front().db == QStringLiteral("second.nsf"); }, probes::kWaitCeilingMs));
    EXPECT_EQ(returned->rowFormNumber(1), QStringLiteral("F-C"));

    // The void request must still carry F-B and first.nsf, the target taken when the button was
    // tapped, not row 1 after the reload.
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    ASSERT_TRUE(waitForRequest("/notesccd/notessetzuofei", 1));
    const Json body = server.lastRequest().json();
    EXPECT_EQ(body.value("fromno", ""), "F-B");
    EXPECT_EQ(body.value("db", ""), "first.nsf");
    EXPECT_EQ(body.value("server", ""), "s1");
    ASSERT_TRUE(probes::waitUntil([] { return probes::alertTitle() == QStringLiteral("提示"); }));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("F-B 作废成功！"));

    // Dismissing the success alert must reload: the list and then its target, so the count rises
    // by at least two.
    const int before = listLoads("3");
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    ASSERT_TRUE(probes::waitUntil([&] { return listLoads("3") >= before + 2; }, probes::kWaitCeilingMs));
}

TEST_P(FormListCases, VoidWithoutTargetOrWithAFailureSaysSo)
{
    // Rows without a readable target: the target read fails to decode ("db" a number).
    setReply("3", {{"code", 1}, {"checkitems", Json::array({kind().row("F-A")})}, {"db", 5}});
    showPager();
    auto* returned = openTab(2);
    // Waits for the list load and the target read after it.
    ASSERT_TRUE(probes::waitUntil([&] { return listLoads("3") >= 2; }, probes::kWaitCeilingMs));
    probes::flushEvents();
    ASSERT_TRUE(returned->alldata().empty());
    probe::tap(voidButton(returned, 0));
    ASSERT_TRUE(probes::waitUntil([] { return !probes::alertTitle().isEmpty(); }));
    // Confirming with no target must toast, send no void request, read the target again and leave
    // no HUD.
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    probes::flushEvents();
    EXPECT_EQ(probes::lastToast(), QStringLiteral("数据错误!!!"));
    EXPECT_EQ(countTo("/notesccd/notessetzuofei"), 0);
    EXPECT_TRUE(probes::waitUntil([&] { return listLoads("3") >= 3; }, probes::kWaitCeilingMs));   // the target is read again
    EXPECT_FALSE(probes::hudShown(returned->view()));

    // Each void reply and what it must bring: code 0 toasts its message, code 9 brings the
    // remote-login alert.
    struct Case {
        Json reply;
        QString toast;   // empty: the remote-login alert
    };
    const Case cases[] = {{{{"code", 0}, {"msg", "已签核，不能作废"}}, QStringLiteral("已签核，不能作废")},
                          {{{"code", 9}, {"msg", "x"}}, QString()}};
    // Good rows are set again so the target reads, and the void request is sent this time.
    setRows("3", {"F-A"});
    returned->loadList();
    ASSERT_TRUE(probes::waitUntil([&] { return !returned->alldata().empty(); }, probes::kWaitCeilingMs));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        ui::Toast::clearRecord();
        server.replyJson(path("/notesccd/notessetzuofei"), c.reply);
        probe::tap(voidButton(returned, 0));
        ASSERT_TRUE(probes::waitUntil([] { return !probes::alertTitle().isEmpty(); }));
        ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
        if (c.toast.isEmpty()) {
            ASSERT_TRUE(probes::waitUntil([] { return probes::alertTitle() == QStringLiteral("异地登录提醒"); }));
            EXPECT_EQ(probes::alertMessage(), QStringLiteral("账号在其他设备登陆，请重新登录！"));
        } else {
            ASSERT_TRUE(probes::waitUntil([&] { return probes::lastToast() == c.toast; }, probes::kWaitCeilingMs));
        }
        // Whatever the outcome, the HUD shown for the request must be gone.
        EXPECT_FALSE(probes::hudShown(returned->view()));
    }
}

// The first tab's code 9 reply is held back 300 ms, so the pager is gone before it arrives.
TEST_P(FormListCases, AReplyForAClosedPagerChangesNothingOnScreen)
{
    setReply("1", {{"code", 9}, {"msg", "x"}});
    server.setDelay(listPath(), 300);
    showPager();
    ASSERT_TRUE(probes::waitUntil([&] { return listRequests() >= 1; }, probes::kWaitCeilingMs));
    auto* other = new ui::ViewController;
    // Replacing the root drops the pager and its lists while the reply is still on its way.
    window->setRootViewController(other);   // the pager and its lists go
    probes::flushEvents();
    ASSERT_TRUE(probes::waitForReplies());
    // The late reply must show no alert and leave the new root in place.
    EXPECT_EQ(probes::alertTitle(), QString());
    EXPECT_EQ(window->rootViewController(), other);
}

TEST_P(FormListCases, AListThatClearsOnFailureEmptiesItsTableAndSaysWhy)
{
    setRows("2", {"F1", "F2"});
    // Built on its own, so the policy is clearsRowsAndToasts whatever the kind's own failure
    // policy is.
    auto* shown = kind().makeList(app::FormListKey::archived, app::ListRefresh::onEveryAppearance,
                                  app::ListFailure::clearsRowsAndToasts, app::VoidTargetRead::afterEveryLoad);
    window->setRootViewController(new ui::NavigationController(shown));
    ASSERT_TRUE(probes::waitUntil([&] { return shown->tableView()->numberOfRows(0) == 2; }, probes::kWaitCeilingMs));

    // A code 0 reply must toast its message, empty the table and end the refresh.
    setReply("2", {{"code", 0}, {"msg", "暂无权限"}});
    shown->refreshControl()->beginRefreshing();
    ASSERT_TRUE(probes::waitUntil([] { return probes::lastToast() == QStringLiteral("暂无权限"); }, probes::kWaitCeilingMs));
    EXPECT_EQ(shown->tableView()->numberOfRows(0), 0);
    EXPECT_FALSE(shown->refreshControl()->isRefreshing());
}

TEST_P(FormListCases, TheVoidTargetIsReadAfterEveryLoadOrAfterASuccessfulOneOnly)
{
    // Each round clears the request record and builds a fresh returned list, so the counts start
    // from zero.
    for (const auto read : {app::VoidTargetRead::afterEveryLoad, app::VoidTargetRead::afterSuccessfulLoad}) {
        SCOPED_TRACE(int(read));
        server.clearRequests();
        setRows("3", {"F-A"});
        auto* shown = kind().makeList(app::FormListKey::returned, app::ListRefresh::onceWhenLoaded,
                                      kind().failure, read);
        window->setRootViewController(new ui::NavigationController(shown));
        // A successful load reads the target after it: two requests.
        ASSERT_TRUE(probes::waitUntil([&] { return listLoads("3") >= 2; }, probes::kWaitCeilingMs));   // the list, then the target
        probes::flushEvents();

        setReply("3", {{"code", 0}, {"msg", "维护中"}});
        pull(shown);
        ASSERT_TRUE(probes::waitForReplies());   // the load, and the target read after it
        // The failing load adds one request; afterEveryLoad adds a target read as well, giving 4
        // against 3.
        EXPECT_EQ(listLoads("3"), read == app::VoidTargetRead::afterEveryLoad ? 4 : 3);
    }
}

} // namespace formlist
