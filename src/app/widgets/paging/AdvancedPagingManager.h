#pragma once

#include "app/widgets/paging/AdvancedPagingScrollViewDelegate.h"
#include "app/widgets/paging/PagingLayout.h"

#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace ui {
class ScrollView;
class ViewController;
}

namespace app {

class PagingTitleView;
class PagingView;

// A header and the title bar floating over paged child screens. Every page's own scroll view
// (paging_scrollView) starts below them through a top content inset T = header + title bar.
// When the current page scrolls up, header and bar move up with its content until the bar
// reaches hoverY; scrolling down they follow the content back. The other pages are shifted by
// the same amounts, so switching pages never jumps. Page scroll views are kept at least as
// tall as their frame less the title bar, so that short pages can still scroll the header away.
//
// Appearance follows the page view's rule: the host screen forwards its appearances through
// pageView()->appearanceChildren(...).
class AdvancedPagingManager : public QWidget {
    Q_OBJECT
public:
    // headerViewHandle gives the header view; its height is read once, here.
    AdvancedPagingManager(const QRectF& frame, const std::vector<ui::ViewController*>& viewControllers,
                          const QStringList& titles, ui::ViewController* currentViewController,
                          std::shared_ptr<PagingLayout> layout, PagingTitleView* titleView,
                          const std::function<QWidget*()>& headerViewHandle, QWidget* parent = nullptr);
    ~AdvancedPagingManager() override;

    std::function<void(int)> advancedDidSelectIndexHandle;
    AdvancedPagingScrollViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(AdvancedPagingScrollViewDelegate* delegate) { m_delegate = delegate; }
    double hoverY() const { return m_hoverY; }
    void setHoverY(double hoverY) { m_hoverY = hoverY; }
    bool isClickScrollAnimation() const { return m_isClickScrollAnimation; }
    void setIsClickScrollAnimation(bool animated);

    void scrollToIndexWithIndex(int index);

    double kHeaderHeight() const { return m_kHeaderHeight; }
    int currentSelectIndex() const { return m_currentSelectIndex; }
    double lastDiffTitleToNav() const { return m_lastDiffTitleToNav; }
    QWidget* headerView() const { return m_headerView; }
    std::vector<ui::ViewController*> viewControllers() const;
    const QStringList& titles() const { return m_titles; }
    ui::ViewController* currentViewController() const { return m_currentViewController; }
    PagingView* pageView() const { return m_pageView; }
    const std::shared_ptr<PagingLayout>& layout() const { return m_layout; }
    bool isCustomTitleView() const { return m_isCustomTitleView; }
    PagingTitleView* titleView() const { return m_titleView; }
    // The bar's and the header's y, in points.
    double titleViewY() const { return m_titleY; }
    double headerViewY() const { return m_titleY - m_kHeaderHeight; }

private:
    double restOffset() const { return m_kHeaderHeight + m_layout->sliderHeight; }
    ui::ViewController* page(int index) const;
    void setupSubviews();
    void attachTitleViewToPageView();
    void preparePageScrollView(ui::ViewController* page);
    void registerScrollHandle(ui::ViewController* page);
    void pageScrollViewDidScroll(ui::ScrollView& scrollView);
    void offsetDidChange(ui::ScrollView& scrollView, ui::ViewController* page);
    void moveHeader(ui::ScrollView& scrollView, double delta, ui::ViewController* current);
    void setTitleY(double y);
    void applyMinimumContentHeight(ui::ScrollView& scrollView) const;
    void alignCurrentPageBelowTitle();
    void restoreTopIfPulledDown();
    void ensureMinimumContentHeight();

    bool m_isClickScrollAnimation = false;
    double m_hoverY = 0;
    ui::WeakProtocolRef<AdvancedPagingScrollViewDelegate> m_delegate;
    double m_kHeaderHeight = 0;
    int m_currentSelectIndex = 0;
    double m_lastDiffTitleToNav = 0;
    double m_titleY = 0;
    QPointer<QWidget> m_headerView;
    std::vector<QPointer<ui::ViewController>> m_viewControllers;
    QStringList m_titles;
    QPointer<ui::ViewController> m_currentViewController;
    PagingView* m_pageView = nullptr;
    std::shared_ptr<PagingLayout> m_layout;
    bool m_isCustomTitleView = false;
    QPointer<PagingTitleView> m_titleView;
    std::vector<QPointer<ui::ScrollView>> m_hookedScrollViews;
};

} // namespace app
