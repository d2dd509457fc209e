/*
 * Checks the string picker sheet presented over a host screen: linked rows that make the second
 * column follow the first, preselection by value or index, confirm, cancel and auto-select. Rows
 * link through parentKey, with "-1" marking a first-column row. The fixture records each reported
 * selection and each cancel through onResult and onCancel, and tests wait on those records because
 * reports can arrive after the call that caused them.
 */
#include "platform/ui/StringPickerSheet.h"
#include "platform/ui/Window.h"
#include "support/InputProbes.h"
#include "support/ScreenProbes.h"
#include "widgets/WidgetsTestSupport.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using ui::StringPickerRow;
using ui::StringPickerSheet;

namespace {

StringPickerRow linked(const char* parentKey, const char* key, const char* value)
{
    // Fills key, value and parent key; the fourth field stays empty.
    return StringPickerRow{QString::fromUtf8(key), QString::fromUtf8(value), QString::fromUtf8(parentKey), QString()};
}

// Hours with their minutes, as the time picker's rows come: each hour, then its minutes.
std::vector<StringPickerRow> hourRows()
{
    // A "-1" row is an hour; the rows after it that name its key as parent become its minutes.
    return {linked("-1", "h8", "08"), linked("h8", "m1", "00"), linked("h8", "m2", "30"),
            linked("-1", "h9", "09"), linked("h9", "m3", "15"),
            linked("-1", "h10", "10")};  // an hour without minutes
}

QStringList values(const StringPickerSheet::Selection& selection)
{
    QStringList out;
    for (const auto& row : selection)
        out << (row && row->value ? *row->value : QStringLiteral("<none>"));
    return out;
}

class StringPickerSheetTest : public ::testing::Test {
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
    StringPickerSheet* showSheet(StringPickerSheet* sheet)
    {
        // Each report is appended and each cancel counted, so a test can tell how often either
        // fired.
        sheet->onResult = [this](const StringPickerSheet::Selection& s) { results.push_back(s); };
        sheet->onCancel = [this] { ++cancels; };
        EXPECT_TRUE(sheet->show(host));
        probes::flushEvents();
        return sheet;
    }

    std::unique_ptr<ui::Window> window;
    ui::ViewController* host = nullptr;
    std::vector<StringPickerSheet::Selection> results;
    int cancels = 0;
};

} // namespace

TEST_F(StringPickerSheetTest, LinkedSecondColumnFollowsTheFirst)
{
    auto* sheet = new StringPickerSheet(QStringLiteral("选择时分"));
    sheet->setLinkedRows(hourRows());
    showSheet(sheet);
    EXPECT_EQ(sheet->titleLabel()->text(), "选择时分");
    EXPECT_EQ(sheet->wheel(0)->titles(), (QStringList{"08", "09", "10"}));
    EXPECT_EQ(sheet->wheel(1)->titles(), (QStringList{"00", "30"}));
    // At first the first hour and its first minute are chosen.
    EXPECT_EQ(values(sheet->selection()), (QStringList{"08", "00"}));

    sheet->selectRow(1, 1);
    // Switching hour reloads column 1 with that hour's minutes and selects index 0, dropping the
    // earlier pick of index 1.
    sheet->selectRow(0, 1);  // a new hour: its minutes, from the first
    EXPECT_EQ(sheet->wheel(1)->titles(), (QStringList{"15"}));
    EXPECT_EQ(values(sheet->selection()), (QStringList{"09", "15"}));
    EXPECT_TRUE(results.empty()) << "without auto-select only confirm reports";

    probe::tap(sheet->confirmButton());
    // The result is awaited, not read at once; by then the sheet has left host.
    ASSERT_TRUE(probes::waitUntil([&] { return !results.empty(); }));
    EXPECT_EQ(host->presentedViewController(), nullptr);
    ASSERT_EQ(results.size(), 1u);
    const auto& chosen = results.front();
    ASSERT_TRUE(chosen[0] && chosen[1]);
    EXPECT_EQ(chosen[0]->key, "h9");
    EXPECT_EQ(chosen[1]->key, "m3");
    // The chosen minute keeps the key of the hour it belongs to.
    EXPECT_EQ(chosen[1]->parentKey, "h9");
    EXPECT_EQ(cancels, 0);
}

TEST_F(StringPickerSheetTest, AnEmptyColumnConfirmsAsNoRow)
{
    auto* sheet = new StringPickerSheet(QStringLiteral("选择时分"));
    sheet->setLinkedRows(hourRows());
    showSheet(sheet);
    // Index 2 is "10", whose minutes column is empty, so confirming gives a null second row.
    sheet->selectRow(0, 2);  // "10" has no minutes
    EXPECT_TRUE(sheet->wheel(1)->titles().isEmpty());
    sheet->confirm();
    ASSERT_TRUE(probes::waitUntil([&] { return !results.empty(); }));
    EXPECT_EQ(values(results.front()), (QStringList{"10", "<none>"}));

    // No rows at all (a missing rows file): nothing to choose, and confirm still answers.
    results.clear();
    auto* empty = new StringPickerSheet(QStringLiteral("选择时分"));
    // With no rows both columns remain, empty, so the result still holds two entries.
    empty->setLinkedRows({});
    showSheet(empty);
    empty->confirm();
    ASSERT_TRUE(probes::waitUntil([&] { return !results.empty(); }));
    EXPECT_EQ(values(results.front()), (QStringList{"<none>", "<none>"}));
}

TEST_F(StringPickerSheetTest, PreselectionByValueElseFirstIndex)
{
    struct Case {
        const char* name;
        QStringList selected;
        int firstIndex;
        QStringList expected;
    };
    const QList<QStringList> columns{{"全  天", "上半天", "下半天"}, {"白班", "夜班"}};
    // Empty strings count as no value. An unknown value falls back to firstIndex: index 2 gives
    // "下半天" in column 0, while column 1 has only two entries and falls back to index 0, "白班".
    const std::vector<Case> cases{
        {"values found", {"上半天", "夜班"}, 0, {"上半天", "夜班"}},
        {"empty values", {"", ""}, 0, {"全  天", "白班"}},
        {"no values", {}, 0, {"全  天", "白班"}},
        {"unknown value falls to first index", {"整天"}, 2, {"下半天", "白班"}},
        {"first index past a short column", {}, 2, {"下半天", "白班"}},
    };
    for (const Case& c : cases) {
        auto* sheet = new StringPickerSheet(QStringLiteral("选择时段班别"));
        sheet->setColumns(columns);
        sheet->setFirstIndex(c.firstIndex);
        sheet->setSelectedValues(c.selected);
        EXPECT_EQ(values(sheet->selection()), c.expected) << c.name;
        // Never shown, so the test deletes the sheet itself.
        delete sheet;
    }
}

TEST_F(StringPickerSheetTest, CancelAndBackdropGiveNoResult)
{
    auto* sheet = showSheet(new StringPickerSheet(QStringLiteral("选择请假类型")));
    sheet->setColumns({{"公休", "病假"}});
    // Cancel reports through onCancel only and dismisses the sheet.
    probe::tap(sheet->cancelButton());
    ASSERT_TRUE(probes::waitUntil([&] { return cancels == 1; }));
    EXPECT_EQ(host->presentedViewController(), nullptr);

    auto* second = showSheet(new StringPickerSheet(QStringLiteral("选择请假类型")));
    second->setColumns({{"公休", "病假"}});
    // A click near the top-left corner of the sheet's view lands on the backdrop and cancels the
    // same way.
    QTest::mouseClick(second->view(), Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_TRUE(probes::waitUntil([&] { return cancels == 2; }));
    EXPECT_TRUE(results.empty());
}

TEST_F(StringPickerSheetTest, AutoSelectReportsEachSettleAndTheConfirm)
{
    auto* sheet = new StringPickerSheet(QStringLiteral("选择公司"));
    sheet->setColumns({{"总公司", "分公司", "子公司"}});
    // Starts on index 1, "分公司".
    sheet->setSelectedValues({"分公司"});
    sheet->setAutoSelect(true);
    showSheet(sheet);
    // A tap on the row below the middle settles the wheel there, as a user's flick would.
    ui::WheelView* wheel = sheet->wheel(0);
    const QPoint middle = wheel->rect().center();
    // One row height below the centre is the next row, index 2.
    QTest::mouseClick(wheel, Qt::LeftButton, {}, middle + QPoint(0, int(wheel->rowHeight())));
    // With auto-select the report comes at once, without waiting, and the sheet stays presented.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(values(results.back()), QStringList{"子公司"});
    EXPECT_EQ(host->presentedViewController(), sheet) << "the sheet stays up";

    sheet->confirm();
    ASSERT_TRUE(probes::waitUntil([&] { return results.size() == 2; }));
    // Confirm reports the settled value a second time.
    EXPECT_EQ(values(results.back()), QStringList{"子公司"});
}
