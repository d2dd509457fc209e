#pragma once

#include "app/widgets/paging/PagingScrollHook.h"

#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class QWidget;

namespace ui {
class ScrollView;
class ViewController;
}

namespace app {

class PagingLayout;
class PagingTitleView;

// What the two header managers do alike around their pages.

// The pages, held weakly: a page may go before the manager does.
std::vector<QPointer<ui::ViewController>> guardedPages(const std::vector<ui::ViewController*>& pages);
std::vector<ui::ViewController*> unguardedPages(const std::vector<QPointer<ui::ViewController>>& pages);

// The title bar over the pages: the caller's own when given (a custom one), else a default bar
// across the top of `manager`, told which it is and, when default, filled in.
PagingTitleView* setUpPagingTitleView(PagingTitleView* custom, const QStringList& titles,
                                      const std::shared_ptr<PagingLayout>& layout, QWidget* manager);

// The white ground behind the pages.
void paintPagingBackground(QWidget* manager);

// Follows the page's own scroll view (paging_scrollView) through `handle`, and notes it in `hooked`
// for unhookPageScrollViews. The scroll view, or none when the page has none (nothing is hooked).
ui::ScrollView* hookPageScrollView(ui::ViewController* page, PagingScrollHandle handle,
                                   std::vector<QPointer<ui::ScrollView>>& hooked);
// The pages outlive the manager: gives their scroll views back to their own delegates.
void unhookPageScrollViews(const std::vector<QPointer<ui::ScrollView>>& hooked);

} // namespace app
