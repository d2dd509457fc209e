/*
 * Tests of the form base controller, run through three small subclasses: LimitForm drives the
 * limit-confirmed send and the date and time pick, FooterForm the kit's send footer, and
 * ReviewerForm a reviewer row that hides itself. Each fixture test pushes a screen and registers a
 * canned reply with server.replyJson. It then answers alerts and toasts through the probes and
 * checks the send button's enabled state, the busy indicator and what was posted. A reply must be
 * registered before the call whose request it answers. The limit tests therefore swap in the
 * second reply after the confirmation alert appears but before its button is tapped, so the first
 * request and the resend get different answers.
 */
#include "FormKitFixture.h"

#include "app/core/AppImages.h"
#include "app/core/Request.h"
#include "app/formlist/AgentField.h"
#include "app/formlist/DateTimePick.h"
#include "app/formlist/FormBaseViewController.h"
#include "app/formlist/ReviewerField.h"
#include "app/formmakers/ButtonBarRow.h"
#include "app/formmakers/PickFieldRow.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/SectionMaker.h"
#include "platform/ui/Button.h"
#include "platform/ui/PickerDateWheel.h"
#include "platform/ui/TextField.h"
#include "support/WaitProbes.h"

#include <QFile>

namespace {

// A workflow form of one send button, filing "/demo/create" with the limit confirmation.
class LimitForm : public app::FormBaseViewController {
public:
    // The table name given here is what the form-name request posts as tableName, as the first
    // test checks.
    LimitForm()
        : FormBaseViewController(QStringLiteral("demotable"))
    {
    }
    // Button 0 of this row is registered as the busy button in viewDidLoad, so the tests read its
    // enabled state to see whether a send is in progress.
    std::shared_ptr<app::ButtonBarRow> send =
        std::make_shared<app::ButtonBarRow>(QStringList{QStringLiteral("存档送签")});
    // Holds whatever formNamesArrived last received; it stays default until the reply arrives,
    // which is what the first test waits on.
    app::CompanyFormNameModel names;
    app::DateTimePick pick;
    // Both stay empty until the pick calls back, so has_value tells which callback, if any, ran.
    std::optional<app::DateTimePick::Moment> moment;
    std::optional<QString> cancelledWith;

    // Each call starts a fresh send; the same closure files both the first request and the resend
    // made after the user confirms, which the tests see as a second post with flag "1".
    void file()
    {
        sendWithLimitConfirmation(
            QStringLiteral("加班已达上限，是否继续送签？"),
            [](const QString& flag, std::function<void(const app::FormCreateReply&)> success, app::Failure failure) {
                // The flag chosen by the base class is the only field posted; success and failure
                // are handed straight to the request.
                app::postJSONRecord<app::FormCreateReply>(QStringLiteral("/demo/create"), {{"flag", flag.toStdString()}},
                                                          std::move(success), std::move(failure));
            });
    }
    void pickMoment()
    {
        // The dates are limited to 2026-01-01 through 2027-12-31; a confirmed pick stores the
        // moment and a cancelled time pick stores the held date as text.
        pick.begin(this, QDate(2026, 1, 1), QDate(2027, 12, 31),
                   [this](const app::DateTimePick::Moment& m) { moment = m; },
                   [this](const QString& date) { cancelledWith = date; });
    }

protected:
    void viewDidLoad() override
    {
        // The base load must run first, because formMaker() is used on the next lines.
        FormBaseViewController::viewDidLoad();
        formMaker()->append(std::make_shared<app::SectionMaker>(app::SectionMaker{send}));
        formMaker()->reload();
        // Registered after reload, so the button already exists in the built row.
        addBusyButton(send->button(0));
        // Starts the form-name request whose reply reaches formNamesArrived.
        loadFormNames();
    }
    void formNamesArrived(const app::CompanyFormNameModel& reply) override { names = reply; }
};

using FormBase = FormKitTest;

// The hook receives the whole reply, and the frmname() and companyname() accessors agree with it.
TEST_F(FormBase, TheFormNameHookHasTheWholeReply)
{
    auto* form = push(new LimitForm);
    // Waits up to the shared ceiling, because the reply comes back asynchronously after push.
    ASSERT_TRUE(probes::waitUntil([&] { return form->names.frmname.has_value(); }, probes::kWaitCeilingMs));
    EXPECT_EQ(form->names.frmname, QStringLiteral("示例单"));
    EXPECT_EQ(form->frmname(), QStringLiteral("示例单"));
    EXPECT_EQ(form->companyname(), QStringLiteral("示例公司"));
    // Shows the constructor's table name being sent with the form-name request.
    EXPECT_EQ(server.lastRequest().form().value(QStringLiteral("tableName")), QStringLiteral("demotable"));
}

// Each way out of the limit confirmation (cancel, failed resend, sign-in alert) must hide the busy
// indicator and enable the send button again.
TEST_F(FormBase, OverTheLimitTheUserChoosesAndEveryEndingGivesTheButtonBack)
{
    // "取消": the indicator goes and the button comes back.
    server.replyJson(path("/demo/create"), {{"code", 1}, {"sign", "0"}});
    auto* form = push(new LimitForm);
    form->file();
    ASSERT_TRUE(waitForAlert(QStringLiteral("加班已达上限，是否继续送签？")));
    // The button stays locked while the confirmation is open.
    EXPECT_FALSE(form->send->button(0)->isEnabled());
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("取消")));
    probes::flushEvents();
    EXPECT_FALSE(probes::hudShown(form->view()));
    EXPECT_TRUE(form->send->button(0)->isEnabled());
    EXPECT_FALSE(form->isSending());
    // Cancelling sends nothing more: only the first request reached the server.
    EXPECT_EQ(countTo("/demo/create"), 1);

    // "确定": sent again with flag "1"; a failure then ends as a first failure does.
    form->file();
    ASSERT_TRUE(waitForAlert(QStringLiteral("加班已达上限，是否继续送签？")));
    // Registered after the alert appears, so it answers only the resend.
    server.replyJson(path("/demo/create"), {{"code", 0}, {"msg", "服务器忙"}});
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    ASSERT_TRUE(waitForToast(QStringLiteral("服务器忙")));
    EXPECT_EQ(server.lastRequest().json().value("flag", "?"), "1");
    EXPECT_FALSE(probes::hudShown(form->view()));
    EXPECT_TRUE(form->send->button(0)->isEnabled());

    // Code 9 on the second sending is the sign-in alert.
    server.replyJson(path("/demo/create"), {{"code", 1}, {"sign", "0"}});
    form->file();
    ASSERT_TRUE(waitForAlert(QStringLiteral("加班已达上限，是否继续送签？")));
    // Code 9 on the resend leads to the sign-in alert, and the button is enabled again before that
    // alert is closed.
    server.replyJson(path("/demo/create"), {{"code", 9}, {"msg", "x"}});
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    ASSERT_TRUE(waitForAlert(QStringLiteral("异地登录提醒")));
    EXPECT_TRUE(form->send->button(0)->isEnabled());
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确认")));
    probes::flushEvents();
}

// A resend is treated as filed even though its reply again carries sign "0". The success alert is
// titled from frmname and worded from frmno, and the button stays locked until the alert closes
// the form.
TEST_F(FormBase, TheSecondSendingIsFiledWhateverItsSign)
{
    server.replyJson(path("/demo/create"), {{"code", 1}, {"sign", "0"}});
    auto* form = push(new LimitForm);
    form->file();
    ASSERT_TRUE(waitForAlert(QStringLiteral("加班已达上限，是否继续送签？")));
    server.replyJson(path("/demo/create"), {{"code", 1}, {"sign", "0"}, {"frmname", "加班单"}, {"frmno", "JB1"}});
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    ASSERT_TRUE(waitForAlert(QStringLiteral("加班单开立成功")));
    EXPECT_EQ(probes::alertMessage(), QStringLiteral("单号为：JB1"));
    EXPECT_FALSE(form->send->button(0)->isEnabled());
    ASSERT_TRUE(probes::tapAlertAction(QStringLiteral("确定")));
    probes::flushEvents();
    // Tapping the success alert's button takes the form off the top of the stack.
    EXPECT_NE(probes::topScreen(), form);
}

// A missing, malformed or mismatched stages file gives an empty time column and a confirm that
// changes nothing; a good one gives the moment with the date held until then.
TEST_F(FormBase, TheHourMinutePickHoldsItsDateAndSurvivesABadStagesFile)
{
    // Holds the stages files; the directory and its files go when it leaves scope.
    QTemporaryDir dir;
    // Returns the full path of the written file, for use as the stages path.
    const auto write = [&](const char* name, const QByteArray& body) {
        QFile file(dir.path() + QLatin1Char('/') + QLatin1String(name));
        file.open(QIODevice::WriteOnly);
        file.write(body);
        return file.fileName();
    };
    // Three unusable sources: a path never written, JSON cut off mid-object, and a stage "8" whose
    // only grade claims StageID "9".
    const QString bad[] = {
        dir.path() + QStringLiteral("/missing.json"),
        write("malformed.json", "{\"GetStageInfoDto\":[{\"StageID\":"),
        write("mismatched.json",
              R"({"GetStageInfoDto":[{"StageID":"8","Name":"08","GetGradeInfoDto":[{"StageID":"9","GradeID":"90","Name":"00"}]}]})"),
    };
    for (const QString& stages : bad) {
        SCOPED_TRACE(stages.toStdString());
        auto* form = push(new LimitForm);
        // Replaces the default pick with one that reads the given stages file.
        form->pick = app::DateTimePick(stages);
        form->pickMoment();
        ASSERT_TRUE(form->pick.datePicker());
        // The date is chosen through the wheel's yyyy/MM/dd text, as a user would choose it.
        form->pick.datePicker()->setSelectedText(QStringLiteral("2026/12/20"));
        form->pick.datePicker()->confirm();
        // The time sheet only appears after the date is confirmed, so the test waits for it.
        ASSERT_TRUE(probes::waitUntil([&] { return form->pick.stringPicker() != nullptr; }));
        // With unusable stages the second column has no rows, and confirming it yields neither
        // callback.
        EXPECT_TRUE(form->pick.stringPicker()->rows(1).empty());
        form->pick.stringPicker()->confirm();
        probes::flushEvents();
        EXPECT_FALSE(form->moment.has_value());
        EXPECT_FALSE(form->cancelledWith.has_value());
    }

    // The good case uses the default pick built by LimitForm.
    auto* form = push(new LimitForm);
    form->pickMoment();
    form->pick.datePicked(QDate(2026, 12, 20));
    // A one-row answer (hour only) gives no moment and, as the next check shows, drops the held
    // date.
    form->pick.timePicked({ui::StringPickerRow{QStringLiteral("8"), QStringLiteral("08"), QStringLiteral("-1"), QString()}});
    EXPECT_FALSE(form->moment.has_value());
    // The short answer dropped the date: a time alone now gives nothing either.
    const ui::StringPickerRow hour{QStringLiteral("8"), QStringLiteral("08"), QStringLiteral("-1"), QString()};
    // The minute row's third and fourth fields repeat the hour row's first two.
    const ui::StringPickerRow minute{QStringLiteral("80"), QStringLiteral("30"), QStringLiteral("8"), QStringLiteral("08")};
    form->pick.timePicked({hour, minute});
    // Without a held date even a full hour and minute answer gives nothing.
    EXPECT_FALSE(form->moment.has_value());
    form->pick.datePicked(QDate(2026, 12, 21));
    form->pick.timePicked({hour, minute});
    ASSERT_TRUE(form->moment.has_value());
    // Traced: date 2026-12-21, hour row text "08" and minute row text "30" give "2026/12/21
    // 08:30".
    EXPECT_EQ(form->moment->text(), QStringLiteral("2026/12/21 08:30"));
    form->pick.datePicked(QDate(2026, 12, 22));
    // Cancelling the time reports the date held at that moment, here 2026/12/22.
    form->pick.timeCancelled();
    EXPECT_EQ(form->cancelledWith, QStringLiteral("2026/12/22"));
}

// Both rules map a ReviewerCheck to nullopt when it passes or to the message to show. The direct
// rule reads its name through the getter on every call, so clearing direct later changes its
// answer.
TEST(ReviewerRules, TheDirectSupervisorRuleAndTodaysRule)
{
    QString direct = QStringLiteral("李直属");
    const auto rule = app::formrules::directSupervisorRule([&] { return direct; });
    const auto today = app::formrules::unitSupervisorRule();
    struct Case {
        const char* what;
        app::formrules::ReviewerCheck check;
        std::optional<QString> directRule, todayRule;
    };
    const QString pick = QStringLiteral("请挑选复核人员");
    // Each case gives the expected results of the direct rule and of today's unit-supervisor rule
    // for the same check.
    const Case cases[] = {
        {"supervisor ends with the direct supervisor", {"赵,李直属", "李直属", "王主管", "王主管"}, std::nullopt,
         QStringLiteral("最后一位复核人员不是单位主管 王主管，请重新挑选")},
        {"supervisor ends with someone else", {"赵", "赵", "王主管", "王主管"},
         QStringLiteral("最后一位复核人员不是直属主管 李直属，请重新挑选"),
         QStringLiteral("最后一位复核人员不是单位主管 王主管，请重新挑选")},
        {"others end with the unit supervisor", {"赵,王主管", "王主管", "王主管", "张三"}, std::nullopt, std::nullopt},
        {"supervisor without reviewers", {"", "", "王主管", "王主管"}, pick, std::nullopt},
        {"nobody without reviewers", {"", "", "王主管", "张三"}, pick, pick},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rule(c.check), c.directRule);
        EXPECT_EQ(today(c.check), c.todayRule);
    }
    // With the direct name empty, the check that earlier gave the pick message now passes the
    // direct rule.
    direct.clear();
    EXPECT_EQ(rule({"", "", "王主管", "王主管"}), std::nullopt);
}

// Person fields clear their values: the reviewer field when the applicant is the supervisor, the
// agent field on clear().
TEST_F(FormBase, TheFieldsClearWhatTheyHold)
{
    auto* form = push(new LimitForm);
    app::ReviewerField reviewers(form);
    reviewers.selectChangyong({QStringLiteral("赵六"), QStringLiteral("王主管")});
    EXPECT_EQ(reviewers.text(), QStringLiteral("赵六,王主管"));
    // A selection ending with the unit supervisor passes when the second argument is someone else.
    EXPECT_EQ(reviewers.problem(QStringLiteral("王主管"), QStringLiteral("张三")), std::nullopt);
    reviewers.applicantIsSupervisor();
    EXPECT_EQ(reviewers.text(), QString());
    EXPECT_TRUE(reviewers.selected().isEmpty());
    EXPECT_EQ(reviewers.last(), QString());

    // Code 0 with a msg is shown as a toast once the agent request completes.
    server.replyJson(path("/notes2/Dlrjiandang"), {{"code", 0}, {"msg", "代理人不可用"}});
    app::AgentField agent(form);
    // A one-element selection is ignored: no name is set and no request is sent.
    agent.selectChangyongagent({QStringLiteral("李四")});
    EXPECT_EQ(agent.name(), QString());
    probes::flushEvents();
    EXPECT_EQ(countTo("/notes2/Dlrjiandang"), 0);
    // A name-and-company pair fills both values and posts AgentName, whose failure reply comes
    // back as the toast.
    agent.selectChangyongagent({QStringLiteral("李四"), QStringLiteral("分公司")});
    EXPECT_EQ(agent.name(), QStringLiteral("李四"));
    EXPECT_EQ(agent.company(), QStringLiteral("分公司"));
    ASSERT_TRUE(waitForToast(QStringLiteral("代理人不可用")));
    EXPECT_EQ(server.lastRequest().form().value(QStringLiteral("AgentName")), QStringLiteral("李四"));
    agent.clear();
    EXPECT_EQ(agent.name(), QString());
    EXPECT_EQ(agent.company(), QString());
}

// A well-formed yyyy/MM/dd initial value opens the wheel on that date; an empty or differently
// ordered value falls back to the minimum.
TEST_F(FormBase, TheDateSheetOpensOnTheRowsEarlierPickWhenItReads)
{
    auto* screen = push(new ui::ViewController);
    app::DateTimePick pick;
    // Bounds after today, so that a sheet without a usable initial date shows the minimum.
    const QDate minimum(2030, 1, 1), maximum(2030, 3, 31);
    const struct {
        QString initial;
        QDate shown;
    } cases[] = {{QStringLiteral("2030/02/05"), QDate(2030, 2, 5)},
                 {QString(), minimum},
                 {QStringLiteral("05/02/2030"), minimum}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.initial.toStdString());
        // The same pick is reused for every case, so each sheet is cancelled before the next
        // begin.
        pick.begin(screen, minimum, maximum, c.initial, [](const app::DateTimePick::Moment&) {}, [](const QString&) {});
        ASSERT_TRUE(pick.datePicker());
        EXPECT_EQ(pick.datePicker()->wheel()->date(), c.shown);
        pick.datePicker()->cancel();
        probes::flushEvents();
    }
}

// A form whose send button is the kit's footer.
class FooterForm : public app::FormBaseViewController {
public:
    FooterForm()
        : FormBaseViewController(QStringLiteral("demotable"))
    {
    }
    // Only shown is placed in the section; left is never added, so isRowShown reports it as not
    // shown.
    std::shared_ptr<app::LabelRow> shown = std::make_shared<app::LabelRow>();
    std::shared_ptr<app::LabelRow> left = std::make_shared<app::LabelRow>();
    // Counts footer taps; the footer action itself sends nothing.
    int sends = 0;

    // beginCreate locks the footer before the post; createSuccess and createFailure end that
    // state, as the footer test sees when the failure toast arrives.
    void file()
    {
        beginCreate();
        app::postJSONRecord<app::FormCreateReply>(QStringLiteral("/demo/create"), {}, createSuccess(), createFailure());
    }

protected:
    void viewDidLoad() override
    {
        FormBaseViewController::viewDidLoad();
        auto section = std::make_shared<app::SectionMaker>(app::SectionMaker{shown});
        // Puts the send footer on the section and gives it this form's action.
        addSendFooter(*section, [this] { ++sends; });
        formMaker()->append(section);
        formMaker()->reload();
    }
};

// sendButton is null until the view loads on push, and tapping it runs the action once without any
// request.
TEST_F(FormBase, TheSendFooterActsAndIsLockedWhileSending)
{
    auto* form = new FooterForm;
    EXPECT_EQ(form->sendButton(), nullptr);
    push(form);
    ui::Button* button = form->sendButton();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->currentTitle(), QStringLiteral("存档送签"));
    probe::tap(button);
    EXPECT_EQ(form->sends, 1);
    EXPECT_TRUE(form->isRowShown(form->shown.get()));
    EXPECT_FALSE(form->isRowShown(form->left.get()));

    server.replyJson(path("/demo/create"), {{"code", 0}, {"msg", "服务器忙"}});
    form->file();
    // The lock applies as soon as file() returns, before the reply comes back.
    EXPECT_FALSE(button->isEnabled());
    ASSERT_TRUE(waitForToast(QStringLiteral("服务器忙")));
    EXPECT_TRUE(button->isEnabled());
}

// A form of one reviewer row, hidden in its place when the applicant is the unit supervisor.
class ReviewerForm : public app::FormBaseViewController {
public:
    ReviewerForm()
        : FormBaseViewController(QStringLiteral("demotable"))
    {
    }
    // Built during member initialisation with this as owner; its row is placed in the section only
    // in viewDidLoad.
    app::ReviewerField reviewers{this};
    std::shared_ptr<app::SectionMaker> section;

protected:
    void viewDidLoad() override
    {
        FormBaseViewController::viewDidLoad();
        section = std::make_shared<app::SectionMaker>(app::SectionMaker{reviewers.row()});
        formMaker()->append(section);
        formMaker()->reload();
        // The reply to this request arrives in supervisorArrived.
        loadSupervisor();
    }
    void supervisorArrived(bool applicantIsSupervisor) override
    {
        // Only a true answer clears and hides the reviewer field; false leaves it untouched.
        if (applicantIsSupervisor)
            reviewers.applicantIsSupervisor();
    }
};

// Both person fields start empty, pick with the add-user image and clear with the delete image,
// which shows only while there is something to clear; neither shows a hint in its empty field.
TEST_F(FormBase, APersonFieldShowsTheProjectsImagesAndStartsEmpty)
{
    // Checks both person fields the same way: empty text, no placeholder, image-only buttons, and
    // a delete button hidden while empty.
    auto* form = push(new LimitForm);
    app::ReviewerField reviewers(form);
    app::AgentField agent(form);
    // A null pixmap never counts as a match, so a missing image fails the check.
    const auto same = [](const QPixmap& a, const QPixmap& b) { return !a.isNull() && a.toImage() == b.toImage(); };
    for (app::PickFieldRow* row : {reviewers.row().get(), agent.row().get()}) {
        SCOPED_TRACE(row->title.value_or(QString()).toStdString());
        row->update();   // as the table does when it shows the row
        app::TextFieldButtonCell* cell = row->cell();
        EXPECT_EQ(cell->textField()->text(), QString());
        EXPECT_EQ(cell->textField()->placeholder(), QString());
        EXPECT_TRUE(cell->rightButton()->title().isEmpty());
        EXPECT_TRUE(same(cell->rightButton()->image(), app::appImage(QStringLiteral("tianjiayonghu.png"), 30)));
        EXPECT_TRUE(cell->leftButton()->title().isEmpty());
        EXPECT_TRUE(same(cell->leftButton()->image(), app::appImage(QStringLiteral("delete.png"), 20)));
        EXPECT_TRUE(cell->leftButton()->isHidden());
    }
    reviewers.selectChangyong({QStringLiteral("赵六")});
    // Selecting someone makes the delete button visible.
    EXPECT_FALSE(reviewers.row()->cell()->leftButton()->isHidden());
}

// If the supervisor reply hides the reviewer row while the picker is open, a late pick is ignored
// and the row won't open the picker again.
TEST_F(FormBase, AReviewerPickThatReturnsAfterTheRowWasHiddenChangesNothing)
{
    // The applicant is the supervisor, and the reply comes while the picker is open.
    server.replyJson(path("/common/getDeptManager"), {{"code", 1}, {"domainzg", "张三/经理"}});
    // The 300 ms delay makes the reply arrive after the picker is already on top.
    server.setDelay(path("/common/getDeptManager"), 300);
    auto* form = push(new ReviewerForm);
    form->reviewers.pick();
    probes::flushEvents();
    ASSERT_NE(probes::topScreen(), form);
    // Traced: domainzg "张三/经理" gives zhuguan() "张三".
    ASSERT_TRUE(probes::waitUntil([&] { return form->zhuguan() == QStringLiteral("张三"); }, probes::kWaitCeilingMs));
    EXPECT_FALSE(form->isRowShown(form->reviewers.row().get()));
    // The row is both hidden and empty after the applicant turns out to be the supervisor.
    EXPECT_TRUE(form->isRowBlank(form->reviewers.row().get()));

    // The picker answers late: nothing is taken, and the send passes the reviewer rule.
    form->reviewers.selectChangyong({QStringLiteral("赵六")});
    EXPECT_EQ(form->reviewers.text(), QString());
    EXPECT_TRUE(form->reviewers.selected().isEmpty());
    EXPECT_EQ(form->reviewers.last(), QString());
    // With nothing selected, the reviewer rule passes for the signed-in user.
    EXPECT_EQ(form->reviewers.problem(form->zhuguan(), app::FormBaseViewController::sessionUsername()),
              std::nullopt);

    // Nor does the row open the picker again.
    navigation->pop(false);
    probes::flushEvents();
    ASSERT_EQ(probes::topScreen(), form);
    form->reviewers.pick();
    probes::flushEvents();
    // pick() on the hidden row opens nothing; the form stays on top.
    EXPECT_EQ(probes::topScreen(), form);
}

} // namespace
