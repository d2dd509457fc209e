/*
 * Drives the overtime form screen the way a user would. SetUp fixes the ManualClock at noon on a
 * fixed day and registers the two replies the form fetches when it opens: the supervisor and the
 * company name. openForm builds a navigation stack over a plain controller and pushes a Form with
 * the given formmain. By default it waits until zhuguan is filled, so every test starts after the
 * supervisor reply has landed. pickDate and pickSpan go through the form's own picker sheets, and
 * typeReason writes into the reason row. sendOutcome runs saveAndSend and reports the toast, or
 * "confirm" when the confirmation alert appears, which it dismisses so nothing is sent.
 */
#pragma once

#include "JiabanFixture.h"

#include "app/core/FormDate.h"
#include "app/formmakers/ChoiceRows.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/formmakers/PickFieldRow.h"
#include "app/formmakers/TextViewRow.h"
#include "app/jiabandan/JiabanSendViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Toast.h"
#include "support/ManualClock.h"
#include "support/ScreenProbes.h"

#include <QPointer>

// The overtime form pushed over a plain screen with its start-up loads answered, the wall clock
// standing at 2026-12-13 `hh:mm`, and the steps a user takes: the time span goes through the
// real hour-minute sheets.
class JiabanFormTest : public JiabanTest {
protected:
    using Form = app::JiabanSendViewController;

    void SetUp() override
    {
        JiabanTest::SetUp();
        // Noon leaves the default 17:00–20:30 span ahead of now. Cases that test the time rules
        // move the clock only after picking.
        setNow(12, 0);
        // The supervisor text is split on '/' by the form. Tests that need another supervisor
        // register a new reply for this path before calling openForm.
        server.replyJson(path("/common/getDeptManager"), {{"code", 1}, {"domainzg", "王主管/经理"}});
        server.replyJson(path("/common/getfromName"), {{"code", 1}, {"companyname", "示例公司"}});
    }

    // Only the hour, minute and a day offset vary; the base day is fixed, so a negative offset
    // puts now on the day before.
    void setNow(int hour, int minute, int dayOffset = 0)
    {
        clock.setDateTime(QDateTime(QDate(2026, 12, 13).addDays(dayOffset), QTime(hour, minute)));
    }
    // Formats an offset from app::formdate::today() with the form's own formatter, so expected
    // text matches what the rows display.
    static QString dateText(int fromToday) { return app::formdate::formatDate(app::formdate::today().addDays(fromToday)); }

    Form* openForm(const QString& formmain, bool waitForSupervisor = true)
    {
        // A plain controller sits under the navigation stack so the form is a pushed screen rather
        // than the root.
        opener = new ui::ViewController;
        nav = new ui::NavigationController(opener);
        window->setRootViewController(nav);
        auto* screen = new Form;
        screen->formmain = formmain;
        nav->push(screen, false);
        // Lets the push and the start-up requests run before form is set and the wait begins.
        probes::flushEvents();
        form = screen;
        if (waitForSupervisor) {
            // The lambda checks form first because the QPointer turns null if the screen is
            // destroyed. EXPECT lets tests that only want a timeout to be reported carry on.
            EXPECT_TRUE(probes::waitUntil([&] { return form && !form->zhuguan().isEmpty(); }, probes::kWaitCeilingMs));
        }
        return screen;
    }

    // Linear search of one column by row value. On a miss it records a failure and returns without
    // selecting, so the sheet keeps its prior row.
    static void selectValue(ui::StringPickerSheet* sheet, int column, const QString& value)
    {
        const auto rows = sheet->rows(column);
        for (int i = 0; i < int(rows.size()); ++i)
            if (rows[size_t(i)].value == value)
                return sheet->selectRow(column, i);
        ADD_FAILURE() << "no row " << value.toStdString();
    }
    static void pickOn(ui::StringPickerSheet* sheet, const QString& time)
    {
        // "hh:mm" is cut by position: "01:30" gives hour "01" from left(2) and minute "30" from
        // mid(3, 2).
        selectValue(sheet, 0, time.left(2));
        selectValue(sheet, 1, time.mid(3, 2));
        sheet->confirm();
        probes::flushEvents();
    }
    // The span through both sheets; an empty end cancels the end sheet.
    void pickSpan(const QString& start, const QString& end)
    {
        // Confirming the start sheet opens the end sheet, which is why the wait below looks for a
        // picker again before the end is picked.
        form->showStartTimePicker();
        ASSERT_TRUE(form->timePicker());
        pickOn(form->timePicker(), start);
        ASSERT_TRUE(probes::waitUntil([&] { return form->timePicker() != nullptr; }));
        if (end.isEmpty()) {
            // Cancelling only the end keeps the start just confirmed.
            // AStartPickedStaysWhenTheEndIsCancelled relies on this.
            form->timePicker()->cancel();
            probes::flushEvents();
        } else {
            pickOn(form->timePicker(), end);
        }
    }
    void pickDate(int fromToday)
    {
        form->showDatePicker();
        ASSERT_TRUE(form->datePicker());
        form->datePicker()->setSelectedText(dateText(fromToday));
        form->datePicker()->confirm();
        probes::flushEvents();
    }
    void typeReason(const QString& text)
    {
        // Sets the row's text directly and calls update, bypassing keyboard input and so the
        // 45-character cut.
        form->reasonRow()->text = text;
        form->reasonRow()->update();
    }
    static bool waitForToast(const QString& text)
    {
        return probes::waitUntil([&] { return ui::Toast::lastMessage() == text; }, probes::kWaitCeilingMs);
    }
    // Checks and, when they pass, the confirmation: the toast or the alert title.
    QString sendOutcome()
    {
        // Cleared first so a toast left from an earlier step cannot be mistaken for this send's
        // outcome.
        ui::Toast::clearRecord();
        form->saveAndSend();
        probes::flushEvents();
        // Reaching the confirmation alert means every check passed. Tapping cancel leaves the form
        // unsent, so the same case or test can keep going.
        if (probes::alertTitle() == app::FormBaseViewController::kConfirmTitle) {
            probes::tapAlertAction(QStringLiteral("取消"));
            probes::flushEvents();
            return QStringLiteral("confirm");
        }
        return ui::Toast::lastMessage();
    }

    // Supplies the wall time to the form, so the time checks depend only on setNow.
    ManualClock clock;
    QPointer<ui::NavigationController> nav;
    QPointer<ui::ViewController> opener;
    // Guarded pointer: it becomes null if the screen is deleted, which the waits in openForm
    // check.
    QPointer<Form> form;
};
