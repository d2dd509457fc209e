// The helpers form screens build their shared rows with: the read-only text row that shows its
// whole text, the heading and label rows.
#include "FormFixture.h"

#include "app/formmakers/DetailTextRows.h"
#include "app/formmakers/FormRowStyles.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/formmakers/SectionMaker.h"
#include "app/formmakers/TextViewRow.h"
#include "app/widgets/ShowDatePicker.h"

#include "platform/ui/TextView.h"
#include "support/TextViewProbes.h"

#include <gtest/gtest.h>

#include <QFontInfo>

using namespace app;

namespace {

TEST(DetailTextRows, AReadOnlyRowShowsItsWholeTextAtTheTablesWidth)
{
    FormFixture f;
    auto row = std::make_shared<TextViewRow>();
    row->title = QStringLiteral("出差事由");
    row->text = QString(60, QChar(0x5B57));
    showReadOnly(*row);
    showWholeText(*row);
    f.form->append(std::make_shared<SectionMaker>(SectionMaker{row}));
    f.show();
    ui::TextView* view = row->cell()->textViewView();
    EXPECT_TRUE(probes::showsEveryLine(view));
    const double wide = row->rowHeight();

    // A narrower table wraps the text into more lines, and the row grows with them.
    f.table->setGeometry(0, 0, 250, 700);
    f.show();
    EXPECT_GT(row->rowHeight(), wide);
    EXPECT_EQ(row->cell()->height(), int(row->rowHeight()));
    EXPECT_TRUE(probes::showsEveryLine(view));

    // Read-only in its usual colours.
    EXPECT_FALSE(row->enabled());
    EXPECT_EQ(row->textDisabledColor, std::nullopt);
    EXPECT_EQ(row->titleDisabledColor, std::nullopt);
}

TEST(FormRowStyles, HeadingsAndLabelRowsWearTheSharedDress)
{
    auto heading = makeHeadingRow(22, QColor(0, 0, 255));
    heading->title = QStringLiteral("示例公司");
    heading->update();
    LabelTitleCell* cell = heading->cell();
    EXPECT_TRUE(cell->titleLabel()->font().bold());
    // Points are pixels of the phone window: a size the desktop scaled would come out 29.
    EXPECT_EQ(QFontInfo(cell->titleLabel()->font()).pixelSize(), 22);
    EXPECT_EQ(cell->titleLabel()->textColor(), QColor(0, 0, 255));
    EXPECT_EQ(cell->selectionStyle(), ui::TableViewCell::SelectionStyle::None);

    bool picks = true;
    auto pickRow = makeFormLabelRow(QStringLiteral("起程日期"), [&picks] { return picks; });
    EXPECT_EQ(pickRow->subTitle, QString());
    EXPECT_EQ(pickRow->cell()->accessory(), ui::TableViewCell::Accessory::DisclosureIndicator);
    EXPECT_EQ(pickRow->cell()->separatorInset(), QMarginsF(0, 0, 0, 0));
    // Whether a row picks is asked when its cell is made (the screen's mode is known by then).
    picks = false;
    auto shownRow = makeFormLabelRow(QStringLiteral("起程日期"), [&picks] { return picks; });
    EXPECT_EQ(shownRow->cell()->accessory(), ui::TableViewCell::Accessory::None);
    EXPECT_EQ(shownRow->cell()->selectionStyle(), ui::TableViewCell::SelectionStyle::None);

    // A picker writes into the row's value and its label; once the row has gone, nothing.
    TextHolder holder = subtitleHolder(pickRow);
    holder.setText(QStringLiteral("2026/12/20"));
    EXPECT_EQ(pickRow->subTitle, QStringLiteral("2026/12/20"));
    EXPECT_EQ(pickRow->cell()->subTitleLabel()->text(), QStringLiteral("2026/12/20"));
    EXPECT_EQ(holder.text(), QStringLiteral("2026/12/20"));
    pickRow.reset();
    holder.setText(QStringLiteral("2026/12/21"));
    EXPECT_EQ(holder.text(), QString());
}

} // namespace
