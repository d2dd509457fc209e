#pragma once

#include "platform/ui/ScrollViewDelegate.h"

namespace app {

// Told how far the current page has scrolled up from rest (0 at rest). Held weakly.
class AdvancedPagingScrollViewDelegate : public ui::WeakProtocol {
public:
    virtual void paging_scrollViewOffsetY(double offsetY) { (void)offsetY; }
};

} // namespace app
