#include "app/formmakers/DetailTextRows.h"

#include "app/core/GlobalConstants.h"
#include "platform/ui/TextUtils.h"

#include <QFont>

#include <algorithm>
#include <cmath>

namespace app {

double detailTextRowHeight(const QString& text)
{
    QFont font;
    font.setPointSizeF(16);
    QFont titleFont;
    titleFont.setPointSizeF(17);
    const double limit = ui::text::unlimited;
    const double line = std::ceil(ui::text::boundingRect(QStringLiteral("计算高度"), font, limit).height());
    const double width = ui::text::boundingRect(text, font, limit).width();
    const double title = ui::text::boundingRect(QStringLiteral("计算宽度"), titleFont, limit).width();
    // A screen narrower than the title leaves at least one point, so the count stays finite.
    const double room = std::max(1.0, screenWidth() - 50 - title);
    return std::max(40.0, line * std::ceil(width / room) + 20);
}

} // namespace app
