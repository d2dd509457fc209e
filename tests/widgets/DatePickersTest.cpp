/*
 * Checks the app's date sheets: the year-month card DateViewController, showDatePicker filling a
 * text field through ui::DatePickerSheet, and PickerDateWheel on its own. Each test starts from a
 * fixture that fixes the manual clock at 2024-03-15 09:00 and shows a window whose root controller
 * holds one text field. Sheets are presented from that host and read back from it. Their answers
 * arrive through callbacks or the field's text, and the tests check them after flushing pending
 * events.
 */
#include "app/widgets/DateViewController.h"
#include "app/widgets/ShowDatePicker.h"
#include "platform/ui/DatePickerSheet.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "support/InputProbes.h"
#include "support/ManualClock.h"
#include "support/ScreenProbes.h"
#include "widgets/WidgetsTestSupport.h"

#include <QCoreApplication>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>

using namespace app;

namespace {

class DatePickersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Today for every sheet here is 15 March 2024, and the bad-text test expects exactly that
        // date on the wheel.
        clock.setDateTime(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
        window = std::make_unique<ui::Window>();
        window->makeKeyAndVisible();
        host = new ui::ViewController;
        window->setRootViewController(host);
        field = new ui::TextField(host->view());
        probes::flushEvents();
    }
    void TearDown() override
    {
        window.reset();
        probes::flushEvents();
    }
    // dynamic_cast gives null both when nothing is presented and when another controller type is,
    // so one ASSERT_NE catches either case.
    template <class T>
    T* presented() const
    {
        return dynamic_cast<T*>(host->presentedViewController());
    }

    ManualClock clock;
    std::unique_ptr<ui::Window> window;
    ui::ViewController* host = nullptr;
    ui::TextField* field = nullptr;
};

} // namespace

TEST_F(DatePickersTest, YearMonthSheetReadsSlashFormAndReturnsSixDigits)
{
    QStringList returned;
    // Slash form year/month goes in and six digits yyyyMM come out, so 2019/07 comes back as
    // 201907.
    auto* sheet = new DateViewController(QStringLiteral("2019/07"), [&](QString v) { returned << v; });
    ASSERT_TRUE(host->present(sheet));
    EXPECT_EQ(sheet->modalPresentationStyle(), ui::PresentationStyle::OverCurrentContext);
    EXPECT_EQ(sheet->datePicker()->date().year(), 2019);
    EXPECT_EQ(sheet->datePicker()->date().month(), 7);
    // Two taps give one answer: the callback fires once, and afterwards nothing is presented.
    probe::tap(sheet->confirmButton());
    probe::tap(sheet->confirmButton());
    probes::flushEvents();
    EXPECT_EQ(returned, QStringList{"201907"});
    EXPECT_EQ(host->presentedViewController(), nullptr);
}

TEST_F(DatePickersTest, YearMonthSheetWithBadTextShowsTodayAndCancelGivesEmpty)
{
    // Empty text, the dash form and a word all fail to parse, so each opens on the clock's today,
    // and cancel answers with one empty string.
    for (const QString& bad : {QString(), QStringLiteral("2019-07"), QStringLiteral("July")}) {
        QStringList returned;
        auto* sheet = new DateViewController(bad, [&](QString v) { returned << v; });
        ASSERT_TRUE(host->present(sheet));
        EXPECT_EQ(sheet->datePicker()->date(), QDate(2024, 3, 15)) << bad.toStdString();
        probe::tap(sheet->cancelButton());
        probes::flushEvents();
        EXPECT_EQ(returned, QStringList{QString()});
    }
}

// Escape on the year-month card is its "取消"; the screen beneath stays.
TEST_F(DatePickersTest, EscapeCancelsTheYearMonthSheet)
{
    QStringList returned;
    auto* sheet = new DateViewController(QStringLiteral("2019/07"), [&](QString v) { returned << v; });
    ASSERT_TRUE(host->present(sheet));
    probes::flushEvents();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    probes::flushEvents();
    EXPECT_EQ(returned, QStringList{QString()});
    EXPECT_EQ(host->presentedViewController(), nullptr);
    EXPECT_EQ(window->rootViewController(), host);
}

TEST_F(DatePickersTest, FieldGetsSlashDateOnConfirmAndItsOldTextOnCancel)
{
    // The field's dash text seeds the wheel. Text changed while the sheet is up is replaced on
    // cancel by the text the field held when the sheet opened.
    field->setText(QStringLiteral("2024-02-10"));
    showDatePicker(field, QDate(2024, 1, 1), QDate(2024, 12, 31));
    auto* sheet = presented<ui::DatePickerSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->wheel()->date(), QDate(2024, 2, 10));
    field->setText(QStringLiteral("changed meanwhile"));
    probe::tap(sheet->cancelButton());
    probes::flushEvents();
    EXPECT_EQ(field->text(), QStringLiteral("2024-02-10"));

    showDatePicker(field, QDate(2024, 1, 1), QDate(2024, 12, 31));
    sheet = presented<ui::DatePickerSheet>();
    ASSERT_NE(sheet, nullptr);
    // Confirm writes the slash form, not the dash form the field held before.
    sheet->wheel()->setDate(QDate(2024, 5, 6));
    probe::tap(sheet->confirmButton());
    probes::flushEvents();
    EXPECT_EQ(field->text(), QStringLiteral("2024/05/06"));
}

TEST_F(DatePickersTest, WheelOffersNothingOutsideTheBounds)
{
    ui::PickerDateWheel wheel;
    // An out-of-range date clamps: 2023-01-01 becomes the minimum 2023-11-20, so in 2023 only
    // months 11 and 12 are offered, and days start at 20.
    wheel.setBounds(QDate(2023, 11, 20), QDate(2024, 2, 5));
    wheel.setDate(QDate(2023, 1, 1));
    EXPECT_EQ(wheel.date(), QDate(2023, 11, 20));
    EXPECT_EQ(wheel.yearWheel()->titles(), (QStringList{"2023", "2024"}));
    EXPECT_EQ(wheel.monthWheel()->titles(), (QStringList{"11", "12"}));
    ASSERT_FALSE(wheel.dayWheel()->titles().isEmpty());
    EXPECT_EQ(wheel.dayWheel()->titles().front(), QStringLiteral("20"));

    // 2030-01-01 clamps to the maximum 2024-02-05, which leaves months 1 and 2 and days 1 to 5,
    // five titles.
    wheel.setDate(QDate(2030, 1, 1));
    EXPECT_EQ(wheel.date(), QDate(2024, 2, 5));
    EXPECT_EQ(wheel.monthWheel()->titles(), (QStringList{"1", "2"}));
    EXPECT_EQ(wheel.dayWheel()->titles().size(), 5);

    // A maximum before the minimum is raised to it.
    wheel.setBounds(QDate(2024, 6, 1), QDate(2024, 5, 1));
    // Both bounds collapse to 2024-06-01, so the date has only that one day to land on.
    EXPECT_EQ(wheel.maximumDate(), QDate(2024, 6, 1));
    EXPECT_EQ(wheel.date(), QDate(2024, 6, 1));
}

TEST_F(DatePickersTest, MovingTheMonthKeepsTheDayInsideIt)
{
    ui::PickerDateWheel wheel;
    wheel.setBounds(QDate(2024, 1, 1), QDate(2024, 12, 31));
    wheel.setDate(QDate(2024, 1, 31));
    QDate changed;
    // Receives the date the wheel settles on after the month moves.
    wheel.onChange = [&](QDate d) { changed = d; };
    wheel.resize(300, 220);
    // One notch down on the month wheel: February has no 31st.
    QWheelEvent notch(QPointF(10, 110), QPointF(10, 110), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // The event goes straight to the month wheel, and a y delta of -120 is one notch. 2024 is a
    // leap year, so 31 January becomes 29 February and the day wheel shrinks to 29 rows.
    QCoreApplication::sendEvent(wheel.monthWheel(), &notch);
    EXPECT_EQ(changed, QDate(2024, 2, 29));
    EXPECT_EQ(wheel.dayWheel()->titles().size(), 29);
}
