#include "app/home/HomeFonts.h"

namespace app {

QFont pingFangLight(double pointSize)
{
    // The family name is mapped to an installed CJK face by the theme.
    QFont font(QStringLiteral("PingFangSC-Light"));
    font.setPixelSize(qMax(1, qRound(pointSize)));
    return font;
}

} // namespace app
