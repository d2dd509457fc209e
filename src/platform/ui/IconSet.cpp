#include "platform/ui/IconSet.h"

#include <QIcon>
#include <QPainter>

namespace ui {

QPixmap IconSet::pixmap(const QString& iconName, int size, const QColor& tint)
{
    const QIcon icon = QIcon::fromTheme(iconName);
    if (icon.isNull())
        return {};
    QPixmap out = icon.pixmap(size, size);
    if (tint.isValid() && !out.isNull()) {
        QPainter painter(&out);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(out.rect(), tint);
    }
    return out;
}

bool IconSet::has(const QString& iconName)
{
    return QIcon::hasThemeIcon(iconName);
}

} // namespace ui
