#pragma once

#include <QString>

#include <optional>

namespace ui {
class ScrollView;
class ViewController;
}

namespace app {

// What a paged container knows about each page screen, kept on the screen itself.

// The page's main scroll view, named by the host; the containers only read it. Null when
// nothing is set or the scroll view is gone.
ui::ScrollView* paging_scrollView(const ui::ViewController* viewController);
void setPaging_scrollView(ui::ViewController* viewController, ui::ScrollView* scrollView);

// The last content offset y the hovering-header manager recorded for the page, as text
// ("-244.0"); nothing until first recorded.
std::optional<QString> paging_upOffset(const ui::ViewController* viewController);
void setPaging_upOffset(ui::ViewController* viewController, const std::optional<QString>& offset);

// A number as that record writes it: the shortest text that reads back as the same double,
// always with a fractional part.
QString pagingOffsetText(double value);

} // namespace app
