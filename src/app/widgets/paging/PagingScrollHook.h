#pragma once

#include <functional>

namespace ui {
class ScrollView;
}

namespace app {

// A per-scroll-view callback run after every change of its content offset, whoever the scroll
// view's delegate is: the header managers follow the pages' own scroll views this way while
// the pages keep their delegates. It runs after the delegate has heard didScroll; a scroll
// view has at most one, and setting another replaces it.
using PagingScrollHandle = std::function<void(ui::ScrollView&)>;

bool hasPaging_handle(const ui::ScrollView* scrollView);
// An empty handle removes the hook.
void setPaging_handle(ui::ScrollView* scrollView, PagingScrollHandle handle);

// Kept for callers; nothing here reads it.
bool isTableViewPlain(const ui::ScrollView* scrollView);
void setIsTableViewPlain(ui::ScrollView* scrollView, bool plain);

} // namespace app
