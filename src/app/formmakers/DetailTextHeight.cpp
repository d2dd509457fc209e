#include "app/formmakers/DetailTextHeight.h"

#include "platform/ui/Font.h"
#include "platform/ui/TextUtils.h"

#include <algorithm>
#include <cmath>

namespace app {

double detailTextRowHeight(const QString& text, double screenWidth)
{
    // Every measure is one line in a box as wide as can be and 70 points high.
    const auto measure = [](const QString& s, double points) {
        return ui::text::boundingRect(s, ui::systemFont(points), ui::text::unlimited, 70);
    };
    const double line = std::ceil(measure(QStringLiteral("计算高度"), 16).height());
    const double room = screenWidth - 50 - measure(QStringLiteral("计算宽度"), 17).width();
    const double lines = room > 0 ? std::ceil(measure(text, 16).width() / room) : 1;
    return std::max(40.0, line * lines + 20);
}

} // namespace app
