#pragma once

#include <QString>

namespace app {

// The height of a read-only text row that shows `text` in a listed form: one 16-point line for
// each width of the room beside the row's title that the text fills, plus 20 points, and never
// under 40. Measured with ui::text, so tests can fix the measures.
double detailTextRowHeight(const QString& text);

} // namespace app
