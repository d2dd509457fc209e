/*
 * Checks what the form sends when it is sent for signing: the exact JSON body of the create
 * request, how an outing and a cleared agent change that body, and how the buttons lock while the
 * request runs and unlock after any failure without losing input. Each test fills the form through
 * the fixture's helpers, calls cundangsongqian, confirms the prompt with 确定, and then reads the
 * notescreateQJ request recorded by the fixture's server.
 */
#include "leave_form_fixture.h"

#include "app/account/AccountScreens.h"
#include "app/account/LoginViewController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"

namespace {

// Collects the object's top-level keys in iteration order, so the body can be scanned for keys
// outside the expected sets.
std::vector<std::string> keysOf(const nlohmann::json& object)
{
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// A two-line leave with the 销假 box ticked, sent for signing: the JSON body carries exactly the
// 21 values under the server's keys (plus the device and session values every request carries).
TEST_F(LeaveFormTest, CreateRequestCarriesTheTwentyOneValuesKeyByKey)
{
    // With no position grade set, the body's PositionGrade is "0".
    app::User::shared().setPositiongrade(std::nullopt);
    server.replyJson(path("/notes2/notescreateQJ"), {{"code", 1}, {"frmname", "请假单"}, {"frmno", "QJ20261201"}});
    openForm();
    form->selectChangyongagent({QStringLiteral("李四"), QStringLiteral("分公司")});
    fillLine(0, 1, QStringLiteral("事假"));
    form->changetimelineAction(false);
    pickTime(1, true, 2, QStringLiteral("08"), QStringLiteral("30"));
    pickTime(1, false, 2, QStringLiteral("12"), QStringLiteral("00"));
    pickType(1, QStringLiteral("年休假"));
    // Ticking the 销假 box makes CancelAbsence "1".
    form->checkButton();
    // The per-line hours 8 and 3.5 add up to the total 11.5.
    calculate({QStringLiteral("8"), QStringLiteral("3.5")}, QStringLiteral("11.5"));
    form->reasonPicked(QStringLiteral("家事"));
    form->selectChangyong({QStringLiteral("赵六"), QStringLiteral("王主管")});
    form->cundangsongqian();
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    ASSERT_TRUE(waitForRequest("/notes2/notescreateQJ", 1));

    const auto request = server.requestsTo(path("/notes2/notescreateQJ")).front();
    EXPECT_TRUE(request.header("Content-Type").contains("application/json"));
    const Json body = request.json();
    const std::string d1 = dateText(1).toStdString(), d2 = dateText(2).toStdString();
    const Json expected = {
        {"applyUnit", "资讯处"}, {"username", "张三"}, {"costCenter", "CC10"}, {"empno", "E001"},
        {"ou1", "总公司"}, {"ou2", "资讯处"}, {"agentMan", "李四"}, {"daysDescription", "家事"},
        {"CancelAbsence", "1"}, {"TotalRestHours", "11.5"}, {"type", "事假,年休假"},
        {"fDate", d1 + "," + d2}, {"fTime", "08:00,08:30"}, {"tDate", d1 + "," + d2},
        {"tTime", "17:00,12:00"}, {"hours", "8,3.5"}, {"PositionGrade", "0"},
        {"deptflow", "赵六,王主管"}, {"Decision", ""}, {"frm", "1"}, {"AgentManCompany", "分公司"},
    };
    for (const auto& [key, value] : expected.items()) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(body.contains(key));
        EXPECT_EQ(body[key], value);
    }
    const std::set<std::string> device = {"PhoneAppType", "PhoneDeviceBrand", "PhoneSystemModel", "PhoneSystemDevice",
                                          "PhoneSystemVersion", "verson", "mobile", "token"};
    // Every key in the body must be either one of the 21 expected keys or a device or session key.
    for (const std::string& key : keysOf(body))
        EXPECT_TRUE(expected.contains(key) || device.count(key)) << "unexpected key " << key;

    ASSERT_TRUE(waitForAlert(QStringLiteral("请假单开立成功")));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("单号为：QJ20261201"));
    // The buttons stay locked while the success alert is up.
    for (ui::Button* button : form->busyButtons())
        EXPECT_FALSE(button->isEnabled());
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    EXPECT_TRUE(probes::waitUntil([&] { return nav->topViewController() == opener; }));
}

TEST_F(LeaveFormTest, AnOutingSendsKindTwoAndAClearedAgentTakesItsCompanyAlong)
{
    server.replyJson(path("/notes2/notescreateQJ"), {{"code", 1}});
    // openForm with "1" opens the outing form, which the body below marks as frm "2".
    openForm(QStringLiteral("1"));
    form->selectChangyongagent({QStringLiteral("李四"), QStringLiteral("分公司")});
    // deleteagent clears the agent name and its company together.
    form->deleteagent();
    form->selectChangyongagent({QStringLiteral("孙七")});      // a short answer changes nothing
    EXPECT_EQ(form->agentText(), QString());
    // A two-part answer with an empty company sets the agent and leaves AgentManCompany empty.
    form->selectChangyongagent({QStringLiteral("孙七"), QString()});
    // Two registrations have gone out, one per accepted pick; the short answer sent none.
    ASSERT_TRUE(waitForRequest("/notes2/Dlrjiandang", 2));
    fillLine(0, 1, QString());
    calculate({QStringLiteral("8")}, QStringLiteral("8"));
    form->reasonPicked(QStringLiteral("拜访客户"));
    form->selectChangyong({QStringLiteral("王主管")});
    form->checkButton();
    form->checkButton();                                        // ticked, then cleared again
    form->cundangsongqian();
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    ASSERT_TRUE(waitForRequest("/notes2/notescreateQJ", 1));
    const Json body = server.requestsTo(path("/notes2/notescreateQJ")).front().json();
    EXPECT_EQ(body["frm"], "2");
    // An outing sends the fixed type 公出 for its line.
    EXPECT_EQ(body["type"], "公出");
    EXPECT_EQ(body["agentMan"], "孙七");
    EXPECT_EQ(body["AgentManCompany"], "");
    EXPECT_EQ(body["CancelAbsence"], "0");
    // A reply without a form name still names the number.
    ASSERT_TRUE(waitForAlert(QStringLiteral("开立成功")));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("单号为："));
}

TEST_F(LeaveFormTest, AFailedSendUnlocksTheButtonsAndKeepsEverythingTyped)
{
    struct Case {
        Json reply;
        QString toast;    // empty: the remote-login alert
    };
    // code 0 shows msg as a toast. code 1 with a numeric frmno shows 数据错误!!!. code 9 brings the
    // remote-login alert instead of a toast.
    const Case cases[] = {
        {{{"code", 0}, {"msg", "流程未设定"}}, QStringLiteral("流程未设定")},
        {{{"code", 1}, {"frmno", 12}}, QStringLiteral("数据错误!!!")},
        {{{"code", 9}, {"msg", "已在别处登录"}}, QString()},
    };
    app::registerAccountScreens();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        server.replyJson(path("/notes2/notescreateQJ"), c.reply);
        // The 1000 ms delay keeps the request in flight long enough to check the locked buttons.
        server.setDelay(path("/notes2/notescreateQJ"), 1000);
        openForm();
        fillOneLineLeave();
        form->selectChangyong({QStringLiteral("王主管")});
        ui::Toast::clearRecord();
        form->cundangsongqian();
        ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
        probes::flushEvents();
        for (ui::Button* button : form->busyButtons())
            EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(form->busyButtons().size(), 4u);
        form->cundangsongqian();                                 // locked: no second request
        // While locked, calculating also sends nothing, so calculateHrScheduleHours keeps only the
        // one request made while filling.
        form->jisuanshishu();
        ASSERT_TRUE(waitForRequest("/notes2/notescreateQJ", 1));
        if (c.toast.isEmpty()) {
            ASSERT_TRUE(waitForAlert(QStringLiteral("异地登录提醒")));
            EXPECT_EQ(probes::alertMessage(), QStringLiteral("账号在其他设备登陆，请重新登录！"));
        } else {
            ASSERT_TRUE(waitForToast(c.toast));
        }
        for (ui::Button* button : form->busyButtons())
            EXPECT_TRUE(button->isEnabled());
        // Exactly one create request and one calculation went out despite the repeated calls.
        EXPECT_EQ(countTo("/notes2/notescreateQJ"), 1);
        EXPECT_EQ(countTo("/notes2/calculateHrScheduleHours"), 1);
        EXPECT_EQ(form->agentText(), QStringLiteral("李四"));
        EXPECT_EQ(form->reasonText(), QStringLiteral("家事"));
        EXPECT_EQ(form->lineHoursText(0), QStringLiteral("8"));
        EXPECT_EQ(form->hourstotalText(), QStringLiteral("8"));
        EXPECT_EQ(form->reviewersText(), QStringLiteral("王主管"));
        EXPECT_TRUE(formIsOnTop());
        if (c.toast.isEmpty()) {
            // "确认" on the remote-login alert replaces the root with the login screen.
            ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确认")));
            EXPECT_TRUE(probes::waitUntil(
                [&] { return dynamic_cast<app::LoginViewController*>(window->rootViewController()) != nullptr; }));
        }
        // Requests are cleared so the next case's counts start from zero.
        server.clearRequests();
    }
}

} // namespace
