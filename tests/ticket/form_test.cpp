// The ticket form driven as a user drives it, over the loopback stand-in server: the cost centre
// from its picker, the dates from the date sheet, the choices tapped in their groups.
#include "support/SignedInScreenTest.h"

#include "app/formmakers/ChoiceRows.h"
#include "app/formmakers/FormMaker.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/formmakers/PickFieldRow.h"
#include "app/ticket/DingpiaoLists.h"
#include "app/ticket/DingpiaoScreens.h"
#include "app/ticket/DingpiaoSendViewController.h"
#include "app/ticket/DingpiaoViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePickerSheet.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PickerDateWheel.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toast.h"
#include "support/InputProbes.h"
#include "support/ManualClock.h"
#include "support/ScreenProbes.h"
#include "support/TextViewProbes.h"
#include "support/WaitProbes.h"

#include <QPointer>
#include <QTest>

namespace {

using Json = nlohmann::json;
using Form = app::DingpiaoSendViewController;

// The normal create path; kSupervisorCreate is the one the form uses when the applicant is their
// own unit supervisor.
constexpr const char* kCreate = "/notesdp/notescreateDP";
constexpr const char* kSupervisorCreate = "/notesdp/notescreatedwzgDP";
// Answers with the direct supervisor as "bmzszg".
constexpr const char* kDirect = "/notesdp/getdeptapprove";
constexpr const char* kCostCentres = "/notesdp/getCostcenter";

// A signed-in applicant ("张三") whose unit supervisor is 王主管 and direct supervisor 李直属,
// on 13 December 2026.
class TicketFormTest : public SignedInScreenTest {
public:
    // Fixes the clock, because the form's date ranges are computed from it, and queues good
    // replies for the three loads the form makes on opening. The cost-centre reply has exactly two
    // entries, which pickCostCentre waits for.
    void SetUp() override
    {
        SignedInScreenTest::SetUp();
        clock.setDateTime(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
        app::User::shared().setPosition(QStringLiteral("工程师"));
        // The reviewer messages quote only the part before the slash, so the form checks reviewers
        // against that part of the name.
        server.replyJson(path("/common/getDeptManager"), {{"code", 1}, {"domainzg", "王主管/经理"}});
        server.replyJson(path("/common/getfromName"), {{"code", 1}, {"companyname", "示例公司"}});
        server.replyJson(path(kDirect), {{"code", 1}, {"bmzszg", "李直属/副理"}});
        server.replyJson(path(kCostCentres),
                         {{"code", 1}, {"checkitems", {{{"cbzx", "CC10 资讯处"}}, {{"cbzx", "CC20 研发中心"}}}}});
    }

    // Puts a plain root screen under the form, so a popped form leaves a stack of one. By default
    // it waits until both supervisor names have loaded, because the reviewer checks need them;
    // tests whose loads are meant to fail pass false.
    Form* openForm(bool waitForSupervisors = true)
    {
        nav = new ui::NavigationController(new ui::ViewController);
        window->setRootViewController(nav);
        form = new Form;
        nav->push(form, false);
        probes::flushEvents();
        if (waitForSupervisors) {
            // The form is a QPointer, so it is tested for null first in case the screen is gone
            // while the wait runs.
            EXPECT_TRUE(probes::waitUntil([&] { return form && !form->zhuguan().isEmpty() && !form->bmzszg().isEmpty(); }, probes::kWaitCeilingMs));
        }
        return form;
    }
    // A tap on a row of the form.
    void tapRow(app::RowMaker* row)
    {
        // Empty when the row is not shown, and the assertion then stops the helper.
        const auto at = form->formMaker()->indexPathOf(row);
        ASSERT_TRUE(at);
        // Calls the table's own delegate, the same path a real tap takes.
        form->tableView()->delegate()->didSelect(*form->tableView(), *at);
        probes::flushEvents();
    }
    ui::DatePickerSheet* dateSheet() const
    {
        // Walks the presentation chain from the root and returns the first date sheet, or null
        // when none is presented; tests use the null to show that a tap opened nothing.
        for (ui::ViewController* vc = window->rootViewController(); vc; vc = vc->presentedViewController())
            if (auto* sheet = dynamic_cast<ui::DatePickerSheet*>(vc))
                return sheet;
        return nullptr;
    }
    // Taps a date row, settles the wheels on `date` and confirms.
    void pickDate(app::LabelRow* row, const QDate& date)
    {
        tapRow(row);
        ui::DatePickerSheet* sheet = dateSheet();
        ASSERT_TRUE(sheet);
        sheet->wheel()->setDate(date);
        sheet->confirm();
        probes::flushEvents();
    }
    // The cost-centre row's arrow, then a tap on the picker's entry.
    void pickCostCentre(int entry)
    {
        // The picker reloads every time it appears, so the wait below needs one request more than
        // before the tap.
        const int before = countTo(kCostCentres);
        ASSERT_TRUE(form->costcenterRow()->hasCell());
        probe::tap(form->costcenterRow()->cell()->rightButton());
        auto* picker = dynamic_cast<app::CostcenterViewController*>(nav->topViewController());
        ASSERT_TRUE(picker);
        ASSERT_TRUE(waitForRequest(kCostCentres, before + 1));
        ASSERT_TRUE(probes::waitUntil([&] { return picker->rowCount() == 2; }, probes::kWaitCeilingMs));
        // entry is the row in section 0: 0 and 1 are the two cost centres queued in SetUp.
        picker->didSelect(*picker->tableView(), {0, entry});
        probes::flushEvents();
        // Picking pops the picker and shows the form again.
        EXPECT_EQ(nav->topViewController(), form.data());
    }
    void typeRouting(const QString& text)
    {
        ui::TextView* view = form->routingRow()->cell()->textView();
        // Interaction is switched on before focusing. The text goes in by paste through the view's
        // input path, so the form's length limit applies to it (see ALongPasteIsCutToFortyFive).
        view->setUserInteractionEnabled(true);
        view->becomeFirstResponder();
        probe::paste(view, text);
        probes::flushEvents();
    }
    void tapChoice(app::RadioButtonRow* row, int index)
    {
        app::RadioGroupView* group = row->cell()->radioGroupView();
        // Clicks the centre of the index-th button of the group, so index must be within butAry.
        QTest::mouseClick(group->butAry[size_t(index)], Qt::LeftButton, {}, group->butAry[size_t(index)]->rect().center());
    }
    // Fills every checked field with values that pass all checks: the second cost centre, a start
    // a week before the return, a routing text, and reviewers that end with the unit supervisor.
    void fillAll(const QString& routing = QStringLiteral("上海-台北 往返"))
    {
        pickCostCentre(1);
        pickDate(form->startDateRow(), QDate(2026, 12, 20));
        pickDate(form->returnDateRow(), QDate(2026, 12, 27));
        typeRouting(routing);
        form->selectChangyong({QStringLiteral("赵六"), QStringLiteral("王主管")});
    }
    // "存档送签": the toast of the first failing check, or "确定" on the confirmation.
    QString tapSend()
    {
        // Clearing the record makes lastMessage reflect this tap only; an empty return means no
        // toast came.
        ui::Toast::clearRecord();
        probe::tap(form->sendButton());
        probes::flushEvents();
        // The confirmation appears only once every check passes, and "确定" on it sends the create
        // request.
        if (probes::alertTitle() == Form::kConfirmTitle) {
            probes::tapAlertAction(QStringLiteral("确定"));
            return Form::kConfirmTitle;
        }
        return ui::Toast::lastMessage();
    }

    // Moving this clock moves the form's notion of today.
    ManualClock clock;
    QPointer<ui::NavigationController> nav;
    QPointer<Form> form;
};

// Each case fills one more field on the same form, so every tap fails on the next check in order
// and the order of the checks is pinned. The date-order check runs after the reviewer checks: the
// last case mends the reviewers and moves the start to 22 December, one day after the return, and
// only then does the date message show.
TEST_F(TicketFormTest, ChecksRunInOrder)
{
    openForm();
    EXPECT_EQ(form->title(), QStringLiteral("填写订票核定单"));
    ASSERT_TRUE(probes::waitUntil([&] { return form->companyNameRow()->title == QStringLiteral("示例公司"); }, probes::kWaitCeilingMs));
    EXPECT_EQ(form->stateRow()->subTitle, QStringLiteral("填单"));
    // A new form hides the payment row.
    EXPECT_FALSE(form->isRowShown(form->paymentRow()));
    struct Case {
        std::function<void(TicketFormTest&)> step;
        const char* message;
    };
    // Nothing is filled yet, so the cost-centre check fails first.
    const Case cases[] = {
        {[](TicketFormTest&) {}, "成本中心不可为空"},
        {[](TicketFormTest& t) { t.pickCostCentre(0); }, "起程日期不可为空"},
        {[](TicketFormTest& t) { t.pickDate(t.form->startDateRow(), QDate(2026, 12, 21)); }, "回程日期不可为空"},
        {[](TicketFormTest& t) { t.pickDate(t.form->returnDateRow(), QDate(2026, 12, 21)); }, "行程说明不可为空"},
        // Equal dates pass the order check.
        {[](TicketFormTest& t) { t.typeRouting(QStringLiteral("上海-北京")); }, "请挑选复核人员"},
        {[](TicketFormTest& t) { t.form->selectChangyong({QStringLiteral("赵六")}); },
         "最后一位复核人员不是单位主管 王主管，请重新挑选"},
        {[](TicketFormTest& t) {
             t.form->selectChangyong({QStringLiteral("赵六"), QStringLiteral("王主管")});
             t.pickDate(t.form->startDateRow(), QDate(2026, 12, 22));
         },
         "起程日期大于回程日期，请重新挑选日期"},
    };
    // The cases share one form, so each step builds on the ones before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        c.step(*this);
        EXPECT_EQ(tapSend(), QString::fromUtf8(c.message));
    }
    // The ✕ clears the reviewers, and the rule for no reviewers applies again.
    pickDate(form->startDateRow(), QDate(2026, 12, 21));
    probe::tap(form->reviewerRow()->cell()->leftButton());
    EXPECT_EQ(tapSend(), QStringLiteral("请挑选复核人员"));
    // Every tap stopped at a toast, so no create request went out.
    EXPECT_EQ(countTo(kCreate), 0);
}

TEST_F(TicketFormTest, TheCreateBodyKeyByKey)
{
    // Quotes, an ampersand and angle brackets check that routing is sent exactly as typed.
    const QString routing = QStringLiteral("\"上海\" & 台北 <往返>");
    struct Case {
        int type, reason;   // -1: untouched
        const char* sentType;
        const char* sentReason;
    };
    // -1 leaves the form's defaults, which send "机票" and "出差"; type choice 1 sends "火车票"; reason
    // choices 1 to 3 send the texts listed.
    for (const Case& c : {Case{-1, -1, "机票", "出差"}, Case{1, 1, "火车票", "返台探亲"}, Case{0, 2, "机票", "眷属探亲使用"},
                          Case{-1, 3, "机票", "其他"}}) {
        SCOPED_TRACE(c.sentReason);
        // Cleared each round, so waitForRequest sees only this round's create.
        server.clearRequests();
        server.replyJson(path(kCreate), {{"code", 1}, {"frmname", "订票核定单"}, {"frmno", "DP7"}});
        openForm();
        fillAll(routing);
        if (c.type >= 0)
            tapChoice(form->typeRow(), c.type);
        if (c.reason >= 0)
            tapChoice(form->reasonRow(), c.reason);
        ASSERT_EQ(tapSend(), Form::kConfirmTitle);
        ASSERT_TRUE(waitForRequest(kCreate));
        const Json body = server.lastRequest().json();
        // costcenter is the signed-in user's own value, while cbzx is the entry picked from the
        // list (entry 1, the second). Dates go out as yyyy/MM/dd, condition is empty on a new
        // form, and deptflow joins the reviewers with commas in order.
        const Json expected = {{"username", "张三"},   {"costcenter", "CC10"},          {"cbzx", "CC20 研发中心"},
                               {"empno", "E001"},      {"ou1", "总公司"},              {"ou2", "资讯处"},
                               {"applytitle", "工程师"}, {"reason", c.sentReason},       {"position", "工程师"},
                               {"type", c.sentType},   {"begin", "2026/12/20"},        {"end", "2026/12/27"},
                               {"condition", ""},      {"routing", routing.toStdString()}, {"deptflow", "赵六,王主管"}};
        for (const auto& [key, value] : expected.items())
            EXPECT_EQ(body.value(key, Json()), value) << key;
        // Any key outside the expected set fails, except the device and session keys: mobile,
        // token, verson and keys that start with "Phone" (rfind from 0 is a prefix test).
        for (const auto& [key, value] : body.items())
            if (key != "mobile" && key != "token" && key.rfind("Phone", 0) != 0 && key != "verson") {
                EXPECT_TRUE(expected.contains(key)) << key;
            }
        ASSERT_TRUE(waitForAlert(QStringLiteral("订票核定单开立成功")));
        EXPECT_EQ(probes::alertMessage(), QStringLiteral("单号为：DP7"));
        // The send button stays disabled after a success, so a second create cannot start while
        // the alert shows.
        EXPECT_FALSE(form->sendButton()->isEnabled());
        probes::tapAlertAction(QStringLiteral("确定"));
        // "确定" on the success alert pops the form.
        EXPECT_TRUE(probes::waitUntil([&] { return nav->topViewController() != form; }, probes::kWaitCeilingMs));
    }
}

// When the unit supervisor's name before the slash equals the applicant's, the last reviewer must
// be the direct supervisor and the form files to kSupervisorCreate. Otherwise the last reviewer
// must be the unit supervisor and the form files to kCreate. The last case's supervisor name only
// begins with the applicant's, and it takes the normal path.
TEST_F(TicketFormTest, TheReviewerRuleFollowsBothSupervisors)
{
    // Z: the unit supervisor; the applicant is 张三. With a known direct supervisor (李直属).
    struct Case {
        const char* domainzg;
        QStringList reviewers;
        const char* outcome;   // a toast, or the path filed to
    };
    const Case cases[] = {
        {"张三/经理", {QStringLiteral("赵六"), QStringLiteral("李直属")}, kSupervisorCreate},
        {"张三/经理", {QStringLiteral("李直属"), QStringLiteral("王主管")}, "最后一位复核人员不是直属主管 李直属，请重新挑选"},
        {"张三/经理", {}, "请挑选复核人员"},
        {"王主管", {QStringLiteral("王主管")}, kCreate},
        {"王主管", {}, "请挑选复核人员"},
        // A user name that is only part of the supervisor's is not the supervisor: normal path.
        {"张三丰", {QStringLiteral("张三丰")}, kCreate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.domainzg) + " " + c.reviewers.join(',').toStdString());
        server.clearRequests();
        server.replyJson(path("/common/getDeptManager"), {{"code", 1}, {"domainzg", c.domainzg}});
        server.replyJson(path(kCreate), {{"code", 1}, {"frmno", "DP8"}});
        server.replyJson(path(kSupervisorCreate), {{"code", 1}, {"frmno", "DP9"}});
        openForm();
        fillAll();
        // Removes the reviewers fillAll set, so each case starts from none.
        form->clearReviewers();
        if (!c.reviewers.isEmpty())
            form->selectChangyong(c.reviewers);
        const QString outcome = QString::fromUtf8(c.outcome);
        // Outcomes that start with a slash are paths to file to; the others are toasts.
        if (outcome.startsWith(u'/')) {
            ASSERT_EQ(tapSend(), Form::kConfirmTitle);
            EXPECT_TRUE(waitForRequest(c.outcome));
            // The other create path got no request.
            EXPECT_EQ(countTo(outcome == kCreate ? kSupervisorCreate : kCreate), 0);
        } else {
            EXPECT_EQ(tapSend(), outcome);
        }
    }
}

// Whatever mix of the three opening loads fails, the form shows one alert titled "提示", and tapping
// "确定" pops back to the root with no second alert.
TEST_F(TicketFormTest, FailingOrEmptyLoadsGiveOneAlertAndOnePop)
{
    struct Case {
        const char* what;
        Json supervisor, direct, names;
        QString message;
    };
    const Json good = {{"code", 1}, {"companyname", "示例公司"}};
    // In the first case every load fails with its own message, and the message shown is not
    // checked. A name made only of slashes counts as missing. A missing bmzszg gives the
    // missing-direct-supervisor message, and a number there gives the data-error message.
    const Case cases[] = {
        {"three failures", {{"code", 0}, {"msg", "主管查询失败"}}, {{"code", 9}, {"msg", "直属查询失败"}},
         {{"code", 0}, {"msg", "公司查询失败"}}, QString()},
        {"slashes only for the unit supervisor", {{"code", 1}, {"domainzg", "//"}}, {{"code", 1}, {"bmzszg", "李直属"}},
         good, QStringLiteral("未获取到您的单位主管信息,请重新登录或咨询资讯处!")},
        {"slashes only for the direct supervisor", {{"code", 1}, {"domainzg", "王主管"}}, {{"code", 1}, {"bmzszg", "/"}},
         good, QStringLiteral("未获取到您的直属主管信息,请重新登录或咨询资讯处!")},
        {"no direct supervisor", {{"code", 1}, {"domainzg", "王主管"}}, {{"code", 1}}, good,
         QStringLiteral("未获取到您的直属主管信息,请重新登录或咨询资讯处!")},
        {"a mistyped direct supervisor", {{"code", 1}, {"domainzg", "王主管"}}, {{"code", 1}, {"bmzszg", 7}}, good,
         QStringLiteral("数据错误!!!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.replyJson(path("/common/getDeptManager"), c.supervisor);
        server.replyJson(path(kDirect), c.direct);
        server.replyJson(path("/common/getfromName"), c.names);
        openForm(false);
        ASSERT_TRUE(probes::waitUntil([] { return probes::presentedAlert() != nullptr; }, probes::kWaitCeilingMs));
        // All three replies must be in before checking that there is still only one alert.
        ASSERT_TRUE(probes::waitForReplies());   // every load has answered
        EXPECT_EQ(probes::alertTitle(), QStringLiteral("提示"));
        if (!c.message.isEmpty()) {
            EXPECT_EQ(probes::alertMessage(), c.message);
        }
        ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
        // Only the root is left after the pop.
        ASSERT_TRUE(probes::waitUntil([] { return probes::navigationStack().size() == 1u; }));
        EXPECT_EQ(probes::presentedAlert(), nullptr);
    }
}

// With the clock on 13 December 2026 the start range runs from 2025-12-01 to 2027-12-31.
TEST_F(TicketFormTest, DateRangesFollowTheStartDate)
{
    openForm();
    const QDate lastYear(2025, 12, 1), nextYear(2027, 12, 31);
    EXPECT_EQ(form->startDateRange(), std::make_pair(lastYear, nextYear));
    // Without a start date the return range is the start range.
    EXPECT_EQ(form->returnDateRange(), std::make_pair(lastYear, nextYear));
    tapRow(form->returnDateRow());
    ASSERT_TRUE(dateSheet());
    EXPECT_EQ(dateSheet()->wheel()->minimumDate(), lastYear);
    EXPECT_EQ(dateSheet()->wheel()->maximumDate(), nextYear);
    dateSheet()->cancel();
    probes::flushEvents();
    // A cancelled sheet leaves the return date blank.
    EXPECT_EQ(form->returnDateText(), QString());

    // From the start date to the end of its month next year.
    pickDate(form->startDateRow(), QDate(2026, 2, 14));
    EXPECT_EQ(form->startDateText(), QStringLiteral("2026/02/14"));
    // From a start of 2026-02-14 the return range ends on the last day of February 2027, the 28th.
    EXPECT_EQ(form->returnDateRange(), std::make_pair(QDate(2026, 2, 14), QDate(2027, 2, 28)));
    tapRow(form->returnDateRow());
    ASSERT_TRUE(dateSheet());
    EXPECT_EQ(dateSheet()->wheel()->minimumDate(), QDate(2026, 2, 14));
    dateSheet()->cancel();
    probes::flushEvents();

    // A start late next year, and the device clock set back a year: the range never inverts.
    pickDate(form->startDateRow(), QDate(2027, 12, 20));
    clock.setDateTime(QDateTime(QDate(2025, 6, 1), QTime(9, 0)));
    // The start, 2027-12-20, is later than the end that a clock on 2025-06-01 would give, so the
    // range shrinks to the start date alone instead of ending before it begins.
    EXPECT_EQ(form->returnDateRange(), std::make_pair(QDate(2027, 12, 20), QDate(2027, 12, 20)));
}

TEST_F(TicketFormTest, AFailedSendKeepsEveryEntryAndValuesSurviveScrolling)
{
    openForm();
    fillAll();
    tapChoice(form->typeRow(), 1);
    tapChoice(form->reasonRow(), 2);
    const auto entries = [this] {
        return QStringList{form->costCenterText(), form->startDateText(), form->returnDateText(), form->routingText(),
                           form->reviewersText(), form->typeChoice(),   form->reasonChoice()};
    };
    // The reason group shows the short label "眷属" while the same choice sends the longer text seen
    // in TheCreateBodyKeyByKey.
    const QStringList filled{QStringLiteral("CC20 研发中心"), QStringLiteral("2026/12/20"), QStringLiteral("2026/12/27"),
                             QStringLiteral("上海-台北 往返"), QStringLiteral("赵六,王主管"), QStringLiteral("火车票"),
                             QStringLiteral("眷属")};
    EXPECT_EQ(entries(), filled);

    // Drawn again after scrolling away, the rows still show what was picked.
    form->formMaker()->reload();
    probes::flushEvents();
    EXPECT_EQ(form->costcenterRow()->cell()->textField()->text(), filled[0]);
    EXPECT_EQ(form->startDateRow()->cell()->subTitleLabel()->text(), filled[1]);
    EXPECT_EQ(form->reviewerRow()->cell()->textField()->text(), filled[4]);
    EXPECT_EQ(entries(), filled);

    // A reply with code 0 shows its msg as a toast, and the button is enabled again for a retry.
    server.replyJson(path(kCreate), {{"code", 0}, {"msg", "服务器忙"}});
    ASSERT_EQ(tapSend(), Form::kConfirmTitle);
    ASSERT_TRUE(waitForToast(QStringLiteral("服务器忙")));
    EXPECT_TRUE(form->sendButton()->isEnabled());
    EXPECT_EQ(entries(), filled);

    // Signed in elsewhere: the sign-in alert, with the create request's own wording.
    server.replyJson(path(kCreate), {{"code", 9}, {"msg", "x"}});
    ASSERT_EQ(tapSend(), Form::kConfirmTitle);
    ASSERT_TRUE(waitForAlert(QStringLiteral("异地登录提醒")));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("账号在其他设备登陆，请重新登录！"));
    EXPECT_EQ(entries(), filled);
}

// A paste of 100000 characters keeps 45, the counter reads "45/45", and a toast gives the limit.
TEST_F(TicketFormTest, ALongPasteIsCutToFortyFive)
{
    openForm();
    typeRouting(QString(100000, QLatin1Char('x')));
    EXPECT_EQ(form->routingText().size(), 45);
    EXPECT_EQ(form->routingRow()->subTitle, QStringLiteral("45/45"));
    EXPECT_EQ(ui::Toast::lastMessage(), QStringLiteral("最多可输入45个字"));
}

TEST_F(TicketFormTest, RepliesToAClosedScreenChangeNothing)
{
    // All three opening loads fail late (300 ms), and the form is popped before any of them
    // answers.
    for (const char* at : {"/common/getDeptManager", kDirect, "/common/getfromName"}) {
        server.replyJson(path(at), {{"code", 0}, {"msg", "迟到的失败"}});
        server.setDelay(path(at), 300);
    }
    openForm(false);
    nav->pop(false);
    probes::flushEvents();
    ASSERT_TRUE(probes::waitForReplies());
    EXPECT_EQ(probes::presentedAlert(), nullptr);
    EXPECT_EQ(probes::navigationStack().size(), 1u);

    // A create reply after the screen has gone shows no success alert.
    for (const char* at : {"/common/getDeptManager", kDirect, "/common/getfromName"})
        server.setDelay(path(at), 0);
    server.replyJson(path("/common/getDeptManager"), {{"code", 1}, {"domainzg", "王主管/经理"}});
    server.replyJson(path("/common/getfromName"), {{"code", 1}, {"companyname", "示例公司"}});
    server.replyJson(path(kDirect), {{"code", 1}, {"bmzszg", "李直属/副理"}});
    openForm();
    fillAll();
    server.replyJson(path(kCreate), {{"code", 1}, {"frmname", "订票核定单"}, {"frmno", "DP1"}});
    // The delay lets the form be popped after "确定" but before the create reply comes.
    server.setDelay(path(kCreate), 300);
    ASSERT_EQ(tapSend(), Form::kConfirmTitle);
    nav->pop(false);
    probes::flushEvents();
    ASSERT_TRUE(waitForRequest(kCreate));
    ASSERT_TRUE(probes::waitForReplies());
    EXPECT_EQ(probes::presentedAlert(), nullptr);
}

// "填单" opens a new form; a listed row opens it read-only, its "&#" values split.
TEST_F(TicketFormTest, ThePagerOpensTheFormNewAndFromARow)
{
    app::registerDingpiaoScreens();
    // Sixty characters, past the 45 that typing allows, to check that a listed form shows the
    // whole itinerary.
    const QString longRouting(60, QChar(0x5B57));
    // Three records: the first full, with "&#" inside tpye and condition; the second with an empty
    // condition; the third with no condition key at all.
    const Json rows = {{{"frmno", "DP5"}, {"frmstate", "签核中"}, {"costcenter", "CC30 业务部"}, {"tpye", "机票&#火车票"},
                        {"reason", "返台探亲"}, {"routing", longRouting.toStdString()}, {"begin", "2026/12/20"},
                        {"end", "2026/12/27"}, {"condition", "公费&#订位否"}, {"desc", "已订早班机"}},
                       {{"frmno", "DP6"}, {"tpye", "机票"}, {"condition", ""}, {"routing", "短"}},
                       {{"frmno", "DP7"}, {"tpye", "机票"}, {"routing", "短"}}};
    server.replyJson(path("/notesdp/checkDPForApplyMan"), {{"code", 1}, {"checkitems", rows}});
    auto* pager = new app::DingpiaoViewController;
    nav = new ui::NavigationController(pager);
    window->setRootViewController(nav);
    probes::flushEvents();
    ASSERT_FALSE(pager->viewControllers().empty());
    auto* inSignOff = dynamic_cast<app::DingpiaoListViewController*>(pager->viewControllers().front());
    ASSERT_TRUE(inSignOff);
    ASSERT_TRUE(probes::waitUntil([&] { return inSignOff->tableView()->numberOfRows(0) == 3; }, probes::kWaitCeilingMs));

    // The pager's right bar button opens a new, empty form.
    probe::tap(pager->rightBarButton());
    probes::flushEvents();
    form = dynamic_cast<Form*>(nav->topViewController());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->formType(), app::FormType::create);
    EXPECT_TRUE(form->sendButton());
    // Its three loads are answered before the count of requests starts again.
    ASSERT_TRUE(probes::waitUntil(
        [&] { return !form->zhuguan().isEmpty() && !form->bmzszg().isEmpty() && !form->companyname().isEmpty(); }, probes::kWaitCeilingMs));
    nav->pop(false);
    probes::flushEvents();

    // Cleared so the counts below cover only the listed form: it loads the company name once and
    // no supervisors.
    server.clearRequests();
    inSignOff->didSelect(*inSignOff->tableView(), ui::IndexPath{0, 0});
    probes::flushEvents();
    form = dynamic_cast<Form*>(nav->topViewController());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->formType(), app::FormType::detail);
    EXPECT_EQ(form->title(), QStringLiteral("DP5"));
    EXPECT_EQ(form->costCenterText(), QStringLiteral("CC30 业务部"));
    // A listed form hides the cost-centre arrow, the send button and the reviewer row, and makes
    // routing read-only.
    EXPECT_TRUE(form->costcenterRow()->cell()->rightButton()->isHidden());
    // "机票&#火车票" splits into two type choices, and the first one is shown as chosen.
    EXPECT_EQ(form->typeRow()->cell()->radioGroupView()->radioGroupJSONData.size(), 2u);
    EXPECT_EQ(form->typeChoice(), QStringLiteral("机票"));
    EXPECT_EQ(form->reasonChoice(), QStringLiteral("返台探亲"));
    EXPECT_EQ(form->startDateText(), QStringLiteral("2026/12/20"));
    // "公费&#订位否" splits into two boxes, both ticked.
    EXPECT_EQ(form->paymentRow()->cell()->checkGroupView()->selectedFlags(), QStringList({"1", "1"}));
    EXPECT_FALSE(form->paymentRow()->cell()->checkGroupView()->isHidden());
    EXPECT_EQ(form->descRow()->text, QStringLiteral("已订早班机"));
    EXPECT_FALSE(form->routingRow()->enabled());
    EXPECT_TRUE(probes::showsEveryLine(form->routingRow()->cell()->textViewView()));
    EXPECT_EQ(form->sendButton(), nullptr);
    EXPECT_FALSE(form->isRowShown(form->reviewerRow()));
    // Taps change nothing in a listed form.
    tapRow(form->startDateRow());
    EXPECT_EQ(dateSheet(), nullptr);
    tapRow(form->costcenterRow());
    EXPECT_EQ(nav->topViewController(), form.data());
    // Leaves time for any stray request to arrive before the counts are read.
    QTest::qWait(200);
    EXPECT_EQ(countTo("/common/getfromName"), 1);
    EXPECT_EQ(countTo("/common/getDeptManager"), 0);
    EXPECT_EQ(countTo(kDirect), 0);
    nav->pop(false);
    probes::flushEvents();

    // An empty payment text shows no group; a record without one shows the single empty, ticked
    // box that splitting nothing gives. One line of itinerary shows whole too.
    struct Payment {
        int row;
        bool groupShown;
    };
    for (const Payment& c : {Payment{1, false}, Payment{2, true}}) {
        SCOPED_TRACE(c.row);
        inSignOff->didSelect(*inSignOff->tableView(), ui::IndexPath{0, c.row});
        probes::flushEvents();
        form = dynamic_cast<Form*>(nav->topViewController());
        ASSERT_TRUE(form);
        app::CheckGroupView* payment = form->paymentRow()->cell()->checkGroupView();
        EXPECT_EQ(!payment->isHidden(), c.groupShown);
        if (c.groupShown) {
            EXPECT_EQ(payment->selectedFlags(), QStringList({"1"}));
            ASSERT_EQ(payment->checkGroupJSONData.size(), 1u);
            EXPECT_EQ(payment->checkGroupJSONData.front().value, QString());
        }
        // A single tpye gives one choice, and a record without a reason shows no reason choice.
        EXPECT_EQ(form->typeRow()->cell()->radioGroupView()->radioGroupJSONData.size(), 1u);
        EXPECT_EQ(form->reasonChoice(), QString());
        EXPECT_TRUE(probes::showsEveryLine(form->routingRow()->cell()->textViewView()));
        nav->pop(false);
        probes::flushEvents();
    }
}

} // namespace
