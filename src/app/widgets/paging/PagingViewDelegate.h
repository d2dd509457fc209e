#pragma once

#include "platform/ui/ScrollViewDelegate.h"

namespace app {

// What the page view tells about its page scroll view, and what a title bar passes on of the
// drags. Every member has an empty default, so a receiver answers only what it needs. Held
// weakly.
class PagingViewDelegate : public ui::WeakProtocol {
public:
    virtual void paging_scrollViewDidScroll(ui::ScrollView&) {}
    virtual void paging_scrollViewWillBeginDragging(ui::ScrollView&) {}
    virtual void paging_scrollViewWillBeginDecelerating(ui::ScrollView&) {}
    virtual void paging_scrollViewDidEndDecelerating(ui::ScrollView&) {}
    virtual void paging_scrollViewDidEndDragging(ui::ScrollView&, bool willDecelerate) { (void)willDecelerate; }
    virtual void paging_scrollViewDidEndScrollingAnimation(ui::ScrollView&) {}
};

// A marker that list screens living in a paged container may declare. It asks nothing.
class PagingTableViewProtocal {
public:
    virtual ~PagingTableViewProtocal() = default;
};

} // namespace app
