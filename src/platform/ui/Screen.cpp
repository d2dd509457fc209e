/*
 * Holds the simulated screen size, which defaults to 375 by 812. The first call to size() freezes
 * it, so every later read returns the same size.
 */
#include "platform/ui/Screen.h"

namespace ui {

namespace {
QSize g_size(375, 812);
bool g_read = false;
} // namespace

QSize Screen::size()
{
    g_read = true;
    return g_size;
}

bool Screen::setSize(const QSize& size)
{
    // An empty size such as 0 by 812 is refused as well.
    if (g_read || size.isEmpty())
        return false;
    g_size = size;
    return true;
}

QMargins Screen::safeAreaInsetsFor(const QSize& size)
{
    // Height 812 reserves 44 points at the top and 34 at the bottom. Any other height reserves
    // only its status bar at the top.
    if (size.height() == 812)
        return QMargins(0, 44, 0, 34);
    return QMargins(0, statusBarHeightFor(size), 0, 0);
}

} // namespace ui
