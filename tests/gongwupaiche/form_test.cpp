/*
 * Drives the vehicle-dispatch form controller through the PaicheFormTest fixture. The tests cover
 * opening in create, detail and huiban modes, picking times through the date-time sheet, the
 * ordered send checks, the create request and its failures, the 45-character text limit, and the
 * lift of the table above the keyboard. Each test opens a fresh form with open() and fills it with
 * fillIn() or step by step. It then reads the result from the rows, toasts and alerts, and from
 * the requests the fake server recorded, where countTo and requestsTo show which calls were made.
 */
#include "form_fixture.h"

#include "platform/foundation/Log.h"
#include "platform/ui/KeyboardNotifications.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "support/InputProbes.h"

#include <QImage>

#include <functional>
#include <vector>

namespace {

using Form = app::PaicheShenqingViewController;

// In create mode open() already waited for the supervisor. The form name comes from a separate
// load and is awaited here, and its request must carry tableName gongwupaiche. The reason counter
// starts at 0/45, and of the three rows checked only the reviewer row shows in a new form.
TEST_F(PaicheFormTest, OpensWithTheNamesAndTheSupervisor)
{
    open();
    EXPECT_EQ(form->title(), QStringLiteral("填写公务派车"));
    EXPECT_EQ(form->zhuguan(), QStringLiteral("王主管"));
    EXPECT_TRUE(probes::waitUntil([&] { return form->formNameRow()->title == QStringLiteral("公务派车单"); }));
    EXPECT_EQ(form->companyRow()->title, QStringLiteral("示例公司"));
    ASSERT_FALSE(server.requestsTo(path("/common/getfromName")).isEmpty());
    EXPECT_EQ(server.requestsTo(path("/common/getfromName")).back().form().value(QStringLiteral("tableName")),
              QStringLiteral("gongwupaiche"));
    EXPECT_EQ(form->reasonRow()->subTitle, QStringLiteral("0/45"));
    EXPECT_TRUE(form->isRowShown(form->reviewerRow()));
    EXPECT_FALSE(form->isRowShown(form->driverRow()));
    EXPECT_FALSE(form->isRowShown(form->bingcheRow()));
}

// An empty frmname is treated like a missing company. The same 提示 alert with kNoCompanyMessage
// appears, and tapping 确定 removes the form from the top of the stack.
TEST_F(PaicheFormTest, AFormNameMissingClosesTheFormLikeACompanyMissing)
{
    server.replyJson(path("/common/getfromName"), {{"code", 1}, {"companyname", "示例公司"}, {"frmname", ""}});
    open();
    ASSERT_TRUE(waitForAlert(QStringLiteral("提示")));
    EXPECT_EQ(probes::alertMessage(), app::FormBaseViewController::kNoCompanyMessage);
    probes::tapAlertAction(QStringLiteral("确定"));
    EXPECT_TRUE(probes::waitUntil([&] { return probes::topScreen() != form; }));
}

// The picked moment is stored as "yyyy/MM/dd HH:mm" text, and timeParts splits that text back into
// zero-padded date, hour and minute strings.
TEST_F(PaicheFormTest, APickedTimeGivesTheFieldAndItsThreeParts)
{
    open();
    pickTime(true, QDateTime(QDate(2021, 3, 5), QTime(9, 5)));
    EXPECT_EQ(form->startText(), QStringLiteral("2021/03/05 09:05"));
    const auto parts = Form::timeParts(form->startText());
    EXPECT_EQ(parts.date, QStringLiteral("2021/03/05"));
    EXPECT_EQ(parts.hour, QStringLiteral("09"));
    EXPECT_EQ(parts.minute, QStringLiteral("05"));
    EXPECT_EQ(form->endText(), QString());
    // Missing parts count as 0; no components change nothing.
    form->selectenddatetime();
    // Cancelling the sheet leaves the end field empty, so the next end value can only come from
    // applyPickedDate.
    form->dateTimePicker()->cancel();
    probes::flushEvents();
    QStringList console;
    platform::log::setSink([&console](const QString& line) { console << line; });
    // Components with no hour and a minute of 7 give "00:07". The log line names only the
    // components that are present. The sink is swapped in to capture that line and reset right
    // after, so later logging is not captured.
    form->applyPickedDate(ui::DateComponents{2021, 3, 6, std::nullopt, 7});
    platform::log::setSink({});
    EXPECT_EQ(form->endText(), QStringLiteral("2021/03/06 00:07"));
    EXPECT_TRUE(console.contains(QStringLiteral("dateComponents = year: 2021 month: 3 day: 6 minute: 7"))) << console.join(u'|').toStdString();
    // A null components value is ignored, and the end keeps its last text.
    form->applyPickedDate(std::nullopt);
    EXPECT_EQ(form->endText(), QStringLiteral("2021/03/06 00:07"));
}

TEST_F(PaicheFormTest, ChecksRunInOrder)
{
    // Each step mends what the step before it was refused for and leaves every later field
    // wrong, so a check that ran early or late would answer with another message.
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* outcome;
    };
    const QDate day(2021, 3, 5);
    // Two spaces pass the reason check, so the check looks at length and not at trimmed text. One
    // day serves every time step: equal times and an end a day earlier are both refused. The last
    // reviewer must be the supervisor, 王主管, from the getDeptManager reply.
    const Step steps[] = {
        {"nothing filled in", [] {}, "申请事由不能为空"},
        {"spaces pass the reason", [this] { setText(form->reasonRow(), QStringLiteral("  ")); }, "派车时间不能为空"},
        {"only the end time", [&] { pickTime(false, QDateTime(day, QTime(9, 5))); }, "派车时间不能为空"},
        {"equal times", [&] { pickTime(true, QDateTime(day, QTime(9, 5))); }, "开始时间必须小于结束时间"},
        {"end before start", [&] { pickTime(false, QDateTime(day.addDays(-1), QTime(23, 0))); },
         "开始时间必须小于结束时间"},
        {"start before end", [&] { pickTime(false, QDateTime(day, QTime(17, 30))); }, "派车方式不能为空"},
        {"接人 ticked, no place", [this] { form->checkButton(); }, "派车地点不能为空"},
        {"only the pick-up place", [this] { setText(form->jierenAddressRow(), QStringLiteral("总部")); },
         "派车地点不能为空"},
        {"both places", [this] { setText(form->songrenAddressRow(), QStringLiteral("机场")); }, "乘车人员不能为空"},
        {"passengers", [this] { setText(form->passengersRow(), QStringLiteral("张三,李四")); }, "请挑选复核人员"},
        {"last reviewer not the supervisor",
         [this] { form->selectChangyong({QStringLiteral("王主管"), QStringLiteral("李四")}); },
         "最后一位复核人员不是单位主管 王主管，请重新挑选"},
        {"reviewers ending in the supervisor",
         [this] { form->selectChangyong({QStringLiteral("李四"), QStringLiteral("王主管")}); }, "confirm"},
    };
    // One form goes through all steps, so each change stays in place for the following steps.
    open();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // sendOutcome answers the confirmation with 取消, so even the final step sends nothing,
        // which the count of create requests then shows.
        EXPECT_EQ(sendOutcome(), QString::fromUtf8(step.outcome));
    }
    EXPECT_EQ(countTo("/notes/notescreateGWPC"), 0);
}

// A full send. Tapping 确定 disables the send button while the request is out. The success alert
// shows the returned frmno, and closing it removes the form from the top.
TEST_F(PaicheFormTest, SendsTheFormAndClosesOnTheFiledAlert)
{
    open();
    fillIn();
    // fillIn ticked 接人 with checkButton. checkButtons also brings in 送人, so jieren goes out as
    // "接人,送人".
    form->checkButtons();
    setText(form->mattersRow(), QStringLiteral("带样品"));
    server.replyJson(path("/notes/notescreateGWPC"), {{"code", 1}, {"frmno", "PC77"}});
    form->saveAndSend();
    ASSERT_TRUE(waitForAlert(app::FormBaseViewController::kConfirmTitle));
    probes::tapAlertAction(QStringLiteral("确定"));
    EXPECT_FALSE(sendButton()->isEnabled());
    ASSERT_TRUE(waitForAlert(QStringLiteral("派车单开立成功")));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("单号为：PC77"));
    // The body has exactly 20 keys. The times go out split into date, hour and minute, where and
    // where2 carry the pick-up and drop-off places, deptflow joins the reviewers with commas, and
    // the password goes out with its quote and ampersand unchanged.
    const Json body = formKeys(server.lastRequest().json());
    EXPECT_EQ(body.size(), 20u);
    EXPECT_EQ(body["jieren"], "接人,送人");
    EXPECT_EQ(body["lyr"], "2021/03/05");
    EXPECT_EQ(body["s"], "09");
    EXPECT_EQ(body["f"], "05");
    EXPECT_EQ(body["lyr2"], "2021/03/05");
    EXPECT_EQ(body["s2"], "17");
    EXPECT_EQ(body["f2"], "30");
    EXPECT_EQ(body["where"], "总部");
    EXPECT_EQ(body["where2"], "机场");
    EXPECT_EQ(body["deptflow"], "李四,王主管");
    EXPECT_EQ(body["others"], "带样品");
    EXPECT_EQ(body["password"], "pa\"ss&1");
    probes::tapAlertAction(QStringLiteral("确定"));
    EXPECT_TRUE(probes::waitUntil([&] { return probes::topScreen() != form; }));
}

// A user name equal to the supervisor's, with the reviewers cleared, hides the reviewer row and
// sends to notescreatedwzg with an empty deptflow. A name that is only part of the supervisor's
// takes notescreateGWPC with the reviewers. Each case pushes a new form through open().
TEST_F(PaicheFormTest, OnlyTheSupervisorThemselfTakesTheSupervisorPath)
{
    struct Case {
        const char* username;
        bool reviewers;
        const char* path;
    };
    // A user name merely contained in the supervisor's files on the normal path.
    const Case cases[] = {{"王主管", false, "/notes/notescreatedwzg"}, {"王主", true, "/notes/notescreateGWPC"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.username);
        // The user name is set before open(), so the form is built under that user.
        app::User::shared().setUsername(QString::fromUtf8(c.username));
        open();
        fillIn();
        if (!c.reviewers) {
            form->clearReviewers();
            EXPECT_FALSE(form->isRowShown(form->reviewerRow()));
            EXPECT_EQ(form->reviewersText(), QString());
        }
        server.replyJson(path(c.path), {{"code", 1}, {"frmno", "PC1"}});
        form->saveAndSend();
        ASSERT_TRUE(waitForAlert(app::FormBaseViewController::kConfirmTitle));
        probes::tapAlertAction(QStringLiteral("确定"));
        ASSERT_TRUE(waitForRequest(c.path));
        // deptflow is empty on the supervisor path and "李四,王主管" on the normal path, matching
        // whether reviewers were kept.
        EXPECT_EQ(formKeys(server.lastRequest().json())["deptflow"], std::string(c.reviewers ? "李四,王主管" : ""));
        ASSERT_TRUE(waitForAlert(QStringLiteral("派车单开立成功")));
        probes::tapAlertAction(QStringLiteral("确定"));
        probes::flushEvents();
    }
}

// Three failing replies. A numeric frmno fails decoding and shows the 数据错误!!! toast. Code 3 shows
// its msg as a toast. Code 9 brings up the remote-login alert instead. In every case the send
// button is enabled again and the filled fields stay as they were.
TEST_F(PaicheFormTest, AFailedSendingKeepsTheFormAndGivesTheButtonBack)
{
    struct Case {
        const char* what;
        Json reply;
        const char* toast;   // empty: the remote-login alert
    };
    const Case cases[] = {
        {"mistyped number", {{"code", 1}, {"frmno", 5}}, "数据错误!!!"},
        {"server message", {{"code", 3}, {"msg", "派车系统维护中"}}, "派车系统维护中"},
        {"signed in elsewhere", {{"code", 9}, {"msg", "x"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        fillIn();
        server.replyJson(path("/notes/notescreateGWPC"), c.reply);
        form->saveAndSend();
        ASSERT_TRUE(waitForAlert(app::FormBaseViewController::kConfirmTitle));
        probes::tapAlertAction(QStringLiteral("确定"));
        // An empty toast string tests false here, which selects the alert branch.
        if (*c.toast) {
            EXPECT_TRUE(waitForToast(QString::fromUtf8(c.toast)));
        } else {
            ASSERT_TRUE(waitForAlert(QStringLiteral("异地登录提醒")));
            EXPECT_EQ(probes::alertMessage(), QStringLiteral("账号在其他设备登陆，请重新登录！"));
        }
        EXPECT_TRUE(sendButton()->isEnabled());
        EXPECT_EQ(form->passengersText(), QStringLiteral("张三,李四"));
        EXPECT_EQ(form->startText(), QStringLiteral("2021/03/05 09:05"));
        EXPECT_EQ(form->reviewersText(), QStringLiteral("李四,王主管"));
    }
}

// A listed form: only 送人, no end minute, a shared car, a driver and a plate.
app::PaicheData listedRecord()
{
    // f2 is left unset, which makes the detail end time empty. type "210" contains a "1", which
    // shows the shared-car row, and jieren holds only 送人.
    app::PaicheData r;
    r.frmno = QStringLiteral("PC5");
    r.frmstate = QStringLiteral("已核准");
    r.reasons = QStringLiteral("接待");
    r.lyr = QStringLiteral("2021/03/05");
    r.s = QStringLiteral("08");
    r.f = QStringLiteral("30");
    r.lyr2 = QStringLiteral("2021/03/05");
    r.s2 = QStringLiteral("17");
    r.jieren = QStringLiteral("送人");
    r.name2 = QStringLiteral("张三");
    r.name3 = QStringLiteral("等二人");
    r.others = QStringLiteral("带");
    r.others2 = QStringLiteral("样品");
    r.type = QStringLiteral("210");
    r.name = QStringLiteral("赵师傅");
    r.numbel = QStringLiteral("沪A1");
    return r;
}

TEST_F(PaicheFormTest, DetailShowsTheRecordReadOnly)
{
    open(app::FormType::detail, listedRecord());
    EXPECT_EQ(form->title(), QStringLiteral("PC5"));
    EXPECT_EQ(form->statusRow()->subTitle, QStringLiteral("已核准"));
    // Detail mode writes the start as "date HH : MM" with spaced colons, unlike the "HH:mm" of a
    // picked time.
    EXPECT_EQ(form->startText(), QStringLiteral("2021/03/05 08 : 30"));
    EXPECT_EQ(form->endText(), QString());   // no end minute
    // Passengers join name2 and name3 with no separator, and matters join others and others2 the
    // same way.
    EXPECT_EQ(form->passengersText(), QStringLiteral("张三等二人"));
    EXPECT_EQ(form->mattersText(), QStringLiteral("带样品"));
    // Only the way taken shows, ticked.
    EXPECT_TRUE(form->isRowShown(form->wayRow()));
    // Only 送人 is on, and the way group reports it as the single flag "1".
    EXPECT_EQ(form->wayRow()->cell()->checkGroupView()->selectedFlags(), QStringList{QStringLiteral("1")});
    EXPECT_FALSE(form->jierenChecked());
    EXPECT_TRUE(form->songrenChecked());
    EXPECT_TRUE(form->isRowShown(form->bingcheRow()));   // any "1" in the type
    EXPECT_TRUE(form->isRowShown(form->driverRow()));
    EXPECT_FALSE(form->isRowShown(form->reviewerRow()));
    EXPECT_FALSE(form->sendButton());
    // Each listed row is disabled. After this loop a tap on the way boxes and on the start row
    // changes nothing.
    for (const app::RowMaker* row : {static_cast<app::RowMaker*>(form->reasonRow()),
                                     static_cast<app::RowMaker*>(form->songrenAddressRow()),
                                     static_cast<app::RowMaker*>(form->wayRow()),
                                     static_cast<app::RowMaker*>(form->startRow())})
        EXPECT_FALSE(row->enabled());
    // The way boxes take no tap.
    form->checkButton();
    EXPECT_FALSE(form->jierenChecked());
    // Showing a form asks no supervisor, and nothing opens a picker.
    form->selectstartdatetime();
    EXPECT_FALSE(form->dateTimePicker());
    // No supervisor load happens when a form is only shown.
    EXPECT_EQ(countTo("/common/getDeptManager"), 0);

    // A record without a number keeps the new form's title; one without a way shows no way row.
    open(app::FormType::detail, app::PaicheData{});
    EXPECT_EQ(form->title(), QStringLiteral("填写公务派车"));
    EXPECT_FALSE(form->isRowShown(form->wayRow()));
    EXPECT_FALSE(form->isRowShown(form->bingcheRow()));
}

// jiaodian names the focused area, "2" for passengers. The 45th character makes the counter 45/45.
// A 46th character is refused with a toast and the text stays at 45. Return adds no newline, ends
// the editing and clears jiaodian.
TEST_F(PaicheFormTest, AreasAreHeldToFortyFiveCharacters)
{
    open();
    ui::TextView* view = form->passengersRow()->cell()->textViewView();
    form->passengersRow()->cell()->setFocus();
    view->setUserInteractionEnabled(true);
    view->becomeFirstResponder();
    EXPECT_EQ(form->jiaodian(), QStringLiteral("2"));
    probe::type(view, QString(44, u'人'));
    probe::type(view, QStringLiteral("甲"));
    EXPECT_EQ(form->passengersRow()->subTitle, QStringLiteral("45/45"));
    probe::type(view, QStringLiteral("乙"));
    EXPECT_TRUE(waitForToast(QStringLiteral("已到字数限制")));
    EXPECT_EQ(form->passengersText(), QString(44, u'人') + QStringLiteral("甲"));
    probe::pressReturn(view);
    EXPECT_FALSE(form->passengersText().contains(u'\n'));
    EXPECT_EQ(form->jiaodian(), QString());
}

TEST_F(PaicheFormTest, OverTheLimitAPasteGoesAtTheEndAndNothingIsSplitOrCutWhileComposing)
{
    open();
    const auto editing = [](app::TextViewRow* row) {
        ui::TextView* view = row->cell()->textViewView();
        view->setUserInteractionEnabled(true);
        view->becomeFirstResponder();
        return view;
    };
    // A paste with the cursor mid-text: the pasted text goes at the end, cut at 45.
    ui::TextView* matters = editing(form->mattersRow());
    // Forty characters, then a paste with the cursor at offset 5: the paste goes to the end and
    // only 5 of its 8 characters fit, 40 + 5 = 45.
    probe::type(matters, QString(40, u'事'));
    matters->setSelectedRange({5, 0});
    probe::paste(matters, QStringLiteral("一二三四五六七八"));
    probes::flushEvents();
    EXPECT_EQ(form->mattersText(), QString(40, u'事') + QStringLiteral("一二三四五"));
    EXPECT_EQ(form->mattersRow()->subTitle, QStringLiteral("45/45"));
    // An emoji at the cut stays whole or goes whole.
    ui::TextView* reason = editing(form->reasonRow());
    probe::type(reason, QString(44, u'由'));
    probe::paste(reason, QStringLiteral("😀😀"));
    probes::flushEvents();
    // 44 characters plus one emoji end the text, so the surrogate pair counts as one character
    // toward 45. The second emoji is dropped whole, never split.
    EXPECT_EQ(form->reasonText(), QString(44, u'由') + QStringLiteral("😀"));
    // Composing at 44 cuts nothing; the committed text is held to the limit.
    ui::TextView* passengers = editing(form->passengersRow());
    probe::type(passengers, QString(44, u'人'));
    // Preedit text is neither counted nor cut. On commit only 张 fits after the 44, and 三 is
    // dropped.
    probe::setPreedit(passengers, QStringLiteral("zhang"));
    EXPECT_EQ(form->passengersText(), QString(44, u'人'));
    probe::commit(passengers, QStringLiteral("张三"));
    probes::flushEvents();
    EXPECT_EQ(form->passengersText(), QString(44, u'人') + QStringLiteral("张"));
}

// The row's top in the window as it stands without the lift.
int unliftedTop(Form& form, app::TextViewRow* row)
{
    // Maps the cell's origin into window coordinates and subtracts the current lift, which is zero
    // or negative. The result stays the same whether or not the table is lifted, so keyboard tops
    // can be placed relative to it.
    QWidget* cell = row->cell();
    return form.view()->window()->mapFromGlobal(cell->mapToGlobal(QPoint(0, 0))).y() - qRound(form.lift());
}

ui::TextView* startEditing(app::TextViewRow* row)
{
    ui::TextView* view = row->cell()->textViewView();
    view->setUserInteractionEnabled(true);
    view->becomeFirstResponder();
    // Flushing lets the focus change reach the form before the caller reads jiaodian or lift.
    probes::flushEvents();
    return view;
}

void keyboardTopAt(int top)
{
    // Injects a keyboard frame change whose top edge sits at the given window y.
    ui::KeyboardNotifications::inject(ui::KeyboardNotifications::WillChangeFrame, QRect(0, top, 375, 291));
}

// Worked numbers: a keyboard top 50 below the row's top gives a lift of 50 − 90 = −40, a top 90
// below gives 0, and a top 30 below gives −60. The table view's y follows the lift. The reason row
// never lifts, and dismissKeyboard resets both values to 0.
TEST_F(PaicheFormTest, OnlyThePassengersAndMattersAreasLiftAboveTheKeyboard)
{
    // The lift keeps 90 points of the edited area's row above the keyboard's top, and no more.
    struct Case {
        const char* what;
        std::function<app::TextViewRow*(Form&)> row;
        bool lifts;
    };
    const Case cases[] = {
        {"reason", [](Form& f) { return f.reasonRow(); }, false},
        {"passengers", [](Form& f) { return f.passengersRow(); }, true},
        {"matters", [](Form& f) { return f.mattersRow(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        app::TextViewRow* row = c.row(*form);
        startEditing(row);
        const int top = unliftedTop(*form, row);
        keyboardTopAt(top + 50);
        EXPECT_EQ(form->lift(), c.lifts ? -40 : 0);
        EXPECT_EQ(form->tableView()->y(), c.lifts ? -40 : 0);
        keyboardTopAt(top + 90);
        EXPECT_EQ(form->lift(), 0);
        keyboardTopAt(top + 30);
        EXPECT_EQ(form->lift(), c.lifts ? -60 : 0);
        form->dismissKeyboard();
        EXPECT_EQ(form->lift(), 0);
        EXPECT_EQ(form->tableView()->y(), 0);
    }
    // A closed screen hears no more keyboard frames.
    navigation->popToRoot(false);
    probes::flushEvents();
    ui::KeyboardNotifications::inject(ui::KeyboardNotifications::WillChangeFrame, QRect(0, 0, 375, 291));
}

// Moving straight from passengers to matters switches jiaodian to "3" without ending the editing,
// and the lift follows the matters row. Return clears the focus, but the lift goes back to 0 only
// on the next keyboard frame. A touch clears the focus and the lift together.
TEST_F(PaicheFormTest, MovingStraightToAnotherAreaKeepsItsLiftUntilReturnOrATouchOutside)
{
    open();
    startEditing(form->passengersRow());
    EXPECT_EQ(form->jiaodian(), QStringLiteral("2"));
    ui::TextView* matters = startEditing(form->mattersRow());
    EXPECT_EQ(form->jiaodian(), QStringLiteral("3"));
    const int top = unliftedTop(*form, form->mattersRow());
    keyboardTopAt(top + 50);
    EXPECT_EQ(form->lift(), -40);

    // Return ends the editing, and the keyboard's next frame puts the form back.
    probe::pressReturn(matters);
    EXPECT_EQ(form->jiaodian(), QString());
    keyboardTopAt(top + 50);
    EXPECT_EQ(form->lift(), 0);

    // So does a touch outside the rows.
    startEditing(form->passengersRow());
    keyboardTopAt(unliftedTop(*form, form->passengersRow()) + 50);
    EXPECT_EQ(form->lift(), -40);
    // touchesBegan is reached through the ViewController base, as the platform would deliver a
    // touch outside the rows.
    static_cast<ui::ViewController*>(form.data())->touchesBegan(ui::Touch{});
    EXPECT_EQ(form->jiaodian(), QString());
    EXPECT_EQ(form->lift(), 0);
}

// Huiban fills from the record like detail mode and also hides the reviewer row and the send
// button and loads no supervisor. It differs in enabling the passengers, matters, times, driver
// and plate, and in showing the driver, plate and shared-car rows.
TEST_F(PaicheFormTest, HuibanFillsFromTheRecordAndLeavesTheDispatchFieldsOpen)
{
    const app::PaicheData r = listedRecord();
    open(Form::Mode::huiban, r);
    EXPECT_EQ(form->mode(), Form::Mode::huiban);
    EXPECT_EQ(form->title(), QStringLiteral("PC5"));
    EXPECT_EQ(form->passengersText(), QStringLiteral("张三等二人"));
    EXPECT_EQ(form->driverRow()->text, QStringLiteral("赵师傅"));
    EXPECT_FALSE(form->jierenChecked());
    EXPECT_TRUE(form->songrenChecked());
    for (const app::RowMaker* row : {static_cast<app::RowMaker*>(form->driverRow()),
                                     static_cast<app::RowMaker*>(form->plateRow()),
                                     static_cast<app::RowMaker*>(form->bingcheRow())})
        EXPECT_TRUE(form->isRowShown(row));
    EXPECT_FALSE(form->isRowShown(form->reviewerRow()));
    EXPECT_FALSE(form->sendButton());
    EXPECT_EQ(countTo("/common/getDeptManager"), 0);

    // As filed: the reason, the ways and the places. Open: the passengers, the matters, the
    // times, the driver and the plate.
    for (const app::RowMaker* row : {static_cast<app::RowMaker*>(form->reasonRow()),
                                     static_cast<app::RowMaker*>(form->wayRow()),
                                     static_cast<app::RowMaker*>(form->jierenAddressRow()),
                                     static_cast<app::RowMaker*>(form->songrenAddressRow())})
        EXPECT_FALSE(row->enabled());
    for (const app::RowMaker* row : {static_cast<app::RowMaker*>(form->passengersRow()),
                                     static_cast<app::RowMaker*>(form->mattersRow()),
                                     static_cast<app::RowMaker*>(form->startRow()),
                                     static_cast<app::RowMaker*>(form->driverRow()),
                                     static_cast<app::RowMaker*>(form->plateRow())})
        EXPECT_TRUE(row->enabled());
    pickTime(true, QDateTime(QDate(2021, 3, 6), QTime(8, 0)));
    EXPECT_EQ(form->startText(), QStringLiteral("2021/03/06 08:00"));

    // The open areas keep the limit, Return and the lift, without a counter.
    ui::TextView* passengers = startEditing(form->passengersRow());
    EXPECT_EQ(form->jiaodian(), QStringLiteral("2"));
    // subTitle is empty, so huiban areas show no counter even though they keep the limit.
    EXPECT_FALSE(form->passengersRow()->subTitle);
    // The cursor is at 5, the end of 张三等二人. Of 41 typed characters only 40 fit, 5 + 40 = 45, and
    // the refused one brings the toast.
    passengers->setSelectedRange({5, 0});
    probe::type(passengers, QString(41, u'人'));
    EXPECT_TRUE(waitForToast(QStringLiteral("已到字数限制")));
    EXPECT_EQ(form->passengersText(), QStringLiteral("张三等二人") + QString(40, u'人'));
    probe::pressReturn(passengers);
    EXPECT_FALSE(form->passengersText().contains(u'\n'));

    // A shown form opens none of this.
    open(app::FormType::detail, r);
    EXPECT_EQ(form->mode(), Form::Mode::detail);
    EXPECT_FALSE(form->passengersRow()->enabled());
    EXPECT_FALSE(form->driverRow()->enabled());
    form->selectstartdatetime();
    EXPECT_FALSE(form->dateTimePicker());
}

// A listed form drawn in huiban and in detail mode: exactly the rows that take input in huiban
// look different, as the new form draws its inputs.
TEST_F(PaicheFormTest, HuibanDrawsTheRowsThatTakeInputAsEditable)
{
    struct Row {
        const char* what;
        std::function<app::RowMaker*(Form&)> row;
        bool takesInput;
    };
    const Row rows[] = {
        {"reason", [](Form& f) { return f.reasonRow(); }, false},
        {"start", [](Form& f) { return f.startRow(); }, true},
        {"end", [](Form& f) { return f.endRow(); }, true},
        {"drop-off place", [](Form& f) { return f.songrenAddressRow(); }, false},
        {"passengers", [](Form& f) { return f.passengersRow(); }, true},
        {"matters", [](Form& f) { return f.mattersRow(); }, true},
        {"driver", [](Form& f) { return f.driverRow(); }, true},
        {"plate", [](Form& f) { return f.plateRow(); }, true},
    };
    // Opens the form in the given mode, scrolls each row to the top so its cell exists, and grabs
    // the cell's picture. A row missing from the form maker stops the loop early with a shorter
    // list, which the size checks below then catch.
    const auto drawings = [&](Form::Mode mode) {
        open(mode, listedRecord());
        std::vector<QImage> images;
        for (const Row& r : rows) {
            app::RowMaker* row = r.row(*form);
            const auto path = form->formMaker()->indexPathOf(row);
            EXPECT_TRUE(path) << r.what;
            if (!path)
                return images;
            form->tableView()->scrollToRow(*path, ui::TableView::ScrollPosition::Top, false);
            probes::flushEvents();
            images.push_back(row->cellInstance()->grab().toImage());
        }
        return images;
    };
    const std::vector<QImage> detail = drawings(Form::Mode::detail);
    const std::vector<QImage> huiban = drawings(Form::Mode::huiban);
    ASSERT_EQ(detail.size(), std::size(rows));
    ASSERT_EQ(huiban.size(), std::size(rows));
    // A row's picture differs between the two modes exactly when it takes input in huiban.
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(detail[i] != huiban[i], rows[i].takesInput) << rows[i].what;
}

} // namespace
