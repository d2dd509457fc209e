#include "app/core/AppImages.h"

#include "platform/ui/IconSet.h"

#include <QHash>

namespace app {

namespace {

// Image name used by the screens -> icon name in the packaged icon set. One row per image.
const QHash<QString, QString>& table()
{
    static const QHash<QString, QString> rows = {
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
