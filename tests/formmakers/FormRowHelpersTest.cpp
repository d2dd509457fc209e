// The helpers form screens build their shared rows with: the detail text height, the heading and
// label rows.
#include "app/core/GlobalConstants.h"
#include "app/formmakers/DetailTextRows.h"
#include "app/formmakers/FormRowStyles.h"
#include "app/formmakers/LabelRow.h"
#include "app/formmakers/LabelTitleRow.h"
#include "app/formmakers/TextViewRow.h"
#include "app/widgets/ShowDatePicker.h"

#include "platform/ui/TextUtils.h"

#include <gtest/gtest.h>

#include <QFontInfo>

#include <cmath>

using namespace app;

namespace {

TEST(DetailTextHeight, OneLinePerWidthFilledAndNeverUnderForty)
{
    // Every text measures 16 points a character, 19 high.
    ui::text::setMeasurer([](const QString& text, const QFont&, const QSizeF&) {
        return QRectF(0, 0, 16.0 * text.size(), 19);
    });
    const double room = screenWidth() - 50 - 64;
    EXPECT_EQ(detailTextRowHeight(QString()), 40);
    EXPECT_EQ(detailTextRowHeight(QStringLiteral("短")), 40);
    const QString longText(60, QChar(0x5B57));
    EXPECT_EQ(detailTextRowHeight(longText), 19 * std::ceil(960 / room) + 20);
    ui::text::setMeasurer({});

    // Read-only in its usual colours.
    TextViewRow row;
    showReadOnly(row);
    EXPECT_FALSE(row.enabled());
    EXPECT_EQ(row.textDisabledColor, std::nullopt);
    EXPECT_EQ(row.titleDisabledColor, std::nullopt);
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
