#include "app/formmakers/DetailTextRows.h"

#include "app/formmakers/TextViewRow.h"

#include "platform/ui/TableView.h"

#include <algorithm>

namespace app {

namespace {

constexpr double kLeastHeight = 40;

double wholeTextHeight(TextViewRow& row, int cellWidth)
{
    const int height = row.cell()->heightShowingWholeText(row.text.value_or(QString()), cellWidth);
    return std::max(kLeastHeight, double(height));
}

} // namespace

void showWholeText(TextViewRow& row)
{
    // Measured when the table asks, so that the cell is made as usual, after every set-up the
    // screen gives it. The closure belongs to the row, so the row outlives every call of it.
    row.dynamicRowHeight([&row](ui::TableView& table, const ui::IndexPath&) {
        // A table not laid out yet has no width to wrap the text at.
        return table.width() > 0 ? wholeTextHeight(row, table.width()) : row.rowHeight();
    });
}

} // namespace app
