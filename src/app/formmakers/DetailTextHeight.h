#pragma once

#include <QString>

namespace app {

// The height of a read-only text row that shows the whole of its text: one line of the 16-point
// system font for each row width the text fills (the screen width less 50 points and the width
// of a 17-point caption), plus 20 points, and never less than 40. Measured with ui::text, whose
// measurer tests may replace.
double detailTextRowHeight(const QString& text, double screenWidth);

} // namespace app
