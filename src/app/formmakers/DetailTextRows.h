#pragma once

#include "app/core/GlobalConstants.h"
#include "app/formmakers/DetailTextHeight.h"

#include <QString>

#include <optional>

namespace app {

// The height of a read-only text row that shows `text` in a listed form on this screen.
inline double detailTextRowHeight(const QString& text)
{
    return detailTextRowHeight(text, screenWidth());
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
