// The family dialog: what it sends when adding and when changing, the "错误" round trip, the
// wheels' Done, and the window lock from send to reply on every outcome.

#include "EmployeeFixture.h"

#include "app/core/FormDate.h"

#include "platform/ui/PickerDateWheel.h"
#include "platform/ui/PickerToolbar.h"
#include "platform/ui/WheelView.h"
#include "support/WaitProbes.h"

#include <gtest/gtest.h>

namespace {

// Fixture for the family dialog; each test first opens the record screen through the inherited
// open().
class EmployeeFamilyTest : public EmployeeScreenTest {
protected:
    // Taps the family section's add button and waits for the dialog titled "新增家庭成员/社会关系". It
    // returns that dialog's text fields, or an empty list when the button or dialog is missing, so
    // the caller's size assertion fails instead of indexing into nothing.
    std::vector<ui::AlertTextField*> openAddDialog()
    {
        ui::Button* add = addButton();
        EXPECT_TRUE(add);
        if (!add)
            return {};
        probe::tap(add);
        if (!waitForAlert(QStringLiteral("新增家庭成员/社会关系")))
            return {};
        return probes::presentedAlert()->textFields();
    }

    // Opens the field's wheel and presses Done without turning it.
    static void doneOnUntouchedWheel(ui::AlertTextField* field)
    {
        // Each flush lets one step take effect: the wheel and its toolbar must be up before Done
        // is tapped, and Done's write must land before the caller reads the field.
        field->becomeFirstResponder();
        probes::flushEvents();
        probe::tap(dynamic_cast<ui::PickerToolbar*>(field->inputAccessoryView())->doneButton());
        probes::flushEvents();
    }

    // Taps "确认" and flushes, so the resulting send or check alert is processed before the test
    // goes on.
    void confirm()
    {
        probes::tapAlertAction(QStringLiteral("确认"));
        probes::flushEvents();
    }
};

TEST_F(EmployeeFamilyTest, AddingSendsTheFourRequiredValuesAndEmptyStringsForTheRest)
{
    open();
    auto fields = openAddDialog();
    ASSERT_EQ(fields.size(), 9u);
    // Fields 0 and 3 are wheels. Done on each untouched wheel writes its first row, which the
    // expected body shows as "配偶" and "男".
    doneOnUntouchedWheel(fields[0]);           // the relationship wheel's first row
    probe::type(fields[1], QStringLiteral("王"));
    probe::type(fields[2], QStringLiteral("芳"));
    doneOnUntouchedWheel(fields[3]);           // the gender wheel's first row
    // The reply is queued before confirming so the request is answered as soon as it arrives.
    server.replyJson(path(kFamilyPath), {{"code", 1}, {"msg", "新增成功"}});
    confirm();
    ASSERT_TRUE(waitForRequest(kFamilyPath));
    // When adding, every optional value and all four old* keys go out as empty strings rather than
    // being left out of the body.
    EXPECT_EQ(ownKeys(server.requestsTo(path(kFamilyPath)).last().json()),
              (Json{{"pernr", "E1001"}, {"famsa", "配偶"}, {"fanam", "王"}, {"favor", "芳"}, {"gender", "男"},
                    {"fgbdt", ""}, {"ztitle", ""}, {"zsevorg", ""}, {"zalive", ""}, {"znotes", ""},
                    {"oldfamsa", ""}, {"oldfanam", ""}, {"oldfavor", ""}, {"oldgender", ""}}));
    ASSERT_TRUE(probes::waitUntil([] { return probes::alertMessage() == QStringLiteral("新增成功"); }, probes::kWaitCeilingMs));
    // Dismissing the success alert is expected to reload the record, so the count of record loads
    // is taken just before that tap.
    const int loads = countTo(kRecordPath);
    probes::tapAlertAction(QStringLiteral("确定"));
    EXPECT_TRUE(waitForRequest(kRecordPath, loads + 1));
}

TEST_F(EmployeeFamilyTest, ChangingSendsTheMembersLoadedKeysAsTheOldOnes)
{
    open();
    // Section 3, row 0 is the sample's spouse entry; tapping it opens the same dialog, prefilled.
    tapRow({3, 0});
    ASSERT_TRUE(waitForAlert(QStringLiteral("新增家庭成员/社会关系")));
    auto fields = probes::presentedAlert()->textFields();
    ASSERT_EQ(fields.size(), 9u);
    EXPECT_EQ(fields[4]->text(), QStringLiteral("1990/03/02"));
    // Clearing first makes the surname exactly the typed "黄". The notes arriving as exactly "139"
    // shows field 8 started empty.
    fields[1]->setText({});
    probe::type(fields[1], QStringLiteral("黄"));
    probe::type(fields[8], QStringLiteral("139"));
    server.replyJson(path(kFamilyPath), {{"code", 1}, {"msg", "ok"}});
    confirm();
    ASSERT_TRUE(waitForRequest(kFamilyPath));
    const Json body = server.requestsTo(path(kFamilyPath)).last().json();
    EXPECT_EQ(body.value("famsa", ""), "配偶");
    EXPECT_EQ(body.value("fanam", ""), "黄");
    EXPECT_EQ(body.value("znotes", ""), "139");
    EXPECT_EQ(body.value("fgbdt", ""), "1990/03/02");
    // The old* keys carry the values the member was loaded with, not the edited ones: the old
    // surname stays "李" though the new one is "黄".
    EXPECT_EQ(body.value("oldfamsa", ""), "配偶");
    EXPECT_EQ(body.value("oldfanam", ""), "李");
    EXPECT_EQ(body.value("oldfavor", ""), "娜");
    EXPECT_EQ(body.value("oldgender", ""), "女");
}

TEST_F(EmployeeFamilyTest, AChangeSendsTheMembersOwnRelationshipAndOneWithoutItEndsInTheErrorAlert)
{
    struct Case {
        const char* name;
        std::optional<const char*> famsa;   // none: the member has no relationship
    };
    const Case cases[] = {{"listed", "配偶"}, {"not listed", "祖父"}, {"none", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a reset server and reopens the screen with its own one-member
        // record.
        server.reset();
        Json member = entry({{"fanam", "李"}, {"favor", "娜"}, {"gender", "女"}});
        if (c.famsa)
            member["famsa"] = *c.famsa;
        open(recordWith(Json::array({basicSection(), contactSection(),
                                     section("家庭成员/社会关系", Json::array({member}))})));
        // Here the family section is at index 2, since the record has only the basic and contact
        // sections before it.
        tapRow({2, 0});
        ASSERT_TRUE(waitForAlert(QStringLiteral("新增家庭成员/社会关系")));
        auto fields = probes::presentedAlert()->textFields();
        ASSERT_EQ(fields.size(), 9u);
        // Whatever reaches the relationship's wheel (here it settles on "父亲") changes nothing.
        auto* wheel = qobject_cast<ui::WheelView*>(fields[0]->inputView());
        ASSERT_TRUE(wheel && wheel->onSelect);
        // Calls the wheel's selection handler directly with row 1, as a turn of the wheel would.
        wheel->onSelect(1);
        server.replyJson(path(kFamilyPath), {{"code", 1}, {"msg", "ok"}});
        confirm();
        // With no relationship the dialog never sends. The check alert appears instead, and the
        // 300 ms wait shows no request follows it.
        if (!c.famsa) {
            ASSERT_TRUE(waitForAlert(QStringLiteral("错误")));
            EXPECT_EQ(probes::alertMessage(), QStringLiteral("家庭成员关系、姓氏、名字和性别不能为空。"));
            probes::waitUntil([] { return false; }, 300);
            EXPECT_EQ(countTo(kFamilyPath), 0);
            // Its OK brings the dialog back, which is then cancelled so the next case starts with
            // no alert on screen.
            probes::tapAlertAction(QStringLiteral("确定"));
            ASSERT_TRUE(waitForAlert(QStringLiteral("新增家庭成员/社会关系")));
            probes::tapAlertAction(QStringLiteral("取消"));
            probes::flushEvents();
            continue;
        }
        ASSERT_TRUE(waitForRequest(kFamilyPath));
        const Json body = server.requestsTo(path(kFamilyPath)).last().json();
        // Both values equal the member's own, whether or not "祖父" is among the wheel's rows.
        EXPECT_EQ(body.value("famsa", ""), *c.famsa);
        EXPECT_EQ(body.value("oldfamsa", ""), *c.famsa);
    }
}

TEST_F(EmployeeFamilyTest, AMissingRequiredValueBringsTheSameDialogBackWithTheEntries)
{
    open();
    auto fields = openAddDialog();
    ASSERT_EQ(fields.size(), 9u);
    probe::type(fields[1], QStringLiteral("  "));    // blanks are a value
    probe::type(fields[2], QStringLiteral("芳"));
    probe::type(fields[6], QStringLiteral("苏州第一中学"));
    // Relationship and gender were never set, so confirming is expected to raise the check alert
    // without sending anything.
    confirm();
    ASSERT_TRUE(waitForAlert(QStringLiteral("错误")));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("家庭成员关系、姓氏、名字和性别不能为空。"));
    probes::tapAlertAction(QStringLiteral("确定"));
    ASSERT_TRUE(waitForAlert(QStringLiteral("新增家庭成员/社会关系")));
    // The fields are read again because the dialog is presented anew; its entries must still match
    // what was typed, blanks included.
    fields = probes::presentedAlert()->textFields();
    EXPECT_EQ(fields[1]->text(), QStringLiteral("  "));
    EXPECT_EQ(fields[6]->text(), QStringLiteral("苏州第一中学"));
    EXPECT_EQ(countTo(kFamilyPath), 0);
}

TEST_F(EmployeeFamilyTest, DoneOnAnUntouchedWheelWritesWhatItShows)
{
    open();
    tapRow({3, 0});
    ASSERT_TRUE(waitForAlert(QStringLiteral("新增家庭成员/社会关系")));
    auto fields = probes::presentedAlert()->textFields();
    ASSERT_EQ(fields.size(), 9u);
    doneOnUntouchedWheel(fields[3]);   // preselected on the member's gender
    EXPECT_EQ(fields[3]->text(), QStringLiteral("女"));
    doneOnUntouchedWheel(fields[4]);   // preselected on the member's birth date
    EXPECT_EQ(fields[4]->text(), QStringLiteral("1990/03/02"));
    probes::tapAlertAction(QStringLiteral("取消"));
    probes::flushEvents();

    // In the add dialog nothing is preselected, so Done writes each wheel's first shown value: "存"
    // for field 7 and today's formatted date for field 4.
    fields = openAddDialog();
    ASSERT_EQ(fields.size(), 9u);
    doneOnUntouchedWheel(fields[7]);
    EXPECT_EQ(fields[7]->text(), QStringLiteral("存"));
    doneOnUntouchedWheel(fields[4]);   // today
    EXPECT_EQ(fields[4]->text(), app::formdate::formatDate(app::formdate::today()));
}

TEST_F(EmployeeFamilyTest, TheWindowTakesNoInputFromSendToReplyWhateverTheReply)
{
    struct Case {
        const char* name;
        std::optional<Json> reply;   // none: bytes that are no HTTP reply
        const char* title;
        const char* message;
    };
    // A text "code" is reported as "数据错误!!!" under "提示" rather than as a success, and bytes that
    // are no HTTP reply end in "网络错误!".
    const Case cases[] = {
        {"saved", Json{{"code", 1}, {"msg", "ok"}}, "", "ok"},
        {"refused", Json{{"code", 0}, {"msg", "不允许"}}, "提示", "不允许"},
        {"code as a text", Json{{"code", "1"}, {"msg", "ok"}}, "提示", "数据错误!!!"},
        {"signed in elsewhere", Json{{"code", 9}, {"msg", "x"}}, "异地登录提醒", "账号在其他设备登陆，请重新登录！"},
        {"not an HTTP reply", std::nullopt, "提示", "网络错误!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.reset();
        server.replyJson(path(kRecordPath), sampleRecord());
        open();
        if (c.reply)
            server.replyJson(path(kFamilyPath), *c.reply);
        else
            server.rawReply(path(kFamilyPath), "garbage");
        // The 300 ms delay keeps the request open long enough to observe the lock.
        server.setDelay(path(kFamilyPath), 300);
        tapRow({3, 0});
        ASSERT_TRUE(waitForAlert(QStringLiteral("新增家庭成员/社会关系")));
        // Tapped without the fixture's confirm(), so the lock is checked before any events are
        // flushed.
        probes::tapAlertAction(QStringLiteral("确认"));
        ASSERT_TRUE(locked());
        // A tap while locked reaches nothing.
        probe::tap(screen->editButton());
        // In every case the lock is expected to lift once the reply's alert message is showing.
        ASSERT_TRUE(probes::waitUntil([&] { return probes::alertMessage() == QString::fromUtf8(c.message); }, probes::kWaitCeilingMs));
        EXPECT_EQ(probes::alertTitle(), QString::fromUtf8(c.title));
        EXPECT_FALSE(locked());
        // The 400 ms wait gives a queued edit tap time to act. Edit mode staying off shows the tap
        // made while locked was never delivered later.
        probes::waitUntil([] { return false; }, 400);
        EXPECT_FALSE(screen->isEditable());
    }
}

TEST_F(EmployeeFamilyTest, AScreenClosedDuringTheRequestGivesTheWindowBackAndIgnoresTheReply)
{
    open();
    server.replyJson(path(kFamilyPath), {{"code", 1}, {"msg", "ok"}});
    server.setDelay(path(kFamilyPath), 300);
    tapRow({3, 0});
    ASSERT_TRUE(waitForAlert(QStringLiteral("新增家庭成员/社会关系")));
    confirm();
    ASSERT_TRUE(locked());
    // Popping the screen without animation while the request is still out is expected to release
    // the lock at once, not when the reply comes.
    navigation->pop(false);
    probes::flushEvents();
    EXPECT_FALSE(locked());
    ASSERT_TRUE(probes::waitForReplies());   // the late reply has landed
    // When the late reply lands no alert is presented, so the reply was ignored.
    EXPECT_EQ(probes::presentedAlert(), nullptr);
    EXPECT_FALSE(locked());
}

} // namespace
