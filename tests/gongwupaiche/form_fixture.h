#pragma once

#include "PaicheFixture.h"

#include "app/formmakers/ChoiceRows.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/formmakers/PickFieldRow.h"
#include "app/formmakers/TextFieldRow.h"
#include "app/formmakers/TextViewRow.h"
#include "app/gongwupaiche/PaicheShenqingViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Toast.h"
#include "support/ManualClock.h"
#include "support/WaitProbes.h"

#include <QPointer>

// The vehicle form pushed over a plain screen with its start-up loads answered ("王主管" is the
// supervisor), the wall clock standing in March 2021, and the steps a user takes: the times go
// through the real date-time sheet.
class PaicheFormTest : public PaicheTest {
protected:
    using Form = app::PaicheShenqingViewController;

    void SetUp() override
    {
        PaicheTest::SetUp();
        clock.setDateTime(QDateTime(QDate(2021, 3, 1), QTime(10, 0)));
        server.replyJson(path("/common/getDeptManager"), {{"code", 1}, {"domainzg", "/王主管/经理"}});
        server.replyJson(path("/common/getfromName"),
                         {{"code", 1}, {"companyname", "示例公司"}, {"frmname", "公务派车单"}});
    }

    Form* open(app::FormType type = app::FormType::create, std::optional<app::PaicheData> record = std::nullopt)
    {
        return open(type == app::FormType::create ? Form::Mode::create : Form::Mode::detail, std::move(record));
    }
    Form* open(Form::Mode mode, std::optional<app::PaicheData> record)
    {
        auto* screen = new Form;
        screen->setMode(mode);
        screen->paichedetailmodel = record;
        push(screen);
        form = screen;
        if (mode == Form::Mode::create) {
            EXPECT_TRUE(probes::waitUntil([&] { return form && !form->zhuguan().isEmpty(); }, probes::kWaitCeilingMs));
        }
        return screen;
    }

    // The start ("1") or end time through the sheet.
    void pickTime(bool start, const QDateTime& moment)
    {
        start ? form->selectstartdatetime() : form->selectenddatetime();
        ASSERT_TRUE(form->dateTimePicker());
        form->dateTimePicker()->setDateTime(moment);
        form->dateTimePicker()->confirm();
        probes::flushEvents();
    }
    static void setText(app::TextViewRow* row, const QString& text)
    {
        row->text = text;
        row->update();
    }
    static void setText(app::TextFieldRow* row, const QString& text)
    {
        row->text = text;
        row->update();
    }
    // Everything the checks ask for, with reviewers ending in the supervisor.
    void fillIn()
    {
        setText(form->reasonRow(), QStringLiteral("接待客户"));
        pickTime(true, QDateTime(QDate(2021, 3, 5), QTime(9, 5)));
        pickTime(false, QDateTime(QDate(2021, 3, 5), QTime(17, 30)));
        form->checkButton();
        setText(form->jierenAddressRow(), QStringLiteral("总部"));
        setText(form->songrenAddressRow(), QStringLiteral("机场"));
        setText(form->passengersRow(), QStringLiteral("张三,李四"));
        form->selectChangyong({QStringLiteral("李四"), QStringLiteral("王主管")});
    }
    // The checks and, when they pass, the confirmation: the toast, or "confirm".
    QString sendOutcome()
    {
        ui::Toast::clearRecord();
        form->saveAndSend();
        probes::flushEvents();
        if (probes::alertTitle() == app::FormBaseViewController::kConfirmTitle) {
            probes::tapAlertAction(QStringLiteral("取消"));
            probes::flushEvents();
            return QStringLiteral("confirm");
        }
        return ui::Toast::lastMessage();
    }
    ui::Button* sendButton() const { return form->sendButton(); }

    ManualClock clock;
    QPointer<Form> form;
};
