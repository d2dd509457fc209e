#pragma once

#include "platform/ui/Font.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace ui {

// "#RRGGBB" or "#AARRGGBB" (the "#" may be left out). Anything else gives an invalid colour.
QColor colorFromHex(const QString& hex);
// Components 0-255 and alpha 0-1, as screens write them.
QColor colorFromRgb(int red, int green, int blue, double alpha = 1.0);

// The look shared by the layer's own chrome (bars, alerts, toasts) and the fonts. The phone's
// light CJK face is not on a Linux desktop; its family name is mapped to an installed CJK font
// so that screens can keep naming it.
class Theme {
public:
    // Installs the font mapping and the application font. Idempotent; the program and the
    // snapshot tool call it once at start.
    static void install();
    // The installed CJK family ("WenQuanYi Micro Hei" when present).
    static QString cjkFamily();
    // The system font of the phone at a size in points (ui::systemFont of Font.h).
    static QFont systemFont(double points, FontWeight weight = FontWeight::Regular);

    static QColor tintColor() { return QColor(0x00, 0x7A, 0xFF); }
    static QColor destructiveColor() { return QColor(0xFF, 0x3B, 0x30); }
    static QColor separatorColor() { return QColor(0xC8, 0xC7, 0xCC); }
    static QColor barColor() { return QColor(0xF9, 0xF9, 0xF9); }
    static QColor dimColor() { return QColor(0, 0, 0, 102); }

    // Style sheets of the layer's chrome, scoped by object name.
    static QString navigationBarStyle();
    static QString tabBarStyle();
    static QString alertStyle();
    static QString toastStyle();
};

} // namespace ui
