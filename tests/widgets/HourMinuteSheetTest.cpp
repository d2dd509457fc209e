/*
 * Checks makeHourMinuteSheet, a two-wheel sheet of hours and minutes, and hourMinuteText, which
 * turns that sheet's selection into HH:mm text.
 */
#include "platform/ui/HourMinuteSheet.h"
#include "platform/ui/Window.h"
#include "support/ScreenProbes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class HourMinuteSheetTest : public ::testing::Test {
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
    std::unique_ptr<ui::Window> window;
    ui::ViewController* host = nullptr;
};

TEST_F(HourMinuteSheetTest, StartsOnThePreselectedTimeAndAnswersHHmm)
{
    struct Case {
        const char* preselected;
        const char* start;
    };
    // Unparsable text opens on 00:00, and 23:59 shows that the last row of each wheel is
    // reachable.
    const Case cases[] = {{"17:00", "17:00"}, {"20:30", "20:30"}, {"23:59", "23:59"}, {"junk", "00:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preselected);
        auto* sheet = ui::makeHourMinuteSheet(QStringLiteral("请挑选加班开始时间"), QString::fromUtf8(c.preselected));
        std::optional<QString> answer;
        sheet->onResult = [&](const ui::StringPickerSheet::Selection& s) { answer = ui::hourMinuteText(s); };
        ASSERT_TRUE(sheet->show(host));
        probes::flushEvents();
        EXPECT_EQ(sheet->title(), QStringLiteral("请挑选加班开始时间"));
        EXPECT_EQ(sheet->rows(0).size(), 24u);
        EXPECT_EQ(sheet->rows(1).size(), 60u);
        EXPECT_EQ(ui::hourMinuteText(sheet->selection()), QString::fromUtf8(c.start));
        // Row indices equal the values (hours 0 to 23, minutes 0 to 59), so rows 1 and 5 read as
        // 01:05.
        sheet->selectRow(0, 1);
        sheet->selectRow(1, 5);
        sheet->confirm();
        probes::flushEvents();
        EXPECT_EQ(answer, QStringLiteral("01:05"));
    }
    // An empty selection gives an empty string, not 00:00.
    EXPECT_EQ(ui::hourMinuteText({}), QString());
}

} // namespace
