#pragma once

#include "app/widgets/paging/PagingViewDelegate.h"

namespace app {

// What the header-and-table manager tells about its outer table: the page view's scroll events
// (with the outer table) and each refresh with the current page index.
class SimplePagingScrollViewDelegate : public PagingViewDelegate {
public:
    virtual void paging_refreshScrollView(ui::ScrollView& tableView, int index) { (void)tableView; (void)index; }
};

} // namespace app
