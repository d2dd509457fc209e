#pragma once

#include "QingjiaFixture.h"

#include "app/core/FormDate.h"
#include "app/formmakers/ButtonBarRow.h"
#include "app/formmakers/CheckBoxRow.h"
#include "app/formmakers/PickFieldRow.h"
#include "app/formmakers/TextFieldRow.h"
#include "app/formmakers/TextViewScanRow.h"
#include "app/qingjiadan/QingjiaShenqingViewController.h"
#include "platform/ui/NavigationController.h"
#include "support/InputProbes.h"
#include "support/WaitProbes.h"

#include <QPointer>

// The leave form pushed over a plain screen, its two start-up loads answered, and the steps a
// user takes to fill it in: picks go through the real date, hour:minute and list sheets.
class LeaveFormTest : public QingjiaTest {
protected:
    using Form = app::QingjiaShenqingViewController;

    void SetUp() override
    {
        QingjiaTest::SetUp();
        server.replyJson(path("/common/getDeptManager"), {{"code", 1}, {"domainzg", "王主管/经理/总部"}});
        server.replyJson(path("/common/getfromName"), {{"code", 1}, {"companyname", "示例公司"}});
        server.replyJson(path("/notes2/Dlrjiandang"), {{"code", 1}, {"msg", "ok"}});
    }

    // Pushes a new form; waits for the supervisor unless told the load will not succeed.
    Form* openForm(const QString& formmain = QStringLiteral("0"), bool waitForSupervisor = true)
    {
        opener = new ui::ViewController;
        nav = new ui::NavigationController(opener);
        window->setRootViewController(nav);
        auto* screen = new Form;
        screen->formmain = formmain;
        nav->push(screen, false);
        probes::flushEvents();
        form = screen;
        if (waitForSupervisor) {
            EXPECT_TRUE(probes::waitUntil([&] { return form && !form->zhuguan().isEmpty(); }, probes::kWaitCeilingMs));
        }
        return screen;
    }

    static QDate day(int fromToday) { return app::formdate::today().addDays(fromToday); }
    static QString dateText(int fromToday) { return app::formdate::formatDate(day(fromToday)); }

    // Start (or end) of a line through the date sheet, then the hour:minute sheet.
    void pickTime(int line, bool start, int fromToday, const QString& hour, const QString& minute)
    {
        form->selectdate((start ? 51 : 61) + line);
        ASSERT_TRUE(form->datePicker());
        form->datePicker()->setSelectedText(dateText(fromToday));
        form->datePicker()->confirm();
        ASSERT_TRUE(probes::waitUntil([&] { return form->stringPicker() != nullptr; }));
        ui::StringPickerSheet* sheet = form->stringPicker();
        selectValue(sheet, 0, hour);
        selectValue(sheet, 1, minute);
        sheet->confirm();
        probes::flushEvents();
    }
    static void selectValue(ui::StringPickerSheet* sheet, int column, const QString& value)
    {
        const auto rows = sheet->rows(column);
        for (int i = 0; i < int(rows.size()); ++i)
            if (rows[size_t(i)].value == value)
                return sheet->selectRow(column, i);
        ADD_FAILURE() << "no row " << value.toStdString();
    }
    void pickType(int line, const QString& type)
    {
        form->selectdate(71 + line);
        ASSERT_TRUE(form->stringPicker());
        selectValue(form->stringPicker(), 0, type);
        form->stringPicker()->confirm();
        probes::flushEvents();
    }
    // A whole line: day `fromToday`, 08:00 to 17:00, of the given type.
    void fillLine(int line, int fromToday, const QString& type = QStringLiteral("事假"))
    {
        pickTime(line, true, fromToday, QStringLiteral("08"), QStringLiteral("00"));
        pickTime(line, false, fromToday, QStringLiteral("17"), QStringLiteral("00"));
        if (!type.isEmpty())
            pickType(line, type);
    }
    // Asks the server for the hours, answered with `hours` per line and their total.
    void calculate(const QStringList& hours, const QString& total)
    {
        Json details = Json::array();
        for (const QString& h : hours)
            details.push_back({{"hours", h.toStdString()}, {"item", "x"}});
        server.replyJson(path("/notes2/calculateHrScheduleHours"),
                         {{"code", 1}, {"msg", "计算完成"}, {"details", details}, {"totalhours", total.toStdString()}});
        const int before = countTo("/notes2/calculateHrScheduleHours");
        form->jisuanshishu();
        ASSERT_TRUE(waitForRequest("/notes2/calculateHrScheduleHours", before + 1));
        ASSERT_TRUE(probes::waitUntil([&] { return form->hourstotalText() == total; }, probes::kWaitCeilingMs));
    }
    // Everything a one-line leave needs, up to the reviewers.
    void fillOneLineLeave()
    {
        form->selectChangyongagent({QStringLiteral("李四"), QStringLiteral("分公司")});
        fillLine(0, 1);
        calculate({QStringLiteral("8")}, QStringLiteral("8"));
        form->reasonPicked(QStringLiteral("家事"));
    }
    static bool waitForToast(const QString& text)
    {
        return probes::waitUntil([&] { return ui::Toast::lastMessage() == text; }, probes::kWaitCeilingMs);
    }
    static bool waitForAlert(const QString& title)
    {
        return probes::waitUntil([&] { return probes::alertTitle() == title; }, probes::kWaitCeilingMs);
    }
    bool formIsOnTop() const { return form && nav && nav->topViewController() == form; }

    QPointer<ui::NavigationController> nav;
    QPointer<ui::ViewController> opener;
    QPointer<Form> form;
};
