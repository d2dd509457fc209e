/*
 * Checks the shared row builders: a value row shows the disclosure indicator and is selectable
 * only when its predicate says it picks, a heading keeps an optional title, an action footer's
 * button runs its action once per tap, and a summary cell keeps its line text and indicator.
 */
#include "FormKitFixture.h"

#include "app/formlist/FormRows.h"
#include "app/formlist/SummaryLineCell.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/formmakers/headerfooters/ButtonFooter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace {

using FormRows = FormKitTest;

TEST_F(FormRows, PickRowsShowTheIndicatorOnlyWhileTheyPick)
{
    bool picking = true;
    for (const bool picks : {true, false}) {
        SCOPED_TRACE(picks);
        picking = picks;
        // Each row captures picking by reference, so the predicate is read when the cell is set
        // up.
        auto row = app::formrows::value(QStringLiteral("开始日期"), [&picking] { return picking; });
        EXPECT_EQ(row->subTitle, QString());
        EXPECT_EQ(row->cell()->accessory(), picks ? ui::TableViewCell::Accessory::DisclosureIndicator
                                                  : ui::TableViewCell::Accessory::None);
        EXPECT_EQ(row->cell()->selectionStyle() == ui::TableViewCell::SelectionStyle::None, !picks);
    }
    auto plain = app::formrows::value(QStringLiteral("处理进度"));
    EXPECT_EQ(plain->cell()->accessory(), ui::TableViewCell::Accessory::None);
    EXPECT_EQ(app::formrows::heading(20, QStringLiteral("出差延期单"))->title, QStringLiteral("出差延期单"));
    // A heading built without a title leaves title unset rather than empty.
    EXPECT_FALSE(app::formrows::heading(22)->title);

    int taps = 0;
    auto footer = app::formrows::actionFooter(QStringLiteral("计算天数"), [&taps] { ++taps; });
    EXPECT_EQ(footer->view()->button()->title(), QStringLiteral("计算天数"));
    probe::tap(footer->view()->button());
    EXPECT_EQ(taps, 1);

    app::SummaryLineCell cell(QStringLiteral("单号:"), QStringLiteral("Cell"));
    EXPECT_EQ(cell.line()->text(), QStringLiteral("单号:"));
    cell.setLine(QString());
    EXPECT_EQ(cell.line()->text(), QString());
    EXPECT_EQ(cell.accessory(), ui::TableViewCell::Accessory::DisclosureIndicator);
}

} // namespace
