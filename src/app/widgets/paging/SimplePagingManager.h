#pragma once

#include "app/widgets/paging/PagingLayout.h"
#include "app/widgets/paging/PagingViewDelegate.h"
#include "app/widgets/paging/SimplePagingScrollViewDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace ui {
class ViewController;
}

namespace app {

class PagingTableView;
class PagingTitleView;
class PagingView;

// A header over paged child screens: an outer table whose table header is the caller's header
// and whose one row holds the page view. Scrolling up first collapses the header; at the hover
// point P = kHeaderHeight - hoverY the table stops and the current page's own scroll view
// (paging_scrollView) takes over; scrolling down, the page returns to its top before the table
// moves again. With layout isHovered the title bar stays on top of the pages; without it the
// bar sits at the bottom of the header and scrolls away with it.
//
// Appearance follows the page view's rule: the host screen forwards its appearances through
// pageView()->appearanceChildren(...).
class SimplePagingManager : public QWidget,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate,
                            public PagingViewDelegate,
                            public PagingTableViewProtocal {
    Q_OBJECT
public:
    SimplePagingManager(const QRectF& frame, const std::vector<ui::ViewController*>& viewControllers,
                        const QStringList& titles, ui::ViewController* currentViewController,
                        std::shared_ptr<PagingLayout> layout, PagingTitleView* titleView = nullptr,
                        QWidget* parent = nullptr);
    ~SimplePagingManager() override;

    // Asks the caller for the header; nothing happens when it gives none.
    void configHeaderView(const std::function<QWidget*()>& headerViewHandle);
    double paging_headerHeight() const { return m_headerHeight; }
    // Every assignment lays the header out again. Not a finite number in the integer range: refused.
    void setPaging_headerHeight(double height);

    std::function<void(int)> sampleDidSelectIndexHandle;
    void didSelectIndexHandle(std::function<void(int)> handle) { sampleDidSelectIndexHandle = std::move(handle); }
    std::function<void(ui::ScrollView&, int)> simpleRefreshTableViewHandle;
    void refreshTableViewHandle(std::function<void(ui::ScrollView&, int)> handle)
    {
        simpleRefreshTableViewHandle = std::move(handle);
    }

    void scrollToIndexWithIndex(int index);
    bool isClickScrollAnimation() const { return m_isClickScrollAnimation; }
    void setIsClickScrollAnimation(bool animated);
    double hoverY() const { return m_hoverY; }
    void setHoverY(double hoverY) { m_hoverY = hoverY; }
    SimplePagingScrollViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(SimplePagingScrollViewDelegate* delegate) { m_delegate = delegate; }

    // The page scroll view that scrolled last.
    ui::ScrollView* contentTableView() const { return m_contentTableView; }
    double kHeaderHeight() const { return m_kHeaderHeight; }
    QWidget* headerView() const { return m_headerView; }
    std::vector<ui::ViewController*> viewControllers() const;
    const QStringList& titles() const { return m_titles; }
    const std::shared_ptr<PagingLayout>& layout() const { return m_layout; }
    ui::ViewController* currentViewController() const { return m_currentViewController; }
    PagingView* pageView() const { return m_pageView; }
    int currentSelectIndex() const { return m_currentSelectIndex; }
    bool isCustomTitleView() const { return m_isCustomTitleView; }
    PagingTitleView* titleView() const { return m_titleView; }
    PagingTableView* tableView();

    // The outer table.
    int numberOfRows(ui::TableView&, int section) override;
    ui::TableViewCell* cellForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(ui::TableView& tableView, const ui::IndexPath&) override;
    void didScroll(ui::ScrollView& scrollView) override;
    void willBeginDragging(ui::ScrollView& scrollView) override;
    void didEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
    void willBeginDecelerating(ui::ScrollView& scrollView) override;
    void didEndDecelerating(ui::ScrollView& scrollView) override;
    void didEndScrollingAnimation(ui::ScrollView& scrollView) override;

    // As the title bar's delegate: a horizontal page drag never moves the outer table.
    void paging_scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
    void paging_scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

private:
    void setupSubviews();
    void setupHeaderView(QWidget* header);
    void headerHeightDidChange();
    void placeTitleViewInHeader(QWidget* header);
    void connectPageViewBlocks();
    void registerScrollHandle(ui::ViewController* page);
    void pageScrollViewDidScroll(ui::ScrollView& scrollView);
    void refreshOuterTable();
    double hoverPoint() const { return m_kHeaderHeight - m_hoverY; }
    void remeasureHeader();

    double m_headerHeight = 0;
    bool m_isClickScrollAnimation = false;
    double m_hoverY = 0;
    ui::WeakProtocolRef<SimplePagingScrollViewDelegate> m_delegate;
    QPointer<ui::ScrollView> m_contentTableView;
    double m_kHeaderHeight = 0;
    QPointer<QWidget> m_headerView;
    std::vector<QPointer<ui::ViewController>> m_viewControllers;
    QStringList m_titles;
    std::shared_ptr<PagingLayout> m_layout;
    QPointer<ui::ViewController> m_currentViewController;
    PagingView* m_pageView = nullptr;
    int m_currentSelectIndex = 0;
    bool m_isCustomTitleView = false;
    QPointer<PagingTitleView> m_titleView;
    PagingTableView* m_tableView = nullptr;
    std::vector<QPointer<ui::ScrollView>> m_hookedScrollViews;
};

} // namespace app
