#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

namespace ui {

// The simulated phone: a fixed logical size in points (one point is one pixel here), read once.
// Frames that screens compute (bar heights, safe areas) all derive from these numbers.
class Screen {
public:
    static QSize size();
    static QRect bounds() { return QRect(QPoint(0, 0), size()); }
    static int width() { return size().width(); }
    static int height() { return size().height(); }

    // Sets the size before anything has read it (tests of other phone sizes). Refused, with
    // false, once the size has been read.
    static bool setSize(const QSize& size);

    // Points per device pixel on the phone; a 1-pixel rule is 1 / scale points thick.
    static double scale() { return 2.0; }

    // The status bar is 44 on the tall phone (height 812), 20 on the others.
    static int statusBarHeight() { return statusBarHeightFor(size()); }
    static int statusBarHeightFor(const QSize& size) { return size.height() == 812 ? 44 : 20; }
    static int navigationBarHeight() { return 44; }
    // Status bar plus navigation bar: where content below a navigation bar begins.
    static int topBarsHeight() { return statusBarHeight() + navigationBarHeight(); }
    static int tabBarHeight() { return 49; }

    // Top and bottom insets the hardware takes (status bar, home indicator).
    static QMargins safeAreaInsets() { return safeAreaInsetsFor(size()); }
    static QMargins safeAreaInsetsFor(const QSize& size);
};

} // namespace ui
