#include "QingjiaFixture.h"

#include "app/account/AccountScreens.h"
#include "app/core/GlobalConstants.h"
#include "app/formlist/FormType.h"
#include "app/qingjiadan/QingjiaCells.h"
#include "app/qingjiadan/QingjiaLists.h"
#include "app/qingjiadan/QingjiaSendViewController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "support/InputProbes.h"
#include "tableview/Finger.h"

#include <QPointer>
#include <QVariant>

#include <map>

namespace {

using app::QingjiaData;
using Json = nlohmann::json;

Json row(const char* number, const char* agent = "李四")
{
    return {{"frmno", number}, {"agentman", agent}, {"frmstate", "已退回"}, {"daysdescription", "看病"},
            {"fdate", "2026/12/01"}, {"ftime", "08:00"}, {"tdate", "2026/12/01"}, {"ttime", "12:00"}};
}

// A stand-in form screen that records what its opener handed it.
class RecordingForm : public ui::ViewController,
                      public app::FormScreen,
                      public app::FormDetailScreen<QingjiaData> {
public:
    void setFormType(app::FormType type) override { formType = type; }
    void setFormmain(const QString& kind) override { formmain = kind; }
    void setDetailRecord(const QingjiaData& record) override { detail = record; }
    std::optional<app::FormType> formType;
    QString formmain;
    std::optional<QingjiaData> detail;
};

// The leave pager in a navigation stack, over a stand-in server whose four lists the test
// sets; the form screen is a stand-in that records what it was handed.
class QingjiaListsTest : public QingjiaTest {
protected:
    void SetUp() override
    {
        QingjiaTest::SetUp();
        app::registerAccountScreens();
        app::mainStoryboard().registerScreen(QStringLiteral("QingjiaShenqingViewController"),
                                             [] { return new RecordingForm; });
        server.handle(path("/notes2/checkQJForApplyMan"), [this](const support::RecordedRequest& request) {
            const QString key = request.form().value(QStringLiteral("key"));
            Json reply = replies.count(key) ? replies[key] : Json{{"code", 1}, {"checkitems", Json::array()}};
            return support::TestReply{200, QByteArray::fromStdString(reply.dump()), {}};
        });
    }

    void setRows(const char* key, const std::vector<Json>& rows, const char* db = "qj.nsf")
    {
        replies[QString::fromLatin1(key)] = {{"code", 1}, {"checkitems", Json(rows)}, {"db", db}, {"server", "s1"}};
    }
    void setReply(const char* key, Json reply) { replies[QString::fromLatin1(key)] = std::move(reply); }
    int listLoads(const char* key) const
    {
        int n = 0;
        for (const auto& r : server.requestsTo(path("/notes2/checkQJForApplyMan")))
            n += r.form().value(QStringLiteral("key")) == QLatin1String(key);
        return n;
    }

    app::QingjiaSendViewController* showPager()
    {
        pager = new app::QingjiaSendViewController;
        window->setRootViewController(new ui::NavigationController(pager));
        probes::flushEvents();
        return pager;
    }
    app::QingjiaListViewController* list(int tab)
    {
        return dynamic_cast<app::QingjiaListViewController*>(pager->viewControllers().at(size_t(tab)));
    }
    // Shows a tab and waits until its list has no load running.
    app::QingjiaListViewController* openTab(int tab)
    {
        pager->selectTab(tab);
        auto* shown = list(tab);
        EXPECT_TRUE(probes::waitUntil([&] { return !shown->tableView()->refreshControl()->isRefreshing(); }, 5000));
        probes::flushEvents();
        return shown;
    }
    void tapRow(app::QingjiaListViewController* shown, int rowIndex)
    {
        QWidget* cell = shown->tableView()->cellForRow({0, rowIndex});
        ASSERT_NE(cell, nullptr);
        Finger(window.get()).tap(cell->mapTo(window.get(), QPoint(40, 10)));
        probes::flushEvents();
    }
    static ui::Button* voidButton(app::QingjiaListViewController* shown, int rowIndex)
    {
        auto* cell = dynamic_cast<app::FormListCell*>(shown->tableView()->cellForRow({0, rowIndex}));
        return cell ? cell->bohuibutton() : nullptr;
    }

    std::map<QString, Json> replies;
    app::QingjiaSendViewController* pager = nullptr;
};

TEST_F(QingjiaListsTest, PagerShowsFourTabsAndFillInAsksForTheKind)
{
    showPager();
    EXPECT_EQ(pager->title(), QStringLiteral("请假单"));
    EXPECT_EQ(pager->titles(), (QStringList{QStringLiteral("签核中"), QStringLiteral("已归档"),
                                             QStringLiteral("已退回"), QStringLiteral("我的请假")}));
    EXPECT_EQ(pager->selectedTab(), 0);
    EXPECT_EQ(pager->navigationItem().backItemTitle(), QStringLiteral("返回"));

    struct Case {
        QString action;
        QString formmain;   // empty: nothing opens
    };
    const Case cases[] = {{QStringLiteral("请假单"), QStringLiteral("0")},
                          {QStringLiteral("公出单"), QStringLiteral("1")},
                          {QStringLiteral("取消"), QString()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action.toStdString());
        probe::tap(pager->rightBarButton());
        ASSERT_TRUE(probes::waitUntil([] { return probes::alertTitle() == QStringLiteral("请选择填写表单"); }));
        EXPECT_EQ(probes::alertActions(),
                  (QStringList{QStringLiteral("请假单"), QStringLiteral("公出单"), QStringLiteral("取消")}));
        ASSERT_TRUE(probes::tapAlertAction(c.action));
        probes::flushEvents();
        auto stack = probes::navigationStack();
        if (c.formmain.isEmpty()) {
            EXPECT_EQ(stack.size(), 1u);
            continue;
        }
        ASSERT_EQ(stack.size(), 2u);
        auto* form = dynamic_cast<RecordingForm*>(stack.back());
        ASSERT_TRUE(form);
        EXPECT_EQ(form->formType, app::FormType::create);
        EXPECT_EQ(form->formmain, c.formmain);
        pager->navigationController()->pop(false);
        probes::flushEvents();
    }
}

TEST_F(QingjiaListsTest, ListsLoadByKeyAndThePendingOneOnEverySwitchToIt)
{
    setRows("1", {row("QJ1")});
    setRows("2", {row("QJ2"), row("QJ3")});
    showPager();
    ASSERT_TRUE(waitForRequest("/notes2/checkQJForApplyMan", 1));
    auto* pending = openTab(0);
    EXPECT_EQ(pending->viewModel().count(), 1);
    EXPECT_EQ(listLoads("1"), 1);
    EXPECT_EQ(listLoads("2"), 0);   // not before its page is reached

    auto* archived = openTab(1);
    EXPECT_EQ(archived->viewModel().count(), 2);
    EXPECT_EQ(archived->tableView()->numberOfRows(0), 2);
    openTab(0);
    openTab(1);
    EXPECT_EQ(listLoads("1"), 2);   // again on the switch back
    EXPECT_EQ(listLoads("2"), 1);   // once

    // A row opens the form screen in detail mode with that row's record.
    tapRow(archived, 1);
    auto stack = probes::navigationStack();
    ASSERT_EQ(stack.size(), 2u);
    auto* form = dynamic_cast<RecordingForm*>(stack.back());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->formType, app::FormType::detail);
    ASSERT_TRUE(form->detail);
    EXPECT_EQ(form->detail->frmno, QStringLiteral("QJ3"));
}

TEST_F(QingjiaListsTest, AFailedLoadKeepsTheRowsAndSaysNothing)
{
    setReply("2", {{"code", 1}, {"checkitems", Json::array({row("QJ1"), {{"frmno", "QJ2"}, {"hours", 8}}})}});
    showPager();
    auto* archived = openTab(1);
    EXPECT_EQ(archived->tableView()->numberOfRows(0), 0);   // a mistyped row fails the whole list
    EXPECT_FALSE(archived->viewModel().rows);
    EXPECT_EQ(probes::lastToast(), QString());

    setRows("2", {row("QJ1"), row("QJ2")});
    archived->tableView()->refreshControl()->beginRefreshing();
    ASSERT_TRUE(probes::waitUntil([&] { return archived->viewModel().count() == 2; }, 5000));
    server.hangUp(path("/notes2/checkQJForApplyMan"));
    archived->tableView()->refreshControl()->beginRefreshing();
    ASSERT_TRUE(probes::waitUntil([&] { return !archived->tableView()->refreshControl()->isRefreshing(); }, 5000));
    EXPECT_EQ(archived->tableView()->numberOfRows(0), 2);
    EXPECT_EQ(probes::lastToast(), QString());
    EXPECT_EQ(probes::alertTitle(), QString());
}

TEST_F(QingjiaListsTest, CodeNineBringsOneAlertPerFailure)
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
    setRows("2", {row("QJ1")});
    archived->tableView()->refreshControl()->beginRefreshing();
    ASSERT_TRUE(probes::waitUntil([&] { return archived->viewModel().count() == 1; }, 5000));
    probes::flushEvents();
    EXPECT_EQ(probes::alertTitle(), QString());

    // "确认" returns to sign-in.
    setReply("2", {{"code", 9}, {"msg", "elsewhere"}});
    archived->tableView()->refreshControl()->beginRefreshing();
    ASSERT_TRUE(probes::waitUntil([] { return probes::alertTitle() == QStringLiteral("异地登录提醒"); }));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确认")));
    ASSERT_TRUE(probes::waitUntil([&] { return window->rootViewController()->metaObject()->className()
                                                == QByteArray("app::LoginViewController"); }));
}

TEST_F(QingjiaListsTest, VoidActsOnTheFormConfirmedEvenAfterAReload)
{
    setRows("3", {row("QJ-A"), row("QJ-B")}, "first.nsf");
    server.replyJson(path("/notesccd/notessetzuofei"), {{"code", 1}, {"msg", "ok"}});
    showPager();
    auto* returned = openTab(2);
    ASSERT_TRUE(probes::waitUntil([&] { return !returned->alldata().empty(); }, 5000));

    probe::tap(voidButton(returned, 1));
    ASSERT_TRUE(probes::waitUntil([] { return probes::alertTitle() == QStringLiteral("确定作废此单吗？单号QJ-B"); }));
    EXPECT_EQ(probes::alertActions(), (QStringList{QStringLiteral("取消"), QStringLiteral("确定")}));

    // The list reloads under the open confirmation: row 1 and the void target are others now.
    setRows("3", {row("QJ-B"), row("QJ-C")}, "second.nsf");
    returned->loadList();
    ASSERT_TRUE(probes::waitUntil(
        [&] { return returned->alldata().front().db == QStringLiteral("second.nsf"); }, 5000));
    EXPECT_EQ(returned->viewModel().at(1)->frmno, QStringLiteral("QJ-C"));

    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    ASSERT_TRUE(waitForRequest("/notesccd/notessetzuofei", 1));
    const Json body = server.lastRequest().json();
    EXPECT_EQ(body.value("fromno", ""), "QJ-B");
    EXPECT_EQ(body.value("db", ""), "first.nsf");
    EXPECT_EQ(body.value("server", ""), "s1");
    ASSERT_TRUE(probes::waitUntil([] { return probes::alertTitle() == QStringLiteral("提示"); }));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("QJ-B 作废成功！"));

    const int before = listLoads("3");
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    ASSERT_TRUE(probes::waitUntil([&] { return listLoads("3") >= before + 2; }, 5000));
}

TEST_F(QingjiaListsTest, VoidWithoutTargetOrWithAFailureSaysSo)
{
    // Rows without a readable target: the target read fails to decode ("db" a number).
    setReply("3", {{"code", 1}, {"checkitems", Json::array({row("QJ-A")})}, {"db", 5}});
    showPager();
    auto* returned = openTab(2);
    ASSERT_TRUE(probes::waitUntil([&] { return listLoads("3") >= 2; }, 5000));
    probes::flushEvents();
    ASSERT_TRUE(returned->alldata().empty());
    probe::tap(voidButton(returned, 0));
    ASSERT_TRUE(probes::waitUntil([] { return !probes::alertTitle().isEmpty(); }));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    probes::flushEvents();
    EXPECT_EQ(probes::lastToast(), QStringLiteral("数据错误!!!"));
    EXPECT_EQ(countTo("/notesccd/notessetzuofei"), 0);
    EXPECT_TRUE(probes::waitUntil([&] { return listLoads("3") >= 3; }, 5000));   // the target is read again
    EXPECT_FALSE(probes::hudShown(returned->view()));

    struct Case {
        Json reply;
        QString toast;   // empty: the remote-login alert
    };
    const Case cases[] = {{{{"code", 0}, {"msg", "已签核，不能作废"}}, QStringLiteral("已签核，不能作废")},
                          {{{"code", 9}, {"msg", "x"}}, QString()}};
    setRows("3", {row("QJ-A")});
    returned->loadList();
    ASSERT_TRUE(probes::waitUntil([&] { return !returned->alldata().empty(); }, 5000));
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
            ASSERT_TRUE(probes::waitUntil([&] { return probes::lastToast() == c.toast; }, 5000));
        }
        EXPECT_FALSE(probes::hudShown(returned->view()));
    }
}

TEST_F(QingjiaListsTest, AReplyForAClosedPagerChangesNothingOnScreen)
{
    setReply("1", {{"code", 9}, {"msg", "x"}});
    server.setDelay(path("/notes2/checkQJForApplyMan"), 300);
    showPager();
    ASSERT_TRUE(waitForRequest("/notes2/checkQJForApplyMan", 1));
    auto* other = new ui::ViewController;
    window->setRootViewController(other);   // the pager and its lists go
    probes::flushEvents();
    QTest::qWait(600);
    probes::flushEvents();
    EXPECT_EQ(probes::alertTitle(), QString());
    EXPECT_EQ(window->rootViewController(), other);
}

// A kind whose lists empty their table and show the message when a load fails (the trips'
// rule), built on the same kit with the leave records.
class ClearingList : public app::QingjiaListViewController {
public:
    ClearingList()
        : app::QingjiaListViewController(setup())
    {
    }
    static app::FormListSetup<QingjiaData> setup()
    {
        return app::formListSetup<app::YihezhunQJCell>(app::qingjiaKind(), app::FormListKey::archived, 92,
                                                      app::ListRefresh::onEveryAppearance,
                                                      app::ListFailure::clearsRowsAndToasts);
    }
};

TEST_F(QingjiaListsTest, AListThatClearsOnFailureEmptiesItsTableAndSaysWhy)
{
    setRows("2", {row("QJ1"), row("QJ2")});
    auto* list = new ClearingList;
    window->setRootViewController(new ui::NavigationController(list));
    ASSERT_TRUE(probes::waitUntil([&] { return list->tableView()->numberOfRows(0) == 2; }, 5000));

    setReply("2", {{"code", 0}, {"msg", "暂无权限"}});
    list->tableView()->refreshControl()->beginRefreshing();
    ASSERT_TRUE(probes::waitUntil([] { return probes::lastToast() == QStringLiteral("暂无权限"); }, 5000));
    EXPECT_EQ(list->tableView()->numberOfRows(0), 0);
    EXPECT_FALSE(list->tableView()->refreshControl()->isRefreshing());
}

TEST(QingjiaCellText, ShowsTheFirstLineAndBlanksWithoutAnAgent)
{
    struct Case {
        const char* what;
        Json record;
        bool nextSigner;
        QStringList expected;   // the lines, then state and number
    };
    const Case cases[] = {
        {"two lines show the first",
         {{"agentman", "李四"}, {"frmstate", "签核中"}, {"frmno", "QJ9"}, {"daysdescription", "事"},
          {"fdate", "2024/05/06,2024/05/07"}, {"ftime", "08:00,13:00"}, {"tdate", "2024/05/06,2024/05/07"},
          {"ttime", "12:00,17:00"}, {"nextsigner", "王五"}},
         true,
         {"代理人:李四", "请假事由: 事", "请假时间: 2024/05/06 08:00 - 2024/05/06 12:00", "下一签办: 王五", "签核中", "QJ9"}},
        {"a leading comma is skipped",
         {{"agentman", "李四"}, {"fdate", ",2024/05/07"}, {"ftime", "08:00"}, {"tdate", "2024/05/07"}, {"ttime", "17:00"}},
         false,
         {"代理人:李四", "请假事由: ", "请假时间: 2024/05/07 08:00 - 2024/05/07 17:00", "", ""}},
        {"no agent blanks everything", {{"frmno", "QJ9"}, {"frmstate", "签核中"}}, true, {"", "", "", "", "", ""}},
        {"missing period values", {{"agentman", ""}, {"fdate", ",,"}}, false,
         {"代理人:", "请假事由: ", "请假时间:   -  ", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto record = app::decodeModel<QingjiaData>(c.record);
        ASSERT_TRUE(record);
        const auto text = app::qingjiaCellText(*record, c.nextSigner);
        EXPECT_EQ(text.lines + QStringList({text.state, text.formNumber}), c.expected);
    }
}

} // namespace
