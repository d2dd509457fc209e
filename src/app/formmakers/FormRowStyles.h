#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <memory>

namespace app {

struct TextHolder;
class LabelRow;
class LabelTitleRow;

// The dress of the rows most form screens share, applied when each row's cell is made.

// A heading (company or form name): bold `pointSize` text, centred, in `color`; not selectable.
std::shared_ptr<LabelTitleRow> makeHeadingRow(double pointSize, const QColor& color);

// A label row titled `title` with a line along its whole bottom edge. While `pickable()` holds
// when the cell is made, the row shows a disclosure arrow (a tap picks its value); otherwise it
// is not selectable. An empty subtitle is set, so the value label starts empty.
std::shared_ptr<LabelRow> makeFormLabelRow(const QString& title, std::function<bool()> pickable = {});

// A picker's view of a label row's value: it reads and writes the row's subtitle, shown at once.
// Once the row has gone, it reads empty text and writes nothing.
TextHolder subtitleHolder(const std::shared_ptr<LabelRow>& row);

} // namespace app
