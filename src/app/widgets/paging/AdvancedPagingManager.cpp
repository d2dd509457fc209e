/*
 * Runs a pager whose shared header and title bar slide up with the current page's scrolling and
 * stop at a hover position. Each page's scroll view gets a top inset of restOffset() and a scroll
 * hook. When the current page scrolls, its movement since the last recorded offset moves the
 * title, the header follows one header height above it, and every other page's offset shifts by
 * the title's movement so all pages stay aligned. Each page's last offset is stored as text on the
 * page through paging_upOffset. A selection or an added page schedules short-delayed corrections
 * to the current page's offset and content height.
 */
#include "app/widgets/paging/AdvancedPagingManager.h"

#include "app/widgets/paging/PagingContentSize.h"
#include "app/widgets/paging/PagingManagerSupport.h"
#include "app/widgets/paging/PagingTitleView.h"
#include "app/widgets/paging/PagingView.h"
#include "app/widgets/paging/PagingViewControllerExtras.h"
#include "platform/foundation/Bound.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

#include <algorithm>
#include <cmath>

namespace app {

AdvancedPagingManager::AdvancedPagingManager(const QRectF& frame,
                                             const std::vector<ui::ViewController*>& viewControllers,
                                             const QStringList& titles, ui::ViewController* currentViewController,
                                             std::shared_ptr<PagingLayout> layout, PagingTitleView* titleView,
                                             const std::function<QWidget*()>& headerViewHandle, QWidget* parent)
    : QWidget(parent)
    , m_titles(titles)
    , m_currentViewController(currentViewController)
    , m_layout(layout ? std::move(layout) : std::make_shared<PagingLayout>())
{
    installContentSizeHook();
    m_viewControllers = guardedPages(viewControllers);
    setGeometry(frame.toAlignedRect());
    setPaging_contentSizeAllowance(m_layout->sliderHeight);
    m_layout->isSinglePageView = true;

    m_isCustomTitleView = titleView != nullptr;
    m_titleView = setUpPagingTitleView(titleView, m_titles, m_layout, this);

    m_pageView = new PagingView(QRectF(rect()), currentViewController, viewControllers, m_titles, m_layout,
                                titleView, this);
    // The first page is added only when there is at least one title.
    if (!m_titles.isEmpty())
        m_pageView->addPage(0);

    // Deferred by 0.01 seconds so that it runs after construction, including setupSubviews, has
    // set m_titleY.
    platform::MainQueue::main().runAfter(0.01, [this] { attachTitleViewToPageView(); }, this);

    // A caller without a header gets a container without one.
    QWidget* header = headerViewHandle ? headerViewHandle() : nullptr;
    // Without a header the height is 0, so the title starts at y 0 and has nothing above it to
    // follow.
    m_kHeaderHeight = header ? header->height() : 0;
    m_headerView = header;
    // Title movement is measured from the title's starting y, which is the header height.
    m_lastDiffTitleToNav = m_kHeaderHeight;

    setupSubviews();
    // The header is parented after setupSubviews, so raising it puts it above the page view.
    if (header) {
        header->setParent(this);
        header->show();
        header->raise();
    }
}

AdvancedPagingManager::~AdvancedPagingManager()
{
    unhookPageScrollViews(m_hookedScrollViews);
}

std::vector<ui::ViewController*> AdvancedPagingManager::viewControllers() const
{
    return unguardedPages(m_viewControllers);
}

ui::ViewController* AdvancedPagingManager::page(int index) const
{
    // An out-of-range index, including a stale selection, gives null.
    if (index < 0 || index >= int(m_viewControllers.size()))
        return nullptr;
    return m_viewControllers[size_t(index)];
}

void AdvancedPagingManager::setIsClickScrollAnimation(bool animated)
{
    m_isClickScrollAnimation = animated;
    if (m_titleView)
        m_titleView->setIsClickScrollAnimation(animated);
}

void AdvancedPagingManager::scrollToIndexWithIndex(int index)
{
    if (m_titleView)
        m_titleView->scrollToIndexWithIndex(index);
}

void AdvancedPagingManager::attachTitleViewToPageView()
{
    if (!m_titleView)
        return;
    m_titleView->setParent(m_pageView);
    // The title is placed at the current title y; setTitleY keeps it there from then on.
    m_titleView->move(m_titleView->x(), int(std::lround(m_titleY)));
    m_titleView->show();
    m_titleView->raise();
    m_pageView->connectTitleView(m_titleView);
}

void AdvancedPagingManager::setupSubviews()
{
    setTitleY(m_kHeaderHeight);
    paintPagingBackground(this);
    m_pageView->show();

    QPointer<AdvancedPagingManager> self(this);
    // On selection the index is stored and the caller's handler runs; a turn later, a page pulled
    // below its rest position springs back, and its content is stretched to the minimum height.
    m_pageView->didSelectIndexBlock = [self](PagingView&, int index) {
        if (!self)
            return;
        platform::MainQueue::main().runAfter(0.01, [self] {
            if (self)
                self->restoreTopIfPulledDown();
        }, self);
        self->m_currentSelectIndex = index;
        if (self->advancedDidSelectIndexHandle)
            self->advancedDidSelectIndexHandle(index);
        // The caller's handler may destroy this manager, so the guard is checked again before
        // anything more is scheduled.
        if (!self)
            return;
        platform::MainQueue::main().runAfter(0.01, [self] {
            if (self)
                self->ensureMinimumContentHeight();
        }, self);
    };
    // A page added later gets the same inset and hook as page 0, and the current page is aligned
    // under the title a moment later.
    m_pageView->addChildVcBlock = [self](int, ui::ViewController* added) {
        if (!self)
            return;
        self->preparePageScrollView(added);
        platform::MainQueue::main().runAfter(0.01, [self] {
            if (self)
                self->alignCurrentPageBelowTitle();
        }, self);
    };
    if (ui::ViewController* first = page(0)) {
        preparePageScrollView(first);
        // Page 0 starts right under the title bar too, as every later page does.
        alignCurrentPageBelowTitle();
    }
}

void AdvancedPagingManager::preparePageScrollView(ui::ViewController* p)
{
    if (ui::ScrollView* scrollView = paging_scrollView(p))
        scrollView->setContentInset(QMarginsF(0, restOffset(), 0, 0));
    registerScrollHandle(p);
}

void AdvancedPagingManager::registerScrollHandle(ui::ViewController* p)
{
    hookPageScrollView(p, platform::bound(this, [this](ui::ScrollView& s) { pageScrollViewDidScroll(s); }),
                       m_hookedScrollViews);
}

void AdvancedPagingManager::applyMinimumContentHeight(ui::ScrollView& scrollView) const
{
    // Content shorter than the scroll view less the slider height is stretched so the page can
    // still scroll; for example a 600-high view with a 40 slider keeps at least 560.
    const double minimum = scrollView.height() - m_layout->sliderHeight;
    const QSizeF size = scrollView.contentSize();
    if (size.height() < minimum)
        scrollView.setContentSize(QSizeF(size.width(), minimum));
}

void AdvancedPagingManager::pageScrollViewDidScroll(ui::ScrollView& scrollView)
{
    // Only the current page's scrolling moves the header; scrolls of other pages are ignored here.
    ui::ViewController* current = page(m_currentSelectIndex);
    if (!current || paging_scrollView(current) != &scrollView)
        return;
    applyMinimumContentHeight(scrollView);
    offsetDidChange(scrollView, current);
}

void AdvancedPagingManager::offsetDidChange(ui::ScrollView& scrollView, ui::ViewController* current)
{
    // Without a usable recorded offset (none, not a number, or not finite), the page counts as
    // sitting right under the title; for example title y 200 and slider 44 give -244.
    double previous = -(m_titleY + m_layout->sliderHeight);
    if (const auto recorded = paging_upOffset(current)) {
        bool ok = false;
        const double value = recorded->toDouble(&ok);
        if (ok && std::isfinite(value))
            previous = value;
    }
    // delta is positive when the page has scrolled its content upward since the last recorded
    // offset.
    const double delta = scrollView.contentOffset().y() - previous;
    // moveHeader calls the delegate, which may remove the page or its scroll view, so both are
    // guarded before the new offset is recorded.
    QPointer<ui::ViewController> page(current);
    QPointer<ui::ScrollView> scroll(&scrollView);
    moveHeader(scrollView, delta, current);
    if (page && scroll)
        setPaging_upOffset(page, pagingOffsetText(scroll->contentOffset().y()));
}

void AdvancedPagingManager::moveHeader(ui::ScrollView& scrollView, double delta, ui::ViewController* current)
{
    // r is how far the page has scrolled past its rest position: 0 at rest, negative when pulled
    // down.
    const double r = scrollView.contentOffset().y() + restOffset();
    QPointer<AdvancedPagingManager> self(this);
    if (auto* d = m_delegate.get())
        d->paging_scrollViewOffsetY(r);
    // The delegate may destroy this manager, and then nothing more is moved.
    if (!self)
        return;

    const double k = m_kHeaderHeight;
    const double ty = m_titleY;
    double next = ty;
    // Scrolling up past rest, the title climbs only once ty + r reaches the header height, rising
    // by delta but never above m_hoverY; until then it holds still. Otherwise, while ty + r is
    // below the header height, the title sits at k - r capped at k; for example k 200 and r 50
    // give 150, and a pull-down (negative r) gives 200.
    if (delta > 0 && r > 0) {
        if (ty + r >= k)
            next = std::max(ty - delta, m_hoverY);
    } else if (ty + r < k) {
        next = std::min(k, k - r);
    }
    setTitleY(next);

    // Other pages shift by the title's movement; for example a title moving from 200 to 150 gives
    // moved -50, and each other page's offset grows by 50.
    const double moved = next - m_lastDiffTitleToNav;
    m_lastDiffTitleToNav = next;
    for (const auto& p : m_viewControllers) {
        ui::ScrollView* other = paging_scrollView(p);
        if (!other)
            continue;
        applyMinimumContentHeight(*other);
        // The current page is stretched too but keeps its own offset.
        if (p == current)
            continue;
        const QPointF offset = other->contentOffset();
        other->setContentOffset(QPointF(offset.x(), offset.y() - moved));
        // The new offset is recorded so that page's next scroll measures its delta from there.
        setPaging_upOffset(p, pagingOffsetText(other->contentOffset().y()));
    }
}

void AdvancedPagingManager::setTitleY(double y)
{
    m_titleY = y;
    if (m_titleView)
        m_titleView->move(m_titleView->x(), int(std::lround(y)));
    if (m_headerView)
        m_headerView->move(m_headerView->x(), int(std::lround(y - m_kHeaderHeight)));
}

void AdvancedPagingManager::alignCurrentPageBelowTitle()
{
    ui::ScrollView* scrollView = paging_scrollView(page(m_currentSelectIndex));
    if (!scrollView)
        return;
    applyMinimumContentHeight(*scrollView);
    // An offset of -(title y + slider height) puts the content's top just below the title and
    // slider.
    scrollView->setContentOffset(QPointF(scrollView->contentOffset().x(), -(m_titleY + m_layout->sliderHeight)));
}

void AdvancedPagingManager::restoreTopIfPulledDown()
{
    ui::ScrollView* scrollView = paging_scrollView(page(m_currentSelectIndex));
    // Only a page pulled below its rest position is moved back, animated, to x 0 and y
    // -restOffset().
    if (scrollView && scrollView->contentOffset().y() < -restOffset())
        scrollView->setContentOffset(QPointF(0, -restOffset()), true);
}

void AdvancedPagingManager::ensureMinimumContentHeight()
{
    if (ui::ScrollView* scrollView = paging_scrollView(page(m_currentSelectIndex)))
        applyMinimumContentHeight(*scrollView);
}

} // namespace app
