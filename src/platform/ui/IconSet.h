#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

namespace ui {

// Icons drawn from the packaged icon set that scripts/setup installs, by the set's own icon
// names. The app maps its image names to these names in one table of its own.
class IconSet {
public:
    // The named icon at `size` points, tinted when `tint` is valid; an empty pixmap when the set
    // has no such icon.
    static QPixmap pixmap(const QString& iconName, int size, const QColor& tint = {});
    static bool has(const QString& iconName);
};

} // namespace ui
