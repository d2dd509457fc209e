#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

namespace ui {

// Icons drawn from the packaged icon theme that scripts/setup installs (Adwaita, a Debian
// package), by the theme's own icon names. The app maps its image names to these names in one
// table of its own. Symbolic icons ("...-symbolic") are one-colour shapes meant to be tinted.
class IconSet {
public:
    // The named icon at `size` points (sharp at the screen's pixel ratio), tinted when `tint` is
    // valid; an empty pixmap when the theme has no such icon.
    static QPixmap pixmap(const QString& iconName, int size, const QColor& tint = {});
    static bool has(const QString& iconName);

    // Where the theme's size folders are looked for; tests may point it elsewhere. Empty
    // restores the system's icon folders.
    static void setSearchRoot(const QString& themeDirectory);
};

} // namespace ui
