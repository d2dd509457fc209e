#pragma once

#include <QString>

#include <optional>

namespace app {

// The height of a read-only text row that shows `text` in a listed form: one 16-point line for
// each width of the room beside the row's title that the text fills, plus 20 points, and never
// under 40. Measured with ui::text, so tests can fix the measures.
double detailTextRowHeight(const QString& text);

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
