// The Notes delegate settings form over the stand-in server.
#include "DelegationFixture.h"

#include "app/delegation/AgentACMViewController.h"
#include "app/delegation/NotesagentViewController.h"
#include "platform/ui/TableView.h"
#include "app/formmakers/LabelPerRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePickerSheet.h"
#include "platform/ui/Label.h"
#include "platform/ui/StringPickerSheet.h"
#include "platform/ui/Toast.h"
#include "support/WaitProbes.h"

#include <QFontInfo>

using app::Json;
using Form = app::NotesagentViewController;
using Kind = Form::Kind;

namespace {

// One settings record: the general agent has dates and its switch on, and the document agent has a
// name but switch 0 and no dates. The petition part is empty, and no db is sent.
Json settingsFor(const char* agent, const char* start = "2026/12/01", const char* end = "2026/12/31",
                 const char* on = "1")
{
    Json it = {{"agentname", "文档"}, {"agentstart", "0"}, {"magent", agent}, {"magtswitch", on},
               {"medate", end}, {"msdate", start}, {"pubedate", ""}, {"pubsdate", ""},
               {"subagedate", ""}, {"subagsdate", ""}, {"subagtswitch", "0"}, {"submitagent", ""}};
    return {{"code", 1}, {"msg", "ok"}, {"server", "notes"}, {"checkitems", Json::array({it})}};
}

class SettingsForm : public DelegationTest {
protected:
    void SetUp() override
    {
        DelegationTest::SetUp();
        // Three companies, the signed-in user's own company first; a save replies with the message
        // the success alert shows.
        server.replyJson(path("/notesdlr/checkDLRCompany"),
                         {{"code", 1}, {"msg", "ok"}, {"companies", {"示例公司", "示例电力公司", "示例物流公司"}}});
        server.replyJson(path("/notesdlr/checkDLRForApplyMan"), settingsFor("长江"));
        server.replyJson(path("/notesdlr/notessetDLR"), {{"code", 1}, {"msg", "代理人已设定"}});
    }
    Form* open()
    {
        auto* form = push(new Form);
        // The form is ready once the own company is shown and the company list has arrived. A
        // timeout is only recorded, so the form is still returned.
        EXPECT_TRUE(probes::waitUntil([&] { return form->companyShown() == QStringLiteral("示例公司")
                                               && form->queryCompanyModel().has_value(); }, probes::kWaitCeilingMs));
        return form;
    }
    // Writes straight into a row's value label. The save checks read these labels, so a test can
    // set any text, even one no picker would produce.
    static void show(app::LabelPerRow& row, const QString& text) { row.cell()->subTitleLabel()->setText(text); }
    Json saveAndConfirm(Form* form)
    {
        // Counting first lets the wait demand one new request, not any earlier one. The returned
        // body is empty Json when no request came.
        const int before = countTo("/notesdlr/notessetDLR");
        form->saveAgents();
        EXPECT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
        if (!waitForRequest("/notesdlr/notessetDLR", before + 1)) {
            ADD_FAILURE() << "no notessetDLR request";
            return Json();
        }
        return server.requestsTo(path("/notesdlr/notessetDLR")).back().json();
    }
};

} // namespace

TEST_F(SettingsForm, OpeningLoadsTheCompaniesAndTheOwnCompanysSettings)
{
    Form* form = open();
    ASSERT_FALSE(server.requestsTo(path("/notesdlr/checkDLRForApplyMan")).isEmpty());
    // Opening asks for the own company's settings, with that company as both company and
    // usercompany.
    const auto sent = server.requestsTo(path("/notesdlr/checkDLRForApplyMan")).front().form();
    EXPECT_EQ(sent.value("company"), QStringLiteral("示例公司"));
    EXPECT_EQ(sent.value("usercompany"), QStringLiteral("示例公司"));
    EXPECT_EQ(form->agentShown(Kind::general), QStringLiteral("长江"));
    EXPECT_EQ(form->startShown(Kind::general), QStringLiteral("2026/12/01"));
    EXPECT_EQ(form->agentShown(Kind::document), QStringLiteral("文档"));
    // Each switch follows its own field: general magtswitch 1 is on, while document agentstart 0
    // and petition subagtswitch 0 are off.
    EXPECT_TRUE(form->switchOn(Kind::general));
    EXPECT_FALSE(form->switchOn(Kind::document));
    EXPECT_FALSE(form->switchOn(Kind::petition));
    // The fill also sets the stored dates, so the end-date limits follow what is shown.
    EXPECT_EQ(form->storedDate(QStringLiteral("01")), QStringLiteral("2026/12/01"));
    // The company heading is 22 points, one pixel a point.
    EXPECT_EQ(QFontInfo(form->companyNameRow().cell()->titleLabel()->font()).pixelSize(), 22);
}

TEST_F(SettingsForm, EmptyCheckitemsLeaveEveryRowBlankAndEverySwitchOff)
{
    Json reply = settingsFor("x");
    reply["checkitems"] = Json::array();
    server.replyJson(path("/notesdlr/checkDLRForApplyMan"), reply);
    Form* form = open();
    for (Kind kind : {Kind::general, Kind::document, Kind::petition}) {
        EXPECT_TRUE(form->agentShown(kind).isEmpty());
        EXPECT_TRUE(form->startShown(kind).isEmpty());
        EXPECT_FALSE(form->switchOn(kind));
    }
}

TEST_F(SettingsForm, ALoadFailureAlertsAndClosesTheFormOnConfirm)
{
    // A company-list failure with code 0 shows the server's message in an alert, and confirming it
    // closes the form.
    server.replyJson(path("/notesdlr/checkDLRCompany"), {{"code", 0}, {"msg", "没有权限"}});
    auto* form = push(new Form);
    ASSERT_TRUE(waitForAlert(QStringLiteral("提示")));
    EXPECT_EQ(probes::presentedAlert()->message(), QStringLiteral("没有权限"));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    probes::flushEvents();
    EXPECT_NE(navigation->topViewController(), form);
}

TEST_F(SettingsForm, SaveChecksRunInOrderAndStopAtTheFirstFailure)
{
    struct Case {
        const char* name;
        std::function<void(Form*)> set;
        const char* toast;
    };
    // Checks run in this order: general start, general end, general order, then document, then
    // petition. The first case makes the petition invalid too, yet only the general toast appears.
    // A start written with dashes does not parse and is reported as start after end.
    const Case cases[] = {
        {"general start empty, petition wrong too",
         [](Form* f) {
             show(f->startRow(Kind::general), {});
             f->setSwitch(Kind::petition, true);
         },
         "一般代理人开始日期不可为空"},
        {"general end empty", [](Form* f) { show(f->endRow(Kind::general), {}); }, "一般代理人结束日期不可为空"},
        {"general start after end",
         [](Form* f) { show(f->startRow(Kind::general), QStringLiteral("2027/01/01")); },
         "一般代理人开始日期大于结束日期，请重新挑选日期"},
        {"a server date that does not read",
         [](Form* f) { show(f->startRow(Kind::general), QStringLiteral("2026-12-01")); },
         "一般代理人开始日期大于结束日期，请重新挑选日期"},
        {"document start empty", [](Form* f) { f->setSwitch(Kind::document, true); }, "公文代理人开始日期不可为空"},
        {"petition end empty",
         [](Form* f) {
             // The petition is on, with a start but no end, so the end check is what fails.
             f->setSwitch(Kind::petition, true);
             show(f->startRow(Kind::petition), QStringLiteral("2026/12/01"));
         },
         "签呈代理人结束日期不可为空"},
    };
    Form* form = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from blank rows with every switch off, then gets a valid general range
        // with its switch on, so only the case's own change can fail.
        for (Kind kind : {Kind::general, Kind::document, Kind::petition}) {
            show(form->startRow(kind), {});
            show(form->endRow(kind), {});
            form->setSwitch(kind, false);
        }
        form->setSwitch(Kind::general, true);
        show(form->startRow(Kind::general), QStringLiteral("2026/12/01"));
        show(form->endRow(Kind::general), QStringLiteral("2026/12/31"));
        ui::Toast::clearRecord();
        c.set(form);
        form->saveAgents();
        EXPECT_EQ(ui::Toast::lastMessage(), QString::fromUtf8(c.toast));
        EXPECT_TRUE(probes::alertTitle().isEmpty());
    }
    // No failing save ever reached the server.
    EXPECT_EQ(countTo("/notesdlr/notessetDLR"), 0);
}

TEST_F(SettingsForm, EqualDatesPassAndTheConfirmationNamesTheScope)
{
    Form* form = open();
    // An end equal to the start passes the order check.
    show(form->endRow(Kind::general), QStringLiteral("2026/12/01"));
    form->saveAgents();
    EXPECT_EQ(probes::alertTitle(), QStringLiteral("确定保存吗？"));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("取消")));
    probes::flushEvents();
    EXPECT_EQ(countTo("/notesdlr/notessetDLR"), 0);
    EXPECT_TRUE(form->saveButton()->isEnabled());

    // Choosing all companies changes the confirmation title and sends company all, while
    // usercompany stays the own company.
    form->setAllCompanies(true);
    form->saveAgents();
    EXPECT_EQ(probes::alertTitle(), QStringLiteral("确定将所有公司的代理人都设定跟该公司的代理人一致 ?"));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    // Confirming disables the button before the reply comes.
    EXPECT_FALSE(form->saveButton()->isEnabled());
    ASSERT_TRUE(waitForRequest("/notesdlr/notessetDLR"));
    const Json body = server.requestsTo(path("/notesdlr/notessetDLR")).back().json();
    EXPECT_EQ(body["company"], "all");
    EXPECT_EQ(body["usercompany"], "示例公司");
    EXPECT_EQ(body["magtswitch"], "1");
    // The document switch is off and goes out as an empty agentstart, not the loaded 0.
    EXPECT_EQ(body["agentstart"], "");
    EXPECT_EQ(body["agentname"], "文档");   // a kind switched off still sends what it shows
    ASSERT_TRUE(waitForAlert(QStringLiteral("保存成功")));
    EXPECT_EQ(probes::presentedAlert()->message(), QStringLiteral("代理人已设定"));
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    probes::flushEvents();
    EXPECT_NE(navigation->topViewController(), form);
}

TEST_F(SettingsForm, ClearingBlanksTheAgentsOnly)
{
    Form* form = open();
    // Clearing empties only the agent names; dates, switches and the own company are sent as
    // loaded.
    form->clearAgents();
    const Json body = saveAndConfirm(form);
    EXPECT_EQ(body["magent"], "");
    EXPECT_EQ(body["agentname"], "");
    EXPECT_EQ(body["msdate"], "2026/12/01");
    EXPECT_EQ(body["medate"], "2026/12/31");
    EXPECT_EQ(body["magtswitch"], "1");
    EXPECT_EQ(body["company"], "示例公司");
}

TEST_F(SettingsForm, AFailedSaveReenablesTheButton)
{
    Form* form = open();
    server.replyJson(path("/notesdlr/notessetDLR"), {{"code", 0}, {"msg", "保存出错"}});
    saveAndConfirm(form);
    // A code 0 reply shows the server message as a toast and enables the button again.
    ASSERT_TRUE(waitForToast(QStringLiteral("保存出错")));
    EXPECT_TRUE(form->saveButton()->isEnabled());

    server.replyJson(path("/notesdlr/notessetDLR"), {{"code", 9}, {"msg", "elsewhere"}});
    saveAndConfirm(form);
    // Code 9 raises the fixed signed-in-elsewhere alert instead; the server's own message is not
    // shown.
    ASSERT_TRUE(waitForAlert(QStringLiteral("异地登录提醒")));
    EXPECT_EQ(probes::presentedAlert()->message(), QStringLiteral("账号在其他设备登陆，请重新登录！"));
}

TEST_F(SettingsForm, AnAgentPickFillsOnlyItsKind)
{
    Form* form = open();
    // Typeflag 2 fills the document agent and leaves the general one as loaded.
    form->selectAgent(QStringLiteral("甲,乙"), QStringLiteral("2"));
    EXPECT_EQ(form->agentShown(Kind::document), QStringLiteral("甲,乙"));
    EXPECT_EQ(form->agentShown(Kind::general), QStringLiteral("长江"));
    form->selectAgent(QStringLiteral("丙"), QStringLiteral("7"));
    // An unknown typeflag such as 7 fills no row, so the petition row keeps its empty load.
    EXPECT_EQ(form->agentShown(Kind::petition), QString());
}

TEST_F(SettingsForm, DateRangesFollowTheStartAndNeverEndBeforeIt)
{
    struct Case {
        const char* name;
        const char* start;   // shown as the document start ("" for none)
        QDate minimum;
        QDate maximum;
    };
    // Today is 2026-12-13.
    const Case cases[] = {
        {"no start", "", QDate(2025, 12, 1), QDate(2027, 12, 31)},
        {"a start in December", "2026/12/20", QDate(2026, 12, 20), QDate(2027, 12, 31)},
        {"a start in the next year", "2027/03/05", QDate(2027, 3, 5), QDate(2027, 3, 31)},
        {"a start beyond the next year's month", "2027/12/31", QDate(2027, 12, 31), QDate(2027, 12, 31)},
    };
    Form* form = open();
    // The no-start case must come first, since each later case leaves a document start shown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Key 03 opens the document start picker. After cancel, dateSelected still fills that row,
        // taking the dashed form the sheet reports and showing it with slashes.
        form->openStartDatePicker(QStringLiteral("03"));
        ASSERT_TRUE(form->datePicker());
        const QString start = QString::fromLatin1(c.start);
        form->datePicker()->cancel();
        probes::flushEvents();
        if (!start.isEmpty())
            form->dateSelected(QString(start).replace(u'/', u'-'));   // as the sheet reports it
        // Key 04 is the document end picker; its range is read before it is cancelled.
        form->openEndDatePicker(QStringLiteral("04"));
        ASSERT_TRUE(form->datePicker());
        EXPECT_EQ(form->datePicker()->wheel()->minimumDate(), c.minimum);
        EXPECT_EQ(form->datePicker()->wheel()->maximumDate(), c.maximum);
        form->datePicker()->cancel();
        probes::flushEvents();
        if (!start.isEmpty()) {
            EXPECT_EQ(form->startShown(Kind::document), start);
        }
    }
    // The general end date keeps its own start.
    form->openEndDatePicker(QStringLiteral("02"));
    EXPECT_EQ(form->datePicker()->wheel()->minimumDate(), QDate(2026, 12, 1));
    form->datePicker()->cancel();
}

TEST_F(SettingsForm, AReplyForACompanyNoLongerShownIsDropped)
{
    Form* form = open();
    // The first company's reply is held back 400 ms. flushEvents sends that request before the
    // delay and the reply are switched for the second company.
    server.setDelay(path("/notesdlr/checkDLRForApplyMan"), 400);
    server.replyJson(path("/notesdlr/checkDLRForApplyMan"), settingsFor("电力的人"));
    form->companySelected(QStringLiteral("示例电力公司"));
    probes::flushEvents();
    server.setDelay(path("/notesdlr/checkDLRForApplyMan"), 0);
    server.replyJson(path("/notesdlr/checkDLRForApplyMan"), settingsFor("物流的人"));
    form->companySelected(QStringLiteral("示例物流公司"));
    ASSERT_TRUE(probes::waitUntil([&] { return form->agentShown(Kind::general) == QStringLiteral("物流的人"); }, probes::kWaitCeilingMs));
    // Only after the older reply has arrived does the check show it was dropped: the shown agent
    // and company stay those of the later choice.
    ASSERT_TRUE(probes::waitForReplies());   // the slower, older reply has landed too
    EXPECT_EQ(form->agentShown(Kind::general), QStringLiteral("物流的人"));
    EXPECT_EQ(form->companyShown(), QStringLiteral("示例物流公司"));
}

TEST_F(SettingsForm, TheCompanyPickerListsTheCompaniesAndReportsEachStop)
{
    Form* form = open();
    form->showCompanyPicker();
    ASSERT_TRUE(form->companyPicker());
    // All three companies appear in the picker's first column, and selecting its third row asks
    // for that company's settings as a second request.
    EXPECT_EQ(form->companyPicker()->rows(0).size(), 3u);
    form->companyPicker()->selectRow(0, 2);
    ASSERT_TRUE(waitForRequest("/notesdlr/checkDLRForApplyMan", 2));
    EXPECT_EQ(server.requestsTo(path("/notesdlr/checkDLRForApplyMan")).back().form().value("company"),
              QStringLiteral("示例物流公司"));
}

TEST_F(SettingsForm, AnAgentRowOpensThePickerAndItsChoiceFillsThatRow)
{
    server.replyJson(path("/main/allHREmployee"),
                     {{"code", 1}, {"msg", "ok"},
                      {"checkitems", {{{"username", "长江"}, {"jobnumber", "E1"}, {"ou1", "示例公司"}}}}});
    Form* form = open();
    form->openAgentPicker(QStringLiteral("3"));
    auto* picker = probes::topScreenAs<app::AgentACMViewController>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->typeflag, QStringLiteral("3"));
    EXPECT_TRUE(picker->selectednumbers.isEmpty());
    ASSERT_TRUE(probes::waitUntil([&] { return picker->addressSource().size() == 1; }, probes::kWaitCeilingMs));
    // The directory holds one person, so row 0 of section 0 is that person.
    picker->didSelect(*picker->tableView(), {0, 0});
    picker->rightBarButtonClick();
    probes::flushEvents();
    // Confirming pops back to the form and fills only the petition row; the general row holds the
    // same name from the fill.
    EXPECT_EQ(probes::topScreen(), form);
    EXPECT_EQ(form->agentShown(Kind::petition), QStringLiteral("长江"));
    EXPECT_EQ(form->agentShown(Kind::general), QStringLiteral("长江"));   // from the fill
}
