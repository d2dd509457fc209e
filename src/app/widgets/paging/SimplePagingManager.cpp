/*
 * Nests a page view in the single row of an outer table. The table's header holds a caller's
 * header view, and its one cell holds the page view. Vertical scrolling is handed between the
 * outer table and the current page's own scroll view at a hover point. The layout is forced to
 * single-page, so the manager itself adds page 0, hooks each page's scroll view and connects the
 * bar. Horizontal drags of the pages switch the outer table's scrolling off and back on, and a
 * selection schedules a refresh of the outer table.
 */
#include "app/widgets/paging/SimplePagingManager.h"

#include "app/widgets/paging/PagingManagerSupport.h"
#include "app/widgets/paging/PagingTableView.h"
#include "app/widgets/paging/PagingTitleView.h"
#include "app/widgets/paging/PagingView.h"
#include "app/widgets/paging/PagingViewControllerExtras.h"
#include "platform/foundation/Bound.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"

#include <cmath>
#include <limits>

namespace app {

namespace {

const QString kCellIdentifier = QStringLiteral("TableViewCell");

} // namespace

SimplePagingManager::SimplePagingManager(const QRectF& frame, const std::vector<ui::ViewController*>& viewControllers,
                                         const QStringList& titles, ui::ViewController* currentViewController,
                                         std::shared_ptr<PagingLayout> layout, PagingTitleView* titleView,
                                         QWidget* parent)
    : QWidget(parent)
    , m_titles(titles)
    , m_layout(layout ? std::move(layout) : std::make_shared<PagingLayout>())
    , m_currentViewController(currentViewController)
{
    m_viewControllers = guardedPages(viewControllers);
    setGeometry(frame.toAlignedRect());
    // This is set before the page view is built, so its setupSubviews skips the bar and page 0.
    // The layout object is shared, so the page view and the bar see the same flag.
    m_layout->isSinglePageView = true;

    m_isCustomTitleView = titleView != nullptr;
    m_titleView = setUpPagingTitleView(titleView, m_titles, m_layout, this);
    // The bar passes page drags here, which reach paging_scrollViewWillBeginDragging and
    // paging_scrollViewDidEndDragging.
    m_titleView->setDelegate(this);

    // Given the same titleView, so the page view marks a caller's bar as custom. With none, the
    // page view's own default bar stays hidden and unconnected.
    m_pageView = new PagingView(QRectF(rect()), currentViewController, viewControllers, m_titles, m_layout,
                                titleView, this);
    // Page 0 is added here because single-page setup skips it; an empty title list adds nothing.
    if (!m_titles.isEmpty())
        m_pageView->addPage(0);
    setupSubviews();
}

SimplePagingManager::~SimplePagingManager()
{
    // The hooks are removed and the table's data source and delegate cleared so no callback
    // reaches the manager while its children are deleted.
    unhookPageScrollViews(m_hookedScrollViews);
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

std::vector<ui::ViewController*> SimplePagingManager::viewControllers() const
{
    return unguardedPages(m_viewControllers);
}

PagingTableView* SimplePagingManager::tableView()
{
    if (!m_tableView) {
        m_tableView = new PagingTableView(ui::TableView::Style::Plain, this);
        m_tableView->setGeometry(0, 0, width(), height());
        m_tableView->setDataSource(this);
        m_tableView->setDelegate(this);
        m_tableView->setShowsVerticalScrollIndicator(false);
        m_tableView->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
        m_tableView->registerCell(kCellIdentifier, [] {
            return new ui::TableViewCell(ui::TableViewCell::Style::Default, kCellIdentifier);
        });
    }
    return m_tableView;
}

void SimplePagingManager::setupSubviews()
{
    paintPagingBackground(this);
    tableView()->show();

    // The refresh is queued, so it runs after the constructor and after any handles set right
    // after it.
    platform::MainQueue::main().runAfter(0.001, [this] { refreshOuterTable(); }, this);
    connectPageViewBlocks();
    // Page 0 was added before addChildVcBlock was set, so its scroll view is hooked directly.
    if (!m_viewControllers.empty())
        registerScrollHandle(m_viewControllers.front());
    m_pageView->connectTitleView(m_titleView);
}

void SimplePagingManager::configHeaderView(const std::function<QWidget*()>& headerViewHandle)
{
    if (!headerViewHandle)
        return;
    if (QWidget* header = headerViewHandle())
        setupHeaderView(header);
}

void SimplePagingManager::setupHeaderView(QWidget* header)
{
    // The height is truncated to whole points. When the bar is not hovering, it sits at the bottom
    // of the header, which grows by the slider height: a header of 200 with a slider of 44 becomes
    // 244, with the bar at y 200.
    m_kHeaderHeight = std::trunc(double(header->height()));
    if (!m_layout->isHovered) {
        m_hoverY = 0;
        m_kHeaderHeight += m_layout->sliderHeight;
    }
    header->resize(header->width(), int(std::lround(m_kHeaderHeight)));
    if (!m_layout->isHovered) {
        QPointer<SimplePagingManager> self(this);
        QPointer<QWidget> target(header);
        // Both the manager and the header are checked before the queued placement, since either
        // may be gone. When hovering, the bar is placed into the page view by cellForRow instead.
        platform::MainQueue::main().runAfter(0.0001, [self, target] {
            if (self && target)
                self->placeTitleViewInHeader(target);
        }, this);
    }
    m_headerView = header;
    tableView()->setTableHeaderView(header);
}

void SimplePagingManager::placeTitleViewInHeader(QWidget* header)
{
    if (!m_titleView)
        return;
    m_titleView->setParent(header);
    m_titleView->move(m_titleView->x(), int(std::lround(m_kHeaderHeight - m_layout->sliderHeight)));
    m_titleView->show();
    m_titleView->raise();
}

void SimplePagingManager::setPaging_headerHeight(double height)
{
    // The height becomes a whole number of points; anything that cannot is the caller's error.
    if (!std::isfinite(height) || std::abs(height) >= double(std::numeric_limits<int>::max())) {
        // The height later goes through lround to int, so non-finite values and magnitudes of
        // INT_MAX or more are refused.
        platform::log::warning(QStringLiteral("paging header height refused: not a finite whole-point height"));
        return;
    }
    m_headerHeight = height;
    headerHeightDidChange();
}

void SimplePagingManager::headerHeightDidChange()
{
    // Uses the same sums as setupHeaderView, then sets the resized header on the table again and
    // remeasures.
    m_kHeaderHeight = std::trunc(m_headerHeight);
    if (!m_layout->isHovered) {
        m_hoverY = 0;
        m_kHeaderHeight += m_layout->sliderHeight;
        if (m_titleView)
            m_titleView->move(m_titleView->x(), int(std::lround(m_kHeaderHeight - m_layout->sliderHeight)));
    }
    if (m_headerView) {
        m_headerView->resize(m_headerView->width(), int(std::lround(m_kHeaderHeight)));
        tableView()->setTableHeaderView(m_headerView);
        remeasureHeader();
    }
}

void SimplePagingManager::remeasureHeader()
{
    // The same header view again is no change to the table: an empty update pair measures anew.
    tableView()->beginUpdates();
    tableView()->endUpdates();
}

void SimplePagingManager::connectPageViewBlocks()
{
    QPointer<SimplePagingManager> self(this);
    m_pageView->didSelectIndexBlock = [self](PagingView&, int index) {
        if (!self)
            return;
        // The index is stored before the queued refresh reads it.
        self->m_currentSelectIndex = index;
        platform::MainQueue::main().runAfter(0.001, [self] {
            if (self)
                self->refreshOuterTable();
        }, self);
        if (self->sampleDidSelectIndexHandle)
            self->sampleDidSelectIndexHandle(index);
    };
    m_pageView->addChildVcBlock =
        platform::bound(this, [this](int, ui::ViewController* page) { registerScrollHandle(page); });
}

void SimplePagingManager::registerScrollHandle(ui::ViewController* page)
{
    // The outer table recognises drags together with the page's scroll view, so one vertical drag
    // reaches both.
    ui::ScrollView* scrollView = hookPageScrollView(
        page, platform::bound(this, [this](ui::ScrollView& s) { pageScrollViewDidScroll(s); }), m_hookedScrollViews);
    if (scrollView)
        tableView()->recognizeSimultaneouslyWith(scrollView);
}

void SimplePagingManager::pageScrollViewDidScroll(ui::ScrollView& scrollView)
{
    // This remembers which inner view moved last, for didScroll. While the outer table is short of
    // the hover point, the inner view is held at its top with the indicator hidden, so only the
    // outer table moves.
    m_contentTableView = &scrollView;
    if (tableView()->contentOffset().y() < hoverPoint()) {
        scrollView.setContentOffset(QPointF(0, 0));
        scrollView.setShowsVerticalScrollIndicator(false);
    } else {
        scrollView.setShowsVerticalScrollIndicator(true);
    }
}

void SimplePagingManager::didScroll(ui::ScrollView& scrollView)
{
    QPointer<SimplePagingManager> self(this);
    if (auto* d = m_delegate.get())
        d->paging_scrollViewDidScroll(scrollView);
    // Only the outer table's own scrolls go further, and only after some page has scrolled.
    if (!self || &scrollView != m_tableView || !m_contentTableView)
        return;
    const double P = hoverPoint();
    // Once the inner view has moved down, or the outer table passes the hover point, the outer
    // table is pinned at the hover point.
    if (m_contentTableView->contentOffset().y() > 0 || m_tableView->contentOffset().y() > P)
        m_tableView->setContentOffset(QPointF(0, P));
    // Setting the offset can re-enter didScroll and run page code, so the manager is checked
    // again.
    if (!self || m_tableView->contentOffset().y() >= P)
        return;
    // While the outer table is short of the hover point, every page's inner view is reset to the
    // top, including pages not shown.
    for (const auto& page : m_viewControllers)
        if (ui::ScrollView* inner = paging_scrollView(page))
            inner->setContentOffset(QPointF(0, 0));
}

void SimplePagingManager::willBeginDragging(ui::ScrollView& scrollView)
{
    if (auto* d = m_delegate.get())
        d->paging_scrollViewWillBeginDragging(scrollView);
}

void SimplePagingManager::didEndDragging(ui::ScrollView& scrollView, bool willDecelerate)
{
    if (auto* d = m_delegate.get())
        d->paging_scrollViewDidEndDragging(scrollView, willDecelerate);
}

void SimplePagingManager::willBeginDecelerating(ui::ScrollView& scrollView)
{
    if (auto* d = m_delegate.get())
        d->paging_scrollViewWillBeginDecelerating(scrollView);
}

void SimplePagingManager::didEndDecelerating(ui::ScrollView& scrollView)
{
    if (auto* d = m_delegate.get())
        d->paging_scrollViewDidEndDecelerating(scrollView);
}

void SimplePagingManager::didEndScrollingAnimation(ui::ScrollView& scrollView)
{
    if (auto* d = m_delegate.get())
        d->paging_scrollViewDidEndScrollingAnimation(scrollView);
}

void SimplePagingManager::paging_scrollViewWillBeginDragging(ui::ScrollView&)
{
    // The outer table stays still while the pages are dragged sideways and scrolls again when the
    // drag ends.
    tableView()->setScrollEnabled(false);
}

void SimplePagingManager::paging_scrollViewDidEndDragging(ui::ScrollView&, bool)
{
    tableView()->setScrollEnabled(true);
}

void SimplePagingManager::refreshOuterTable()
{
    tableView()->setContentInset(QMarginsF(), 0.34);
    QPointer<SimplePagingManager> self(this);
    // The index is taken before the handle, which may change it; the manager is checked after the
    // handle, which may delete it.
    const int index = m_currentSelectIndex;
    if (simpleRefreshTableViewHandle)
        simpleRefreshTableViewHandle(*m_tableView, index);
    if (!self)
        return;
    if (auto* d = m_delegate.get())
        d->paging_refreshScrollView(*m_tableView, index);
}

void SimplePagingManager::scrollToIndexWithIndex(int index)
{
    if (m_titleView)
        m_titleView->scrollToIndexWithIndex(index);
}

void SimplePagingManager::setIsClickScrollAnimation(bool animated)
{
    m_isClickScrollAnimation = animated;
    if (m_titleView)
        m_titleView->setIsClickScrollAnimation(animated);
}

int SimplePagingManager::numberOfRows(ui::TableView&, int)
{
    // There is always one row; the page view lives in it.
    return 1;
}

ui::TableViewCell* SimplePagingManager::cellForRow(ui::TableView& tableView, const ui::IndexPath&)
{
    ui::TableViewCell* cell = tableView.dequeueReusableCell(kCellIdentifier);
    if (!cell)
        cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, kCellIdentifier);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    if (m_layout->isHovered && m_titleView) {
        // When hovering, the bar goes onto the page view so it stays above the pages rather than
        // scrolling with the header.
        m_titleView->setParent(m_pageView);
        m_titleView->show();
        m_titleView->raise();
    }
    // Each cell made for the row takes the page view into its content view.
    m_pageView->setParent(cell->contentView());
    m_pageView->show();
    return cell;
}

std::optional<double> SimplePagingManager::heightForRow(ui::TableView& tableView, const ui::IndexPath&)
{
    // The row is one full table height, so after the header scrolls away the page view fills the
    // table.
    return double(tableView.height());
}

} // namespace app
