#include "app/core/AppImages.h"

#include "platform/ui/IconSet.h"

#include <QHash>

namespace app {

namespace {

// Image name used by the screens -> icon name in the packaged icon set. One row per image.
const QHash<QString, QString>& table()
{
    static const QHash<QString, QString> rows = {
        {QStringLiteral("xiangji2.png"), QStringLiteral("camera-photo-symbolic")},
        {QStringLiteral("navi_go_back.png"), QStringLiteral("go-previous-symbolic")},
        {QStringLiteral("naviback-4.png"), QStringLiteral("go-previous-symbolic")},
    };
    return rows;
}

} // namespace

QPixmap appImage(const QString& imageName, int size, const QColor& tint)
{
    const auto it = table().constFind(imageName);
    if (it == table().constEnd())
        return {};
    return ui::IconSet::pixmap(*it, size, tint);
}

} // namespace app
