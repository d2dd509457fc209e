#pragma once

#include "app/core/Colors.h"

#include <QColor>
#include <QFont>

#include <optional>

namespace app {

// The shared title colours: unselected titles, and the selected one. Made once, on first use.
QColor pagingNormalTitleColor();
QColor pagingSelectedTitleColor();

// Settings of a paged container: its title bar, the slider line under the selected title, the
// page scroll view and the header managers. One object is shared (std::shared_ptr) by the bar,
// the page view and a manager; a manager writes isSinglePageView into it.
// An invalid colour or an empty font stands for "not set" and falls back as each user says.
class PagingLayout {
public:
    // The slider width that means "follow the title width" rather than a fixed line width.
    static constexpr double followTitleSliderWidth = 40.01010101;

    QColor titleViewBgColor = colors::pagingTitleBar;
    QColor titleColor = pagingNormalTitleColor();
    QColor titleSelectColor = pagingSelectedTitleColor();
    std::optional<QFont> titleFont = defaultTitleFont();
    QColor bottomLineColor = colors::systemRed;
    double sliderHeight = 44;
    double sliderWidth = followTitleSliderWidth;
    bool isAverage = false;
    double bottomLineHeight = 2;
    double bottomLineCornerRadius = 0;
    bool isHiddenSlider = false;             // kept for callers; nothing reads it
    double titleMargin = 30;
    double lrMargin = 10;
    bool isNeedScale = true;
    double scale = 1.2;
    bool isColorAnimation = true;
    bool isHiddenPageBottomLine = false;     // kept for callers; nothing reads it
    double pageBottomLineHeight = 0.5;
    QColor pageBottomLineColor = colors::separator;
    bool isShowBounces = false;
    bool isScrollEnabled = true;
    bool showsHorizontalScrollIndicator = true;
    bool isHovered = true;
    // Set by the managers: the page view then neither shows its own title bar nor places the
    // pages below one.
    bool isSinglePageView = false;

    bool followsTitleWidth() const { return sliderWidth == followTitleSliderWidth; }
    // titleFont, or the 16-point system font when it is not set.
    QFont effectiveTitleFont() const { return titleFont ? *titleFont : defaultTitleFont(); }

    static QFont defaultTitleFont();
};

} // namespace app
