/*
 * Opens the trip form controller over a plain screen, with the clock fixed and the four start-up
 * endpoints answered, then drives it as a user would. pick goes through the real date sheet and
 * then the hour:minute sheet. type writes a row's text directly and redraws it. calculate waits
 * for both the day-count request and the progress indicator to clear. fillIn makes every send
 * check pass, and sendOutcome reports the toast or the confirmation that a send attempt produces.
 * The form is held in a QPointer so tests can tell when the screen has been destroyed.
 */
#pragma once

#include "ChuchaiFixture.h"

#include "app/chuchaidan/ChuchaiSendViewController.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/formmakers/PickFieldRow.h"
#include "app/formmakers/TextViewRow.h"
#include "app/formmakers/headerfooters/ButtonFooter.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Toast.h"
#include "support/ManualClock.h"
#include "support/ScreenProbes.h"

#include <QPointer>

// The trip form pushed over a plain screen with its start-up loads answered and the wall clock
// at 2026-12-13 10:00; the start and end go through the real date and hour:minute sheets.
class ChuchaiFormTest : public ChuchaiTest {
protected:
    using Form = app::ChuchaiSendViewController;

    void SetUp() override
    {
        // The base SetUp runs first, so the server exists before replies are registered on it.
        ChuchaiTest::SetUp();
        clock.setDateTime(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
        // This supervisor reply is what most tests see. Tests that check supervisor parsing
        // replace it before calling openForm.
        server.replyJson(path("/common/getDeptManager"), {{"code", 1}, {"domainzg", "王主管/经理"}});
        server.replyJson(path("/common/getfromName"), {{"code", 1}, {"companyname", "示例公司"}});
        // Calculation always answers "3" unless a test overrides it. fillIn and the filing tests
        // rely on that count.
        server.replyJson(path("/notesccd/setCCdays"), {{"code", 1}, {"days", "3"}});
        server.replyJson(path("/notes2/Dlrjiandang"), {{"code", 1}, {"msg", "ok"}});
    }

    Form* openForm(std::optional<app::ChuchaiData> detail = std::nullopt, bool waitForSupervisor = true)
    {
        auto* screen = new Form;
        // Type and record are set before push, so the screen's start-up work already runs in
        // detail mode.
        if (detail) {
            screen->setFormType(app::FormType::detail);
            screen->setDetailRecord(*detail);
        }
        push(screen);
        form = screen;
        // New forms are ready once the supervisor name is non-empty. Callers pass false when that
        // name never arrives, as in detail mode or when the reply has no supervisor.
        if (waitForSupervisor) {
            EXPECT_TRUE(probes::waitUntil([&] { return form && !form->zhuguan().isEmpty(); }, probes::kWaitCeilingMs));
        }
        return screen;
    }

    // A date then an hour:minute through the sheets; an empty time cancels the time sheet.
    void pick(bool start, const QString& date, const QString& time)
    {
        start ? form->pickStartDate() : form->pickEndDate();
        ui::DatePickerSheet* dates = form->dateTimePick().datePicker();
        ASSERT_TRUE(dates);
        dates->setSelectedText(date);
        dates->confirm();
        probes::flushEvents();
        ui::StringPickerSheet* times = form->dateTimePick().stringPicker();
        ASSERT_TRUE(times);
        if (time.isEmpty()) {
            times->cancel();
        } else {
            // The time must be in hh:mm form. For example, "08:30" selects "08" in column 0 and
            // "30" (mid(3, 2)) in column 1.
            select(times, 0, time.left(2));
            select(times, 1, time.mid(3, 2));
            times->confirm();
        }
        probes::flushEvents();
    }
    // Finds the first row whose value matches. ADD_FAILURE does not abort, so the caller goes on
    // to confirm whatever is selected.
    static void select(ui::StringPickerSheet* sheet, int column, const QString& value)
    {
        const auto rows = sheet->rows(column);
        for (int i = 0; i < int(rows.size()); ++i)
            if (rows[size_t(i)].value == value)
                return sheet->selectRow(column, i);
        ADD_FAILURE() << "no row " << value.toStdString();
    }
    static void type(app::TextViewRow* row, const QString& text)
    {
        row->text = text;
        row->update();
    }
    // Checks the days and waits for the reply.
    void calculate()
    {
        // Counting first means the wait ends on this request and not on an earlier day-count
        // request.
        const int before = countTo("/notesccd/setCCdays");
        form->calculateDays();
        ASSERT_TRUE(waitForRequest("/notesccd/setCCdays", before + 1));
        // The indicator going away marks that the reply has been handled, so daysText can be read
        // afterwards.
        ASSERT_TRUE(probes::waitUntil([&] { return !probes::hudShown(form->view()); }, probes::kWaitCeilingMs));
    }
    // A form that passes every check but the ones a test leaves out.
    void fillIn()
    {
        type(form->reasontextviewRow(), QStringLiteral("客户拜访"));
        type(form->addresstextviewRow(), QStringLiteral("上海"));
        pick(true, QStringLiteral("2026/12/15"), QStringLiteral("08:30"));
        pick(false, QStringLiteral("2026/12/17"), QStringLiteral("17:30"));
        calculate();
        // The agent takes a name and a company. In the reviewers, the last name must equal the
        // supervisor's first part before "/", or the send check rejects it.
        form->selectChangyongagent({QStringLiteral("李四"), QStringLiteral("分公司")});
        form->selectChangyong({QStringLiteral("王五"), QStringLiteral("王主管")});
    }
    // Checks and, when they pass, the confirmation: the toast, or "confirm".
    QString sendOutcome()
    {
        // Clearing the record stops a toast left over from an earlier step being returned.
        ui::Toast::clearRecord();
        form->saveAndSend();
        probes::flushEvents();
        // When the confirmation appears, cancelling it files nothing, so a test can check that the
        // form is ready without sending it.
        if (probes::alertTitle() == app::FormBaseViewController::kConfirmTitle) {
            probes::tapAlertAction(QStringLiteral("取消"));
            probes::flushEvents();
            return QStringLiteral("confirm");
        }
        return ui::Toast::lastMessage();
    }

    ManualClock clock;
    QPointer<Form> form;
};
