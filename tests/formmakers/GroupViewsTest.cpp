/*
 * Tests the radio and check group widgets and the choice-row helpers built on them. FixedWidths
 * swaps in a text measurer under which a title such as "w97" measures 97 wide, so the layout cases
 * can state exact button frames; its destructor clears that measurer again. states flattens
 * GroupItem entries into "selected:value:id" strings. click sends a real mouse click, so the tests
 * can tell it apart from sendActions, which runs a button's actions directly. The layout and
 * row-height cases skip on any screen width other than 375.
 */
#include "app/core/GlobalConstants.h"
#include "app/formmakers/ChoiceRows.h"
#include "app/widgets/CheckGroupView.h"
#include "app/widgets/RadioGroupView.h"

#include "platform/ui/Button.h"
#include "platform/ui/TextUtils.h"

#include <gtest/gtest.h>

#include <QTest>

using namespace app;

namespace {

// Text widths that do not depend on the installed fonts: a title "w97" measures 97 points.
struct FixedWidths {
    FixedWidths()
    {
        ui::text::setMeasurer([](const QString& text, const QFont&, const QSizeF&) {
            return QRectF(0, 0, text.mid(1).toDouble(), 20);
        });
    }
    ~FixedWidths() { ui::text::setMeasurer({}); }
};

QStringList states(const std::vector<app::GroupItem>& items)
{
    QStringList out;
    for (const auto& item : items)
        out << QStringLiteral("%1:%2:%3").arg(item.is_selected ? 1 : 0).arg(item.value).arg(item.id);
    return out;
}

void click(ui::Button* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

} // namespace

TEST(RadioGroupView, FirstCheckedThenTheTappedOne)
{
    RadioGroupView group;
    // Setup selects the first item, and each id is the item's position.
    group.setupRadioButtons({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    EXPECT_EQ(states(group.radioGroupJSONData),
              (QStringList{QStringLiteral("1:A:0"), QStringLiteral("0:B:1"), QStringLiteral("0:C:2")}));
    ASSERT_EQ(group.butAry.size(), 3u);
    EXPECT_TRUE(group.butAry[0]->isSelected());
    // sendActions on the third button moves the selection in the JSON data without a mouse event.
    group.butAry[2]->sendActions();
    EXPECT_EQ(states(group.radioGroupJSONData),
              (QStringList{QStringLiteral("0:A:0"), QStringLiteral("0:B:1"), QStringLiteral("1:C:2")}));
    group.selectButton(group.butAry[2]);
    EXPECT_EQ(group.selectedValue(), QStringLiteral("C"));
    EXPECT_TRUE(group.butAry[2]->isSelected());
    EXPECT_FALSE(group.butAry[0]->isSelected());
    group.clearSelection();
    EXPECT_EQ(group.selectedValue(), QString());

    RadioGroupView shown;
    // showRadioButtons adds no actions, so the click changes nothing and the first item stays
    // chosen.
    shown.showRadioButtons({QStringLiteral("机票")});
    ASSERT_EQ(shown.butAry.size(), 1u);
    click(shown.butAry[0]);
    EXPECT_EQ(shown.butAry[0]->actionCount(), 0);
    EXPECT_EQ(shown.selectedValue(), QStringLiteral("机票"));
}

TEST(CheckGroupView, TogglesAndReportsFlags)
{
    CheckGroupView group;
    // The second list names the values checked at the start: "Y" gives flags 0, 1. Each
    // sendActions then flips its button's flag.
    group.setupCheckButtons({QStringLiteral("X"), QStringLiteral("Y")}, {QStringLiteral("Y")});
    EXPECT_EQ(group.selectedFlags(), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    ASSERT_EQ(group.butAry.size(), 2u);
    group.butAry[0]->sendActions();
    EXPECT_EQ(group.selectedFlags(), (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
    group.butAry[1]->sendActions();
    EXPECT_EQ(group.selectedFlags(), (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_EQ(group.checkGroupvalue, (QStringList{QStringLiteral("1"), QStringLiteral("0")}));

    CheckGroupView shown;
    // The display-only setup starts with every flag set and adds no actions to any button.
    shown.showCheckButtonsAllSelected({QStringLiteral("出差"), QStringLiteral("返台")});
    EXPECT_EQ(shown.selectedFlags(), (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
    ASSERT_EQ(shown.butAry.size(), 2u);
    EXPECT_EQ(shown.butAry[0]->actionCount(), 0);

    CheckGroupView empty;
    empty.setGeometry(3, 4, 50, 60);
    // Empty lists give no buttons and leave the geometry as it was set.
    empty.setupCheckButtons({}, {});
    EXPECT_TRUE(empty.butAry.empty());
    EXPECT_EQ(empty.geometry(), QRect(3, 4, 50, 60));
    EXPECT_TRUE(empty.selectedFlags().isEmpty());
}

TEST(GroupLayout, WrapsAtTheScreenWidthLess112)
{
    if (screenWidth() != 375)
        GTEST_SKIP() << "the cases are worked out for a 375-point screen";
    FixedWidths widths;
    struct Case {
        const char* name;
        QStringList titles;
        std::vector<QRect> frames;
        int height;
    };
    // Each button is its title width plus 25 wide and 30 tall, starting at x 8 and placed 8 apart
    // on the first line at y 5. A wrapped line sits 38 lower, and the height ends at the last
    // button's bottom (5 + 30 = 35, 43 + 30 = 73). For w100 then w96, the second button ends at
    // 141 + 121 = 262, just inside 263.
    const Case cases[] = {
        {"one row", {QStringLiteral("w40"), QStringLiteral("w40")}, {{8, 5, 65, 30}, {81, 5, 65, 30}}, 35},
        // 133 + 8 + 97 + 25 is exactly 263: that wraps.
        {"a candidate of exactly 263 wraps", {QStringLiteral("w100"), QStringLiteral("w97")},
         {{8, 5, 125, 30}, {8, 43, 122, 30}}, 73},
        {"just under stays", {QStringLiteral("w100"), QStringLiteral("w96")}, {{8, 5, 125, 30}, {141, 5, 121, 30}}, 35},
        {"a first title too wide starts at y 8", {QStringLiteral("w300")}, {{8, 8, 325, 30}}, 38},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RadioGroupView group;
        group.setupRadioButtons(c.titles);
        ASSERT_EQ(group.butAry.size(), c.frames.size());
        for (size_t i = 0; i < c.frames.size(); ++i)
            EXPECT_EQ(group.butAry[i]->geometry(), c.frames[i]) << i;
        EXPECT_EQ(group.height(), c.height);
        // 263 is 375 less 112, whatever the titles are.
        EXPECT_EQ(group.viewWidth, 263);
    }
}

// Choice rows set up through the kit grow with a group that wraps and report its choice.
TEST(ChoiceRowHelpers, RowsGrowWithAWrappingGroupAndReportTheChoice)
{
    if (screenWidth() != 375)
        GTEST_SKIP() << "the wrapping cases are worked out for a 375-point screen";
    FixedWidths widths;
    struct Case {
        const char* name;
        QStringList titles;
        double height;
    };
    // A one-line group keeps the row at 40 even though the group itself is 35 tall. Two lines make
    // the row 73, the group's own height.
    for (const Case& c : {Case{"one line keeps 40", {QStringLiteral("w40"), QStringLiteral("w40")}, 40},
                          Case{"two lines", {QStringLiteral("w100"), QStringLiteral("w97")}, 73}}) {
        SCOPED_TRACE(c.name);
        RadioButtonRow radio;
        setUpRadioGroup(radio, c.titles, true);
        EXPECT_EQ(radio.rowHeight(), c.height);
        CheckButtonRow check;
        setUpCheckGroup(check, c.titles, {}, true);
        EXPECT_EQ(check.rowHeight(), c.height);
    }

    RadioButtonRow radio;
    setUpRadioGroup(radio, {QStringLiteral("w40"), QStringLiteral("w41")}, true);
    // radioChoice reports the chosen item's value, and setup chooses the first item.
    EXPECT_EQ(radioChoice(radio), QStringLiteral("w40"));
    RadioGroupView* group = radio.cell()->radioGroupView();
    ASSERT_EQ(group->butAry.size(), 2u);
    QTest::mouseClick(group->butAry[1], Qt::LeftButton, {}, group->butAry[1]->rect().center());
    EXPECT_EQ(radioChoice(radio), QStringLiteral("w41"));
    // With nothing chosen the first item counts; a group without items has no choice.
    group->clearSelection();
    EXPECT_EQ(radioChoice(radio), QStringLiteral("w40"));
    RadioButtonRow empty;
    EXPECT_EQ(radioChoice(empty), QString());

    // Display only: the first shown chosen, taps change nothing; every check ticked.
    RadioButtonRow shown;
    // false sets the group up for display only.
    setUpRadioGroup(shown, {QStringLiteral("w40"), QStringLiteral("w41")}, false);
    RadioGroupView* shownGroup = shown.cell()->radioGroupView();
    ASSERT_EQ(shownGroup->butAry.size(), 2u);
    QTest::mouseClick(shownGroup->butAry[1], Qt::LeftButton, {}, shownGroup->butAry[1]->rect().center());
    EXPECT_EQ(radioChoice(shown), QStringLiteral("w40"));
    CheckButtonRow ticked;
    setUpCheckGroup(ticked, {QStringLiteral("w40"), QStringLiteral("w41")}, {}, false);
    // Even with an empty list of checked values, a display-only check group ticks every item.
    EXPECT_EQ(ticked.cell()->checkGroupView()->selectedFlags(), QStringList({"1", "1"}));
}
