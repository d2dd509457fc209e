/*
 * Shared helpers for the header managers: weak page lists, title bar setup, the background, and
 * hooking and unhooking the pages' scroll views, with `hooked` carrying the list from the one to
 * the other.
 */
#include "app/widgets/paging/PagingManagerSupport.h"
#include "app/core/Colors.h"

#include "app/widgets/paging/PagingLayout.h"
#include "app/widgets/paging/PagingTitleView.h"
#include "app/widgets/paging/PagingViewControllerExtras.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

namespace app {

std::vector<QPointer<ui::ViewController>> guardedPages(const std::vector<ui::ViewController*>& pages)
{
    std::vector<QPointer<ui::ViewController>> guarded;
    for (ui::ViewController* page : pages)
        guarded.emplace_back(page);
    return guarded;
}

std::vector<ui::ViewController*> unguardedPages(const std::vector<QPointer<ui::ViewController>>& pages)
{
    std::vector<ui::ViewController*> plain;
    for (const auto& page : pages)
        plain.push_back(page.data());
    return plain;
}

PagingTitleView* setUpPagingTitleView(PagingTitleView* custom, const QStringList& titles,
                                      const std::shared_ptr<PagingLayout>& layout, QWidget* manager)
{
    PagingTitleView* titleView = custom;
    // The default bar spans the manager's current width, is sliderHeight tall and is owned by the
    // manager.
    if (!titleView)
        titleView = new PagingTitleView(QRectF(0, 0, manager->width(), layout->sliderHeight), titles, layout, manager);
    titleView->setIsCustomTitleView(custom != nullptr);
    // A custom bar keeps its own subviews; only the default one gets the strip, the lines and the
    // buttons.
    if (!custom)
        titleView->installDefaultSubviews();
    return titleView;
}

void paintPagingBackground(QWidget* manager)
{
    manager->setAutoFillBackground(true);
    QPalette palette = manager->palette();
    // The Window role together with autoFillBackground makes Qt fill the manager's whole area with
    // this colour.
    palette.setColor(QPalette::Window, colors::white);
    manager->setPalette(palette);
}

ui::ScrollView* hookPageScrollView(ui::ViewController* page, PagingScrollHandle handle,
                                   std::vector<QPointer<ui::ScrollView>>& hooked)
{
    ui::ScrollView* scrollView = paging_scrollView(page);
    if (!scrollView)
        return nullptr;
    // Replaces any hook already on this scroll view.
    setPaging_handle(scrollView, std::move(handle));
    hooked.emplace_back(scrollView);
    return scrollView;
}

void unhookPageScrollViews(const std::vector<QPointer<ui::ScrollView>>& hooked)
{
    for (const QPointer<ui::ScrollView>& scrollView : hooked)
        setPaging_handle(scrollView, {});
}

} // namespace app
