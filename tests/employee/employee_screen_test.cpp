// The record screen: its sections and looks, its load failures, and the family rows' taps.

#include "EmployeeFixture.h"

#include "app/core/Colors.h"
#include "app/home/FeatureScreens.h"
#include "app/employee/EmployeeScreens.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

class EmployeeRecordScreenTest : public EmployeeScreenTest {};

TEST_F(EmployeeRecordScreenTest, TheWorkbenchOpensTheRecordWithTheTabBarHidden)
{
    // Screens are registered first so featureScreen can find "EmployeeTableViewController" by that
    // name.
    app::registerEmployeeScreens();
    server.replyJson(path(kRecordPath), sampleRecord());
    auto* root = new ui::ViewController;
    showInStack(root);
    ui::ViewController* opened = app::openFeature(root, app::featureScreen(QStringLiteral("EmployeeTableViewController")));
    ASSERT_TRUE(dynamic_cast<app::EmployeeTableViewController*>(opened));
    EXPECT_TRUE(opened->hidesBottomBarWhenPushed());
    EXPECT_EQ(opened->title(), QStringLiteral("SAP员工资料"));
}

TEST_F(EmployeeRecordScreenTest, SectionsFollowTheReplyWithAlternatingRowsAndAnUnknownTitleShowsEmptyRows)
{
    Json record = sampleRecord();
    // A sixth section with a title no kind matches, holding two entries, one of them empty.
    record["details"].push_back(section("其他信息", Json::array({entry({{"sname", "x"}}), entry({})})));
    open(record);
    // Six sections: the sample's five plus the appended one.
    ASSERT_EQ(table()->numberOfSections(), 6);
    EXPECT_EQ(table()->numberOfRows(3), 2);
    EXPECT_EQ(screen->editButton()->title(), QStringLiteral("编辑"));

    auto* spouse = showRow<app::EmployeeInfoCell>({3, 0});
    // Rows alternate, starting white at row 0 and tinted at row 1.
    EXPECT_EQ(spouse->backgroundColor(), app::colors::white);
    auto* son = showRow<app::EmployeeInfoCell>({3, 1});
    EXPECT_EQ(son->backgroundColor(), app::colors::recordRowTint);
    auto* other = showRow<app::EmployeeInfoCell>({5, 0});
    ASSERT_TRUE(other);
    // An unknown title gets the plain base cell, not a subclass of it.
    EXPECT_EQ(typeid(*other), typeid(app::EmployeeInfoCell));
    // The unknown section's header has no add button, or has one that is hidden.
    EXPECT_EQ(probe::findButton(table()->headerView(5), QStringLiteral("新增")) == nullptr
                  || !probe::findButton(table()->headerView(5), QStringLiteral("新增"))->isVisible(),
              true);
}

TEST_F(EmployeeRecordScreenTest, AnEmptyRecordShowsNothingAndTheEditButtonDoesNothing)
{
    open(recordWith(Json::array()));
    EXPECT_EQ(table()->numberOfSections(), 0);
    probe::tap(screen->editButton());
    // The 500 ms wait gives the tap time to act; with no sections, edit mode is expected to stay
    // off.
    probes::waitUntil([] { return false; }, 500);
    EXPECT_FALSE(screen->isEditable());
    EXPECT_EQ(screen->editButton()->title(), QStringLiteral("编辑"));
}

TEST_F(EmployeeRecordScreenTest, AFailedLoadLeavesTheTableEmptyWithAToastOrTheRemoteLoginAlert)
{
    struct Case {
        const char* name;
        Json reply;
        const char* toast;     // empty: the remote-login alert
    };
    Json codeAsText = sampleRecord();
    codeAsText["code"] = "1";
    const Case cases[] = {
        {"refused", {{"code", 0}, {"msg", "无此员工"}}, "无此员工"},
        {"does not decode", codeAsText, "数据错误!!!"},
        {"signed in elsewhere", {{"code", 9}, {"msg", "x"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The toast record is cleared so waitForToast sees only this case's toast.
        ui::Toast::clearRecord();
        server.replyJson(path(kRecordPath), c.reply);
        // Pushing a new screen starts the load; the screen is replaced in each case.
        screen = push(new app::EmployeeTableViewController);
        if (*c.toast) {
            EXPECT_TRUE(waitForToast(QString::fromUtf8(c.toast)));
        } else {
            ASSERT_TRUE(waitForAlert(QStringLiteral("异地登录提醒")));
            EXPECT_EQ(probes::alertMessage(), QStringLiteral("账号在其他设备登录，请重新登录！"));
            probes::tapAlertAction(QStringLiteral("确认"));
            probes::flushEvents();
        }
        // This passes whether the screen is gone or still open without data.
        EXPECT_FALSE(screen && screen->employeeData());
    }
}

TEST_F(EmployeeRecordScreenTest, FamilyRowsOpenTheDialogInEitherModeExceptChildren)
{
    open();
    tapRow({3, 1});   // 子
    EXPECT_EQ(probes::presentedAlert(), nullptr);
    // A child row neither opens the dialog nor stays selected.
    EXPECT_FALSE(table()->indexPathForSelectedRow());

    tapRow({3, 0});   // 配偶, while viewing
    ASSERT_TRUE(waitForAlert(QStringLiteral("新增家庭成员/社会关系")));
    ui::AlertController* dialog = probes::presentedAlert();
    const auto fields = dialog->textFields();
    ASSERT_EQ(fields.size(), 9u);
    EXPECT_EQ(fields[0]->text(), QStringLiteral("配偶"));
    // The relationship takes no input: the surname has the keyboard as the dialog appears, and
    // neither a tap on the relationship nor Shift+Tab back to it opens its wheel.
    EXPECT_TRUE(fields[1]->isEditing());
    // Taps the relationship field's centre, mapped into the dialog view's coordinates.
    Finger(dialog->view()).tap(fields[0]->mapTo(dialog->view(), fields[0]->rect().center()));
    probes::flushEvents();
    QTest::keyClick(fields[1], Qt::Key_Backtab);
    probes::flushEvents();
    EXPECT_FALSE(fields[0]->isEditing());
    EXPECT_FALSE(fields[0]->inputView()->isVisible());
    probes::tapAlertAction(QStringLiteral("取消"));
    probes::flushEvents();
    // Cancelling the dialog opened while viewing leaves edit mode off.
    EXPECT_FALSE(screen->isEditable());

    // The add button is tapped without turning editing on, so adding is also available while
    // viewing.
    ui::Button* add = addButton();
    ASSERT_TRUE(add);
    probe::tap(add);
    ASSERT_TRUE(waitForAlert(QStringLiteral("新增家庭成员/社会关系")));
    const QStringList placeholders = [] {
        QStringList out;
        for (ui::AlertTextField* f : probes::presentedAlert()->textFields())
            out << f->placeholder();
        return out;
    }();
    // The nine placeholders in field order; the inner spaces are part of them.
    EXPECT_EQ(placeholders, (QStringList{"家庭成员关系", "姓        氏", "名        字", "性       别", "出生日期",
                                         "称        谓", "服务单位", "存        殁", "联系方式"}));
    // Adding, the relationship is chosen first: its wheel rises with the dialog.
    ASSERT_FALSE(probes::presentedAlert()->textFields().empty());
    ui::AlertTextField* relationship = probes::presentedAlert()->textFields()[0];
    EXPECT_TRUE(relationship->isEditing());
    EXPECT_TRUE(relationship->inputView()->isVisible());
    // Exactly two actions, confirm first and cancel second.
    EXPECT_EQ(probes::alertActions(), (QStringList{"确认", "取消"}));
}

} // namespace
