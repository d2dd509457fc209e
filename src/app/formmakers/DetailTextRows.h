#pragma once

#include <optional>

namespace app {

class TextViewRow;

// Sizes a read-only text row of a listed form to show the whole of its text: as tall as the
// text's lines laid out at the row's text view width, in its font and insets, plus the margins
// around the view, and never under 40 points. The height follows the table's width.
void showWholeText(TextViewRow& row);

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
