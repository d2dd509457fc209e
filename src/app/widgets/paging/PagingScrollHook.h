#pragma once

#include <functional>

namespace ui {
class ScrollView;
}

namespace app {

// A per-scroll-view callback run after every change of its content offset, whoever the scroll
// view's delegate is: the header managers follow the pages' own scroll views this way while
// the pages keep their delegates.
//
// The hook sits between the scroll view and its delegate and passes every event on, so it
// must be set after the page has chosen its delegate; clearing it gives the delegate back.
using PagingScrollHandle = std::function<void(ui::ScrollView&)>;

bool hasPaging_handle(const ui::ScrollView* scrollView);
// An empty handle removes the hook.
void setPaging_handle(ui::ScrollView* scrollView, PagingScrollHandle handle);

// Kept for callers; nothing here reads it.
bool isTableViewPlain(const ui::ScrollView* scrollView);
void setIsTableViewPlain(ui::ScrollView* scrollView, bool plain);

} // namespace app
