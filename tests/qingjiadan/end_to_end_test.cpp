// The whole road over loopback HTTP against the stand-in server the demo runs: sign in, open
// leave from the workbench tab, fill in and send a leave form, find it in "签核中", and void a
// returned form.
#include "leave_form_fixture.h"

#include "app/account/AccountScreens.h"
#include "app/account/LoginViewController.h"
#include "app/account/TabbarViewController.h"
#include "app/contacts/ContactsScreens.h"
#include "app/core/GlobalConstants.h"
#include "app/formmakers/ButtonBarRow.h"
#include "app/qingjiadan/QingjiaFormScreens.h"
#include "app/qingjiadan/QingjiaLists.h"
#include "app/qingjiadan/QingjiaScreens.h"
#include "app/qingjiadan/QingjiaSendViewController.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/TextFieldRow.h"
#include "app/widgets/WidgetScreens.h"
#include "app/zhanbanguanli/ZhanbanScreens.h"
#include "app/zhanbanguanli/ZhanbanShenqingViewController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "support/DemoServerProcess.h"
#include "support/WaitProbes.h"


namespace {

// The stand-in server as a process of its own, on a free loopback port.
class DemoServer : public support::DemoServerProcess {
public:
    // Passes OA_DEMO_SERVER on to support::DemoServerProcess, which runs the process and reports
    // ready() and base().
    DemoServer()
        : DemoServerProcess(OA_DEMO_SERVER)
    {
    }
};

class LeaveEndToEnd : public LeaveFormTest {
protected:
    void SetUp() override
    {
        // The signed-in fixture's setup comes first, so the reset below undoes its session and the
        // sign-in inside the test is what fills it.
        LeaveFormTest::SetUp();
        app::User::resetShared();   // signed out: the sign-in below fills the session
        // Each screen family the flow reaches is registered before any screen is instantiated:
        // account, contacts and both leave modules.
        app::registerAccountScreens();
        app::registerContactsScreens();
        app::registerQingjiaFormScreens();
        app::registerQingjiaScreens();
        ASSERT_TRUE(demo.ready());
        app::setBaseURL(demo.base());
    }
    // The first working day after today: the stand-in counts no hours on weekends.
    static int nextWorkday()
    {
        // Example: on a Friday, day(1) is Saturday (dayOfWeek 6) and day(2) is Sunday (7), so the
        // loop stops at offset 3, Monday; on a Saturday it returns 2; from Sunday to Thursday it
        // returns 1.
        int offset = 1;
        while (day(offset).dayOfWeek() >= 6)
            ++offset;
        return offset;
    }

    // As a member, it is constructed with the fixture, before SetUp asks ready().
    DemoServer demo;
};

TEST_F(LeaveEndToEnd, SignInFileALeaveFormSeeItInSignOffAndVoidAReturnedOne)
{
    // Sign-in goes through the real login screen with the demo credentials; success shows as the
    // tab bar replacing the window's root.
    auto* login = new app::LoginViewController;
    window->setRootViewController(login);
    probes::flushEvents();
    login->mobileTextFiled()->setText(QStringLiteral("demo"));
    login->passwordTextFiled()->setText(QStringLiteral("demo123"));
    probe::tap(login->submitButton());
    ASSERT_TRUE(probes::waitUntil(
        [&] { return qobject_cast<app::TabbarViewController*>(window->rootViewController()) != nullptr; }, probes::kWaitCeilingMs));
    auto* tabs = qobject_cast<app::TabbarViewController*>(window->rootViewController());

    // The workbench's leave entry: the pager by its storyboard name, pushed with the tab bar hidden.
    tabs->setSelectedIndex(1);
    // Tab 1 must be a navigation controller, because the leave pager is pushed onto it.
    nav = dynamic_cast<ui::NavigationController*>(tabs->viewControllers().at(1));
    ASSERT_TRUE(nav);
    auto* pager = app::mainStoryboard().instantiate<app::QingjiaSendViewController>(
        QStringLiteral("QingjiaSendViewController"));
    ASSERT_TRUE(pager);
    pager->setHidesBottomBarWhenPushed(true);
    nav->push(pager, false);
    probes::flushEvents();
    // Page 0 of the pager is the "签核中" list. Rows holding a value means its first load has
    // answered, even if it returned no forms, so the count read next is the baseline.
    auto* inSignOff = dynamic_cast<app::QingjiaListViewController*>(pager->viewControllers().at(0));
    ASSERT_TRUE(probes::waitUntil([&] { return inSignOff->viewModel().rows.has_value(); }, probes::kWaitCeilingMs));
    const int before = inSignOff->viewModel().count();

    // The right bar button offers the forms that can be filled; choosing "请假单" pushes the leave
    // form onto the same stack.
    probe::tap(pager->rightBarButton());
    ASSERT_TRUE(probes::waitUntil([] { return probes::alertTitle() == QStringLiteral("请选择填写表单"); }));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("请假单")));
    probes::flushEvents();
    form = dynamic_cast<Form*>(nav->topViewController());
    ASSERT_TRUE(form);
    // The form counts as ready only once zhuguan has loaded, since the send checks compare the
    // reviewers against it.
    ASSERT_TRUE(probes::waitUntil([&] { return !form->zhuguan().isEmpty(); }, probes::kWaitCeilingMs));

    form->selectChangyongagent({QStringLiteral("李四"), QStringLiteral("分公司")});
    fillLine(0, nextWorkday());
    form->jisuanshishu();
    ASSERT_TRUE(probes::waitUntil([&] { return form->hourstotalText() == QStringLiteral("8"); }, probes::kWaitCeilingMs));
    form->reasonPicked(QStringLiteral("家事"));
    // Bob is the only reviewer, and he shows up later as the new form's next signer.
    form->selectChangyong({QStringLiteral("Bob")});
    probe::tap(form->sendRow()->button(0));
    ASSERT_TRUE(waitForAlert(QStringLiteral("确定存档送签吗？")));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    ASSERT_TRUE(waitForAlert(QStringLiteral("请假单开立成功")));
    // The form number is whatever follows "单号为：" in the success message; if that separator is
    // absent the section is empty and the next assert fails.
    const QString number = probes::alertMessage().section(QStringLiteral("单号为："), 1);
    ASSERT_FALSE(number.isEmpty());
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));

    // Back on the pager, "签核中" loads again and leads with the new form.
    ASSERT_TRUE(probes::waitUntil([&] { return nav->topViewController() == pager; }, probes::kWaitCeilingMs));
    // The list reloads on return. The test passes only when the count is exactly one above the
    // baseline and the new form is first.
    ASSERT_TRUE(probes::waitUntil([&] { return inSignOff->viewModel().count() == before + 1; }, probes::kWaitCeilingMs));
    EXPECT_EQ(inSignOff->viewModel().at(0)->frmno, number);
    EXPECT_EQ(inSignOff->viewModel().at(0)->nextsigner, QStringLiteral("Bob"));

    // "已退回": void its first form.
    pager->selectTab(2);
    auto* returned = dynamic_cast<app::QingjiaListViewController*>(pager->viewControllers().at(2));
    // Both the view model and alldata must be filled before row 0 can be used; the flush then lets
    // the table build its cells.
    ASSERT_TRUE(probes::waitUntil([&] { return returned->viewModel().count() > 0 && !returned->alldata().empty(); }, probes::kWaitCeilingMs));
    probes::flushEvents();
    const int returnedBefore = returned->viewModel().count();
    const QString voided = *returned->viewModel().at(0)->frmno;
    // Row 0 of section 0 is the form whose number was just read, and its bohuibutton starts the
    // void.
    auto* cell = dynamic_cast<app::FormListCell*>(returned->tableView()->cellForRow({0, 0}));
    ASSERT_TRUE(cell && cell->bohuibutton());
    probe::tap(cell->bohuibutton());
    // The confirmation title carries the form number, which proves the tapped row is the one read
    // above.
    ASSERT_TRUE(waitForAlert(QStringLiteral("确定作废此单吗？单号") + voided));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    ASSERT_TRUE(waitForAlert(QStringLiteral("提示")));
    EXPECT_EQ(probes::alertMessage(), voided + QStringLiteral(" 作废成功！"));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    // A successful void removes exactly that one form from the returned list.
    ASSERT_TRUE(probes::waitUntil([&] { return returned->viewModel().count() == returnedBefore - 1; }, probes::kWaitCeilingMs));
}

// The pallet form files a record on the same stand-in server.
TEST_F(LeaveEndToEnd, SignedInThePalletFormFilesARecord)
{
    // Only this test needs the widget and pallet screens, so they are registered here and not in
    // SetUp.
    app::registerWidgetScreens();
    app::registerZhanbanScreens();
    auto* login = new app::LoginViewController;
    window->setRootViewController(login);
    probes::flushEvents();
    login->mobileTextFiled()->setText(QStringLiteral("demo"));
    login->passwordTextFiled()->setText(QStringLiteral("demo123"));
    probe::tap(login->submitButton());
    ASSERT_TRUE(probes::waitUntil(
        [&] { return qobject_cast<app::TabbarViewController*>(window->rootViewController()) != nullptr; }, probes::kWaitCeilingMs));
    auto* tabs = qobject_cast<app::TabbarViewController*>(window->rootViewController());
    tabs->setSelectedIndex(1);
    nav = dynamic_cast<ui::NavigationController*>(tabs->viewControllers().at(1));
    ASSERT_TRUE(nav);
    auto* pallet = new app::ZhanbanShenqingViewController;
    nav->push(pallet, false);
    probes::flushEvents();
    // frmname is filled once the pallet screen's start-up load has answered.
    ASSERT_TRUE(probes::waitUntil([&] { return !pallet->frmname().isEmpty(); }, probes::kWaitCeilingMs));

    // The customer code goes into the alert's first text field. Confirming it leads to the
    // customer name row being filled, which is what the next wait checks.
    pallet->askCustomerCode();
    ASSERT_TRUE(waitForAlert(QStringLiteral("输入客户代码")));
    ASSERT_FALSE(probes::presentedAlert()->textFields().empty());
    probes::presentedAlert()->textFields().front()->setText(QStringLiteral("C100"));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    // An unset subtitle counts as empty, so the wait lasts until a real name arrives.
    ASSERT_TRUE(probes::waitUntil([&] { return pallet->customerNameRow().subTitle.value_or(QString()) != QString(); }, probes::kWaitCeilingMs));
    pallet->applyPlateNumber(QStringLiteral("沪A12345"));
    // The counts are set directly on the rows: 12 used, all 12 qualified, none damaged or
    // rejected.
    pallet->useCountRow().text = QStringLiteral("12");
    pallet->qualifiedCountRow().text = QStringLiteral("12");
    pallet->damagedCountRow().text = QStringLiteral("0");
    pallet->rejectedCountRow().text = QStringLiteral("0");
    probe::tap(pallet->sendButton());
    ASSERT_TRUE(waitForAlert(QStringLiteral("确定存档送签吗？")));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    ASSERT_TRUE(waitForAlert(QStringLiteral("栈板管理单开立成功")));
    // Pallet numbers must begin with "ZB", whereas leave numbers are only checked to be non-empty.
    EXPECT_TRUE(probes::alertMessage().startsWith(QStringLiteral("单号为：ZB")));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    // Dismissing the success alert takes the pallet screen off the top of the stack.
    ASSERT_TRUE(probes::waitUntil([&] { return nav->topViewController() != pallet; }, probes::kWaitCeilingMs));
}

} // namespace
