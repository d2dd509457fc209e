#pragma once

#include <QSize>

#include <string>
#include <vector>

namespace ui {

// The phone window fits the display: on a display shorter (or narrower) than the window and
// its title bar, the whole interface is drawn smaller by one factor, so the window keeps the
// phone's proportions instead of losing its bottom.
class WindowFit {
public:
    // The factor (at most 1) that makes a window of `window` points plus `frameHeight` of title
    // bar fit `available`; 1 when it fits or when nothing is known of the display.
    static double scaleFor(const QSize& window, const QSize& available, int frameHeight = kFrameHeight);

    // Called once the application object exists. When the primary display is too small for the
    // phone window, starts the program again (same arguments, `arguments` as given to main)
    // with the interface scaled by that factor, and does not return; otherwise returns.
    static void fitPrimaryDisplay(const std::vector<std::string>& arguments);

    static constexpr int kFrameHeight = 40;
};

} // namespace ui
