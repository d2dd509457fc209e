// The contact save: its checks in order, the body it sends, where it reads rows that are off
// screen, and what each reply leaves on screen.

#include "EmployeeFixture.h"
#include "support/WaitProbes.h"

#include <gtest/gtest.h>

namespace {

// Fixture for the contact save; its helper reaches the save through two taps of the edit button.
class EmployeeSaveTest : public EmployeeScreenTest {
protected:
    // Opens the record, turns editing on and presses "保存" at once.
    void saveRightAway(const Json& record)
    {
        open(record);
        tapEditButton();
        ASSERT_TRUE(screen->isEditable());
        // The second tap is the save, since in edit mode the button reads "保存".
        tapEditButton();
    }
};

TEST_F(EmployeeSaveTest, ChecksRunInOrderAndTheEmailMustMatchAsAWhole)
{
    struct Case {
        const char* name;
        Json record;
        const char* message;   // empty: the values are sent
    };
    // Builds a record with basic and contact sections, passing each argument into the matching
    // field. The defaults give a record that passes every check.
    auto with = [](const char* zfamst, const char* email, const char* city = "苏州", const char* locat = "园区",
                   const char* telephone = "138", const char* zecontact = "李娜") {
        return recordWith(Json::array({basicSection(zfamst), contactSection(email, city, locat, telephone, zecontact)}));
    };
    // Each empty-field case empties its field and the one after it, so the message shows the
    // earlier field is checked first. An empty e-mail is reported before an empty marital status.
    // The e-mail must match as a whole, so a trailing blank or line break fails, and so does a
    // one-letter ending.
    const Case cases[] = {
        {"plain address", with("初婚", "zw@example.com"), ""},
        {"capitals, dots and hyphens", with("初婚", "A.b@x-y.COM"), ""},
        {"one-letter ending", with("初婚", "a@b.c"), "你输入的不是邮箱格式，请重新输入"},
        {"trailing blank", with("初婚", "a@b.com "), "你输入的不是邮箱格式，请重新输入"},
        {"trailing line break", with("初婚", "a@b.com\n"), "你输入的不是邮箱格式，请重新输入"},
        {"e-mail before marital status", with("", ""), "你输入的不是邮箱格式，请重新输入"},
        {"marital status", with("", "a@b.com"), "婚姻状况不能为空"},
        {"city", with("初婚", "a@b.com", "", ""), "户口地址不能为空"},
        {"address", with("初婚", "a@b.com", "c", "", ""), "现住地址不能为空"},
        {"telephone", with("初婚", "a@b.com", "c", "l", "", ""), "手机号码不能为空"},
        {"emergency contact", with("初婚", "a@b.com", "c", "l", "t", ""), "紧急联络人不能为空"},
        {"blanks are content", with(" ", "a@b.com", " ", " ", " ", " "), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests from the previous case are cleared so countTo sees only this case's requests.
        server.clearRequests();
        server.replyJson(path(kContactPath), {{"code", 1}, {"msg", "ok"}});
        saveRightAway(c.record);
        // A non-empty message means a check should fail; an empty one means the values are sent.
        if (*c.message) {
            ASSERT_TRUE(waitForAlert(QStringLiteral("提示")));
            EXPECT_EQ(probes::alertMessage(), QString::fromUtf8(c.message));
            EXPECT_EQ(countTo(kContactPath), 0);
            probes::tapAlertAction(QStringLiteral("确定"));
            probes::flushEvents();
            // A failed check leaves the screen in edit mode.
            EXPECT_TRUE(screen->isEditable());
        } else {
            EXPECT_TRUE(waitForRequest(kContactPath));
            ASSERT_TRUE(probes::waitUntil([] { return probes::presentedAlert() != nullptr; }, probes::kWaitCeilingMs));
            probes::tapAlertAction(QStringLiteral("确定"));
            probes::flushEvents();
        }
    }
}

TEST_F(EmployeeSaveTest, TheFailedChecksOkFocusesTheField)
{
    // "bad" fails the e-mail check, which runs first.
    saveRightAway(recordWith(Json::array({basicSection(), contactSection("bad")})));
    ASSERT_TRUE(waitForAlert(QStringLiteral("提示")));
    probes::tapAlertAction(QStringLiteral("确定"));
    probes::flushEvents();
    auto* contact = cellAt<app::ContactInfoCell>({1, 0});
    ASSERT_TRUE(contact);
    // The contact cell is at section 1 because this record has only the basic and contact
    // sections.
    EXPECT_TRUE(contact->emailTextView->isFirstResponder());
}

TEST_F(EmployeeSaveTest, SendsTheSevenValuesThenReturnsToViewingAndShowsTheServersData)
{
    open();
    tapEditButton();
    // showRow brings the sample's contact row, at section 2, into view so it can be typed into.
    auto* contact = showRow<app::ContactInfoCell>({2, 0});
    probe::type(contact->phoneTextView, QStringLiteral("9"));
    server.replyJson(path(kContactPath), {{"code", 1}, {"msg", "修改成功"}});
    tapEditButton();
    ASSERT_TRUE(waitForRequest(kContactPath));
    // Exactly these seven keys are sent; the telephone is the sample's number with the typed "9"
    // appended.
    EXPECT_EQ(ownKeys(server.requestsTo(path(kContactPath)).last().json()),
              (Json{{"pernr", "E1001"}, {"zfamst", "初婚"}, {"city", "苏州"}, {"locat", "园区"},
                    {"telephone", "138000012349"}, {"email", "zw@example.com"}, {"zecontact", "李娜 配偶"}}));
    ASSERT_TRUE(probes::waitUntil([] { return probes::alertMessage() == QStringLiteral("修改成功"); }, probes::kWaitCeilingMs));
    // The success alert has no title.
    EXPECT_EQ(probes::alertTitle(), QString());

    // The server keeps its own form of the number: the reload shows it, not what was typed.
    Json reloaded = sampleRecord();
    reloaded["details"][2]["subproject"][0]["telephone"] = "138-0000-1234";
    server.replyJson(path(kRecordPath), reloaded);
    const int loads = countTo(kRecordPath);
    probes::tapAlertAction(QStringLiteral("确定"));
    probes::flushEvents();
    // Tapping OK leaves edit mode at once, before the reload arrives.
    EXPECT_FALSE(screen->isEditable());
    EXPECT_EQ(screen->editButton()->title(), QStringLiteral("编辑"));
    ASSERT_TRUE(waitForRequest(kRecordPath, loads + 1));
    // Local edits are expected to be cleared once the reload is in.
    ASSERT_TRUE(probes::waitUntil([&] { return screen->editedData().empty(); }, probes::kWaitCeilingMs));
    settle();
    contact = showRow<app::ContactInfoCell>({2, 0});
    EXPECT_EQ(contact->phoneTextView->text(), QStringLiteral("138-0000-1234"));
    EXPECT_FALSE(contact->phoneTextView->isEditable());
}

TEST_F(EmployeeSaveTest, AContactRowOffScreenStillSavesItsValues)
{
    Json education = section("教育信息", Json::array({entry({{"slart", "本科"}}), entry({{"slart", "硕士"}}),
                                                      entry({{"slart", "博士"}})}));
    open(recordWith(Json::array({basicSection(), education, contactSection("far@example.com")})));
    tapEditButton();
    server.replyJson(path(kContactPath), {{"code", 1}, {"msg", "ok"}});
    tapEditButton();
    // The contact row has no cell when the save runs, yet the record's e-mail is what goes out.
    EXPECT_EQ(table()->cellForRow({2, 0}), nullptr);
    ASSERT_TRUE(waitForRequest(kContactPath));
    EXPECT_EQ(server.requestsTo(path(kContactPath)).last().json().value("email", ""), "far@example.com");
}

TEST_F(EmployeeSaveTest, WithoutABasicOrContactSectionTheSaveSaysSoAndStaysInEditMode)
{
    // A record with only a basic section gives the toast, sends nothing and stays in edit mode.
    saveRightAway(recordWith(Json::array({basicSection()})));
    EXPECT_TRUE(waitForToast(QStringLiteral("数据错误!!!")));
    EXPECT_TRUE(screen->isEditable());
    EXPECT_EQ(countTo(kContactPath), 0);
}

TEST_F(EmployeeSaveTest, AFailedSaveKeepsEditingAndEverythingTyped)
{
    struct Case {
        const char* name;
        Json reply;
        const char* title;
        const char* message;
        const char* action;
    };
    // The remote-login case has no action to tap; it ends after its alert is checked.
    const Case cases[] = {
        {"refused", {{"code", 0}, {"msg", "保存失败"}}, "", "保存失败", "确认"},
        {"code as a text", {{"code", "1"}, {"msg", "ok"}}, "", "数据错误!!!", "确认"},
        {"signed in elsewhere", {{"code", 9}, {"msg", "x"}}, "异地登录提醒", "账号在其他设备登陆，请重新登录！", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        tapEditButton();
        auto* contact = showRow<app::ContactInfoCell>({2, 0});
        probe::type(contact->cityTextView, QStringLiteral("区"));
        server.replyJson(path(kContactPath), c.reply);
        tapEditButton();
        ASSERT_TRUE(probes::waitUntil([&] { return probes::alertMessage() == QString::fromUtf8(c.message); }, probes::kWaitCeilingMs));
        EXPECT_EQ(probes::alertTitle(), QString::fromUtf8(c.title));
        EXPECT_FALSE(locked());
        // The remote-login case stops here, with its alert still up.
        if (!*c.action)
            continue;
        probes::tapAlertAction(QString::fromUtf8(c.action));
        probes::flushEvents();
        EXPECT_TRUE(screen->isEditable());
        EXPECT_EQ(screen->editButton()->title(), QStringLiteral("保存"));
        contact = showRow<app::ContactInfoCell>({2, 0});
        // "苏州区" is the sample's city "苏州" with the typed "区" appended, so the typing survived the
        // failed save.
        EXPECT_EQ(contact->cityTextView->text(), QStringLiteral("苏州区"));
    }
}

} // namespace
