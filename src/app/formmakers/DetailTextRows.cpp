/*
 * Computes the height of a whole-text row as the cell's own measure of the text at the given
 * width, raised to at least 40 points.
 */
#include "app/formmakers/DetailTextRows.h"

#include <algorithm>

namespace app {

namespace {

constexpr double kLeastHeight = 40;

} // namespace

double wholeTextRowHeight(const TextViewCell& cell, const QString& text, int cellWidth)
{
    return std::max(kLeastHeight, double(cell.heightShowingWholeText(text, cellWidth)));
}

} // namespace app
