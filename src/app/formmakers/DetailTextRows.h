#pragma once

#include "app/formmakers/TextViewRow.h"

#include "platform/ui/TableView.h"

#include <optional>

namespace app {

// The height of a row of `cell`, `cellWidth` wide, that shows the whole of `text`: the text's
// lines laid out at the cell's text view width, in its font and insets, plus the margins around
// the view, and never under 40 points.
double wholeTextRowHeight(const TextViewCell& cell, const QString& text, int cellWidth);

// Sizes a read-only text row of a listed form (a plain or a scan text row) to show the whole of
// its text, by wholeTextRowHeight. The height follows the table's width.
template <class Cell>
void showWholeText(TextViewRowMaker<Cell>& row)
{
    // Measured when the table asks, so that the cell is made as usual, after every set-up the
    // screen gives it. The closure belongs to the row, so the row outlives every call of it.
    row.dynamicRowHeight([&row](ui::TableView& table, const ui::IndexPath&) {
        // A table not laid out yet has no width to wrap the text at.
        return table.width() > 0 ? wholeTextRowHeight(*row.cell(), row.text.value_or(QString()), table.width())
                                 : row.rowHeight();
    });
}

// Shows a text view row of a listed form read-only: nothing can be typed, and the title and
// text keep their usual colours.
template <class Row>
void showReadOnly(Row& row)
{
    row.titleDisabledColor = std::nullopt;
    row.textDisabledColor = std::nullopt;
    row.setEnabled(false);
}

} // namespace app
