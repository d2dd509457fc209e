/*
 * Checks DateTimePickerSheet, which has a date wheel plus hour and minute wheels. The tests cover
 * its button titles, its one-time answer, cancelling, and how the hour and minute wheels narrow on
 * the first and last day of the bounds. A fixture window with a root controller hosts the sheet.
 * settle drives a wheel the way a user's pick would, so the sheet's own reaction to a selection
 * runs.
 */
#include "platform/ui/DateTimePickerSheet.h"
#include "platform/ui/Window.h"
#include "support/ScreenProbes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class DateTimePickerSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<ui::Window>();
        window->makeKeyAndVisible();
        host = new ui::ViewController;
        window->setRootViewController(host);
        probes::flushEvents();
    }
    void TearDown() override
    {
        window.reset();
        probes::flushEvents();
    }
    // As a user settling `wheel` on the row titled `title`.
    static void settle(ui::WheelView* wheel, const QString& title)
    {
        // indexOf gives -1 for a missing title, which fails the assertion; that failure returns
        // from settle only, and the calling test carries on.
        const int row = int(wheel->titles().indexOf(title));
        ASSERT_GE(row, 0) << title.toStdString();
        // selectRow only moves the wheel; calling onSelect as well is what makes the sheet react
        // as it would after a user's pick.
        wheel->selectRow(row);
        wheel->onSelect(row);
    }
    static QDateTime at(int y, int mo, int d, int h, int mi) { return QDateTime(QDate(y, mo, d), QTime(h, mi)); }

    std::unique_ptr<ui::Window> window;
    ui::ViewController* host = nullptr;
};

TEST_F(DateTimePickerSheetTest, AnswersEveryPartOfThePickedMomentAfterItHasGone)
{
    auto* sheet = new ui::DateTimePickerSheet;
    sheet->setBounds(at(2021, 1, 1, 0, 0), at(2022, 12, 31, 23, 59));
    sheet->setDateTime(at(2021, 3, 5, 9, 5));
    EXPECT_EQ(sheet->confirmButton()->title(), QStringLiteral("确定"));
    EXPECT_EQ(sheet->cancelButton()->title(), QStringLiteral("取消"));
    // Hours and minutes are two-digit titles, so 9:05 shows as 09 and 05.
    EXPECT_EQ(sheet->hourWheel()->selectedTitle(), QStringLiteral("09"));
    EXPECT_EQ(sheet->minuteWheel()->selectedTitle(), QStringLiteral("05"));
    // The minute is moved before show, so the answer must carry 45 rather than the 05 set earlier.
    settle(sheet->minuteWheel(), QStringLiteral("45"));
    std::optional<ui::DateComponents> answer;
    bool shownWhenAnswered = true;
    sheet->onResult = [&](const ui::DateComponents& c) {
        answer = c;
        // Records whether the sheet was still presented when the answer came; the test expects it
        // to be gone already.
        shownWhenAnswered = host->presentedViewController() != nullptr;
    };
    ASSERT_TRUE(sheet->show(host));
    probes::flushEvents();
    sheet->confirm();
    sheet->confirm();   // once only
    probes::flushEvents();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(shownWhenAnswered);
    EXPECT_EQ(answer->year, 2021);
    EXPECT_EQ(answer->month, 3);
    EXPECT_EQ(answer->day, 5);
    EXPECT_EQ(answer->hour, 9);
    EXPECT_EQ(answer->minute, 45);
}

TEST_F(DateTimePickerSheetTest, CancelAnswersNothing)
{
    auto* sheet = new ui::DateTimePickerSheet;
    bool answered = false, cancelled = false;
    sheet->onResult = [&](const ui::DateComponents&) { answered = true; };
    sheet->onCancel = [&] { cancelled = true; };
    ASSERT_TRUE(sheet->show(host));
    probes::flushEvents();
    // Cancelling runs onCancel and never onResult.
    sheet->cancel();
    probes::flushEvents();
    EXPECT_FALSE(answered);
    EXPECT_TRUE(cancelled);
}

TEST_F(DateTimePickerSheetTest, WheelsStayWithinTheBounds)
{
    auto* sheet = new ui::DateTimePickerSheet;
    sheet->setBounds(at(2021, 3, 5, 9, 30), at(2021, 3, 7, 18, 15));
    // A moment outside the bounds shows the nearest bound.
    sheet->setDateTime(at(2020, 1, 1, 0, 0));
    EXPECT_EQ(sheet->dateTime(), at(2021, 3, 5, 9, 30));
    // On the first day the hours start at the bound's hour, and in its hour the minutes too.
    ASSERT_FALSE(sheet->hourWheel()->titles().isEmpty());
    ASSERT_FALSE(sheet->minuteWheel()->titles().isEmpty());
    EXPECT_EQ(sheet->hourWheel()->titles().first(), QStringLiteral("09"));
    EXPECT_EQ(sheet->minuteWheel()->titles().first(), QStringLiteral("30"));
    // From hour 10 the bound's minute no longer applies, so minutes start at 00.
    settle(sheet->hourWheel(), QStringLiteral("10"));
    ASSERT_FALSE(sheet->minuteWheel()->titles().isEmpty());
    EXPECT_EQ(sheet->minuteWheel()->titles().first(), QStringLiteral("00"));
    // A day in between offers the whole day; the time picked before stays.
    settle(sheet->dateWheel()->dayWheel(), QStringLiteral("6"));
    EXPECT_EQ(sheet->hourWheel()->titles().size(), 24);
    // Day 6 keeps 10:30: hour 10 from the earlier pick and minute 30 from the clamp to the
    // minimum.
    EXPECT_EQ(sheet->dateTime(), at(2021, 3, 6, 10, 30));
    // On the last day a later time comes down to the bound.
    settle(sheet->hourWheel(), QStringLiteral("23"));
    // Hour 23 is picked on day 6, then day 7: 23:30 is past 18:15, so both wheels come down to the
    // bound.
    settle(sheet->dateWheel()->dayWheel(), QStringLiteral("7"));
    ASSERT_FALSE(sheet->hourWheel()->titles().isEmpty());
    ASSERT_FALSE(sheet->minuteWheel()->titles().isEmpty());
    EXPECT_EQ(sheet->hourWheel()->titles().last(), QStringLiteral("18"));
    EXPECT_EQ(sheet->minuteWheel()->titles().last(), QStringLiteral("15"));
    EXPECT_EQ(sheet->dateTime(), at(2021, 3, 7, 18, 15));
    delete sheet;
}

} // namespace
