/*
 * Builds a paged container. The page screens sit side by side in a horizontally paging scroll
 * view, and each becomes a child of the parent screen only when its page is first reached. Scroll
 * events arrive through the ui::ScrollViewDelegate overrides and go to the weak delegate, which
 * connectTitleView sets to the bar. The bar calls back through three handles to read the current
 * page, add a page and report a selection. A selection runs through reportSelection to showPage,
 * which moves the appearance transition from the old page to the new one, and then to
 * didSelectIndexBlock.
 */
#include "app/widgets/paging/PagingView.h"

#include "app/widgets/paging/PagingTitleView.h"
#include "app/widgets/paging/PagingViewControllerExtras.h"
#include "platform/foundation/Bound.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

#include <algorithm>
#include <cmath>

namespace app {

// Order matters here. The geometry is set and the title list trimmed before scrollView() runs,
// because the scroll view takes its size from the page view and its content width from
// m_titles.size().
PagingView::PagingView(const QRectF& frame, ui::ViewController* currentViewController,
                       const std::vector<ui::ViewController*>& viewControllers, const QStringList& titles,
                       std::shared_ptr<PagingLayout> layout, PagingTitleView* titleView, QWidget* parent)
    : QWidget(parent)
    , m_currentViewController(currentViewController)
    , m_titles(titles)
    , m_layout(layout ? std::move(layout) : std::make_shared<PagingLayout>())
{
    std::vector<ui::ViewController*> pages = viewControllers;
    if (pages.size() != size_t(m_titles.size())) {
        platform::log::warning(QStringLiteral("控制器数量和标题数量不一致"));
        // Both lists are cut to the shorter length. For example, 4 pages and 3 titles keep pages
        // 0–2 and all 3 titles.
        const size_t n = std::min(pages.size(), size_t(m_titles.size()));
        // A page without a title is never shown; one handed over without an owner would be
        // owned by nobody, so it goes now.
        for (size_t i = n; i < pages.size(); ++i) {
            // A dropped page is deleted only if it has no QObject parent, is not the parent
            // screen, and does not also appear among the kept pages, which would still use it.
            if (pages[i] && !pages[i]->parent() && pages[i] != currentViewController
                && std::find(pages.begin(), pages.begin() + qsizetype(n), pages[i]) == pages.begin() + qsizetype(n))
                delete pages[i];
        }
        pages.resize(n);
        m_titles = m_titles.mid(0, qsizetype(n));
    }
    for (ui::ViewController* page : pages) {
        // Unowned pages are parented to the page view so they die with it. m_viewControllers holds
        // QPointers, so a page deleted elsewhere later reads as null.
        if (page && !page->parent() && page != currentViewController)
            page->setParent(this);
        m_viewControllers.emplace_back(page);
    }

    setGeometry(frame.toAlignedRect());
    scrollView();

    // A caller's bar is used as given. The default bar is made hidden, full width and slider
    // height; setupSubviews shows it unless the layout is single-page.
    if (titleView) {
        m_isCustomTitleView = true;
        m_pageTitleView = titleView;
    } else {
        m_pageTitleView = new PagingTitleView(QRectF(0, 0, width(), m_layout->sliderHeight), m_titles, m_layout, this);
        m_pageTitleView->hide();
    }
    // Only the default bar gets its strip, slider line and buttons installed; a caller's bar
    // builds its own.
    m_pageTitleView->setIsCustomTitleView(m_isCustomTitleView);
    if (!m_isCustomTitleView)
        m_pageTitleView->installDefaultSubviews();
    setupSubviews();
}

PagingView::~PagingView()
{
    // The scroll view is a child widget and is destroyed after this body runs, so its delegate is
    // cleared first to keep events from reaching a half-destroyed page view.
    if (m_scrollView)
        m_scrollView->setScrollDelegate(nullptr);
}

// Entries for pages deleted since construction come back null.
std::vector<ui::ViewController*> PagingView::viewControllers() const
{
    std::vector<ui::ViewController*> pages;
    for (const auto& page : m_viewControllers)
        pages.push_back(page.data());
    return pages;
}

ui::ScrollView* PagingView::scrollView()
{
    if (!m_scrollView) {
        m_scrollView = new ui::ScrollView(this);
        m_scrollView->setGeometry(0, 0, width(), height());
        // The content is one page width per title, so 375 points wide with 3 titles gives 1125.
        // With paging on, each stop is one page width.
        m_scrollView->setContentSize(QSizeF(double(width()) * m_titles.size(), 0));
        m_scrollView->setPagingEnabled(true);
        m_scrollView->setScrollDelegate(this);
        m_scrollView->setBounces(m_layout->isShowBounces);
        m_scrollView->setScrollEnabled(m_layout->isScrollEnabled);
        m_scrollView->setShowsHorizontalScrollIndicator(m_layout->showsHorizontalScrollIndicator);
    }
    return m_scrollView;
}

void PagingView::setupSubviews()
{
    scrollView()->show();
    // In single-page mode the bar is neither shown nor connected and page 0 is not added; the
    // owner of the page view does both itself.
    if (m_layout->isSinglePageView)
        return;
    m_pageTitleView->setParent(this);
    m_pageTitleView->show();
    // Raised because the scroll view covers the whole page view, including the strip under the
    // bar.
    m_pageTitleView->raise();
    addPage(0);
    connectTitleView(m_pageTitleView);
}

void PagingView::setIsClickScrollAnimation(bool animated)
{
    m_isClickScrollAnimation = animated;
    if (m_pageTitleView)
        m_pageTitleView->setIsClickScrollAnimation(animated);
}

void PagingView::scrollToIndexWithIndex(int index)
{
    if (m_pageTitleView)
        m_pageTitleView->scrollToIndexWithIndex(index);
}

ui::ViewController* PagingView::page(int index) const
{
    // Also returns null for a page that has been deleted, since the QPointer then converts to
    // null.
    if (index < 0 || index >= int(m_viewControllers.size()))
        return nullptr;
    return m_viewControllers[size_t(index)];
}

bool PagingView::isAddedPage(const ui::ViewController* page) const
{
    // A page counts as added once the parent screen is its parent; this both stops a second add
    // and limits the appearance calls in showPage.
    return page && m_currentViewController && page->parentViewController() == m_currentViewController;
}

void PagingView::addPage(int index)
{
    ui::ViewController* c = page(index);
    ui::ViewController* parent = m_currentViewController;
    if (!c || !parent || isAddedPage(c))
        return;
    // Page k sits at x = k × page width, below the bar. With a slider height of 44 and a 375×667
    // scroll view, page 2 gets (750, 44, 375, 667).
    const double y = m_layout->isSinglePageView ? 0 : m_layout->sliderHeight;
    ui::ScrollView* pages = scrollView();
    const double Ws = pages->width();
    const double Hs = pages->height();
    QWidget* view = c->view();
    view->setParent(pages->contentView());
    view->setGeometry(QRectF(Ws * index, y, Ws, Hs).toAlignedRect());
    view->show();
    parent->addChild(c);

    QPointer<PagingView> self(this);
    QPointer<ui::ViewController> added(c);
    if (addChildVcBlock)
        addChildVcBlock(index, c);
    // addChildVcBlock may delete the page view or the page, so both are checked before anything
    // else is touched.
    if (!self || !added)
        return;
    if (ui::ScrollView* inner = paging_scrollView(c))
        inner->resize(inner->width(), std::max(0, inner->height() - int(std::lround(y))));

    // showPage skips pages not yet added. So a page that is already the shown one when it is
    // added, such as page 0 with the parent on screen, gets its appearance here.
    if (index == m_shownIndex && parent->isAppeared()) {
        c->beginAppearing();
        c->endAppearanceTransition();
    }
}

int PagingView::currentPageIndex()
{
    ui::ScrollView* pages = scrollView();
    const double Ws = pages->width();
    const double Hs = pages->height();
    if (Ws <= 0 || Hs <= 0)
        return 0;
    // Adding half a page rounds to the nearest page. With a width of 375, offset 560 gives 1.99,
    // which is page 1, and offset 570 gives 2.02, which is page 2.
    const double v = (pages->contentOffset().x() + Ws / 2) / Ws;
    // This also sends negative (bounced) offsets and NaN to page 0.
    if (!(v >= 1))
        return 0;
    // An offset past the last page (a bounce) still names the last page.
    const int last = std::max(0, int(m_viewControllers.size()) - 1);
    return std::min(int(v), last);
}

void PagingView::connectTitleView(PagingTitleView* titleView)
{
    if (!titleView)
        return;
    m_delegate = titleView;
    titleView->setMainScrollView(scrollView());
    QPointer<PagingView> self(this);
    // The QPointer makes a bar that outlives the page view read page 0.
    titleView->scrollIndexHandle = [self] { return self ? self->currentPageIndex() : 0; };
    titleView->paging_createViewControllerHandle = platform::bound(this, [this](int index) { addPage(index); });
    titleView->paging_didSelectTitleViewHandle = platform::bound(this, [this](int index) { reportSelection(index); });
}

void PagingView::reportSelection(int index)
{
    // showPage's appearance calls run page code that may delete this, so the page view is checked
    // before the block is told.
    QPointer<PagingView> self(this);
    showPage(index);
    if (self && didSelectIndexBlock)
        didSelectIndexBlock(*this, index);
}

void PagingView::showPage(int index)
{
    // m_shownIndex changes even while the parent is off screen, so appearanceChildren forwards the
    // right page when the parent appears later.
    if (index == m_shownIndex || !page(index))
        return;
    QPointer<ui::ViewController> old(page(m_shownIndex));
    QPointer<ui::ViewController> next(page(index));
    m_shownIndex = index;
    ui::ViewController* parent = m_currentViewController;
    if (!parent || !parent->isAppeared())
        return;
    const bool oldShown = isAddedPage(old);
    const bool nextShown = isAddedPage(next);
    // The begin calls come before the end calls, so the disappearance and the appearance overlap
    // as one transition. QPointers cover pages deleted inside these calls.
    if (oldShown)
        old->beginDisappearing();
    if (nextShown && next)
        next->beginAppearing();
    if (oldShown && old)
        old->endAppearanceTransition();
    if (nextShown && next)
        next->endAppearanceTransition();
}

std::vector<ui::ViewController*> PagingView::appearanceChildren(const std::vector<ui::ViewController*>& children) const
{
    const ui::ViewController* shown = page(m_shownIndex);
    std::vector<ui::ViewController*> result;
    for (ui::ViewController* child : children) {
        // For example, children {A, page0, page1} with page 1 shown give {A, page1}.
        const bool isPage = std::any_of(m_viewControllers.begin(), m_viewControllers.end(),
                                        [child](const auto& p) { return p.data() == child; });
        if (!isPage || child == shown)
            result.push_back(child);
    }
    return result;
}

void PagingView::didScroll(ui::ScrollView& scrollView)
{
    QPointer<PagingView> self(this);
    // The delegate sees every scroll first. Only with a caller's bar does the page view track page
    // changes itself: it adds and reports a page once more than half of it is visible.
    if (auto* d = m_delegate.get())
        d->paging_scrollViewDidScroll(scrollView);
    if (!self || !m_isCustomTitleView)
        return;
    const int k = currentPageIndex();
    if (k == m_currentIndex)
        return;
    addPage(k);
    if (!self)
        return;
    reportSelection(k);
    // m_currentIndex changes last, so a page view deleted during the report is not written to.
    if (self)
        m_currentIndex = k;
}

void PagingView::willBeginDragging(ui::ScrollView& scrollView)
{
    if (auto* d = m_delegate.get())
        d->paging_scrollViewWillBeginDragging(scrollView);
}

void PagingView::didEndDragging(ui::ScrollView& scrollView, bool willDecelerate)
{
    if (auto* d = m_delegate.get())
        d->paging_scrollViewDidEndDragging(scrollView, willDecelerate);
}

// The default bar does not override the decelerating members, so for it these reach the empty
// defaults.
void PagingView::willBeginDecelerating(ui::ScrollView& scrollView)
{
    if (auto* d = m_delegate.get())
        d->paging_scrollViewWillBeginDecelerating(scrollView);
}

void PagingView::didEndDecelerating(ui::ScrollView& scrollView)
{
    if (auto* d = m_delegate.get())
        d->paging_scrollViewDidEndDecelerating(scrollView);
}

void PagingView::didEndScrollingAnimation(ui::ScrollView& scrollView)
{
    if (auto* d = m_delegate.get())
        d->paging_scrollViewDidEndScrollingAnimation(scrollView);
}

} // namespace app
