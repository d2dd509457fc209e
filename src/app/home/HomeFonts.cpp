#include "app/home/HomeFonts.h"
#include "platform/ui/Font.h"

namespace app {

QFont pingFangLight(double pointSize)
{
    // The family name is mapped to an installed CJK face by the theme.
    QFont font(QStringLiteral("PingFangSC-Light"));
    ui::setFontPoints(font, pointSize);
    return font;
}

} // namespace app
