#pragma once

#include "app/widgets/paging/PagingLayout.h"
#include "app/widgets/paging/PagingViewDelegate.h"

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

// Child screens side by side in a horizontally paged scroll view, under a title bar kept in
// step with the pages. A page's screen becomes a child of the parent screen the first time its
// page is reached (page 0 at start).
//
// Appearance: only the current page appears with the parent, and a page change makes the old
// page disappear and the new one appear while the parent is on screen. The parent names the
// pages it forwards its own appearances to by overriding appearanceChildren() with
//     return m_pagingView->appearanceChildren(ViewController::appearanceChildren());
//
// Pages without a QObject parent belong to the page view until they are added.
class PagingView : public QWidget, public ui::ScrollViewDelegate {
    Q_OBJECT
public:
    // titleView: a caller's own bar (a PagingTitleView subclass), or null for the default bar.
    // Differing numbers of pages and titles are a caller's error: it is logged and only the
    // pages that have a title are shown.
    PagingView(const QRectF& frame, ui::ViewController* currentViewController,
               const std::vector<ui::ViewController*>& viewControllers, const QStringList& titles,
               std::shared_ptr<PagingLayout> layout, PagingTitleView* titleView = nullptr,
               QWidget* parent = nullptr);
    ~PagingView() override;

    ui::ViewController* currentViewController() const { return m_currentViewController; }
    std::vector<ui::ViewController*> viewControllers() const;
    const QStringList& titles() const { return m_titles; }
    const std::shared_ptr<PagingLayout>& layout() const { return m_layout; }
    // The last page index reported while a caller's own bar is used.
    int paging_currentIndex() const { return m_currentIndex; }

    // Told the index of each newly selected page.
    std::function<void(PagingView&, int)> didSelectIndexBlock;
    // Told each page when it is added.
    std::function<void(int, ui::ViewController*)> addChildVcBlock;

    bool isClickScrollAnimation() const { return m_isClickScrollAnimation; }
    // Also sets the title bar's.
    void setIsClickScrollAnimation(bool animated);
    // Hears the page scroll events (weak); the connected title bar.
    PagingViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(PagingViewDelegate* delegate) { m_delegate = delegate; }
    bool isCustomTitleView() const { return m_isCustomTitleView; }
    PagingTitleView* pageTitleView() const { return m_pageTitleView; }
    // The page scroll view, made on first use from the page view's size. It covers the whole
    // page view, the strip under the title bar included.
    ui::ScrollView* scrollView();

    // Selects a page through the title bar.
    void scrollToIndexWithIndex(int index);

    // Adds the page at `index` unless it is already there or the parent is gone.
    void addPage(int index);
    // The page more than half of which is visible.
    int currentPageIndex();
    // Lets a title bar drive and follow this page view.
    void connectTitleView(PagingTitleView* titleView);

    // The page that appears with the parent.
    int shownPageIndex() const { return m_shownIndex; }
    // `children` less the pages that are not the shown page.
    std::vector<ui::ViewController*> appearanceChildren(const std::vector<ui::ViewController*>& children) const;

    void didScroll(ui::ScrollView& scrollView) override;
    void willBeginDragging(ui::ScrollView& scrollView) override;
    void didEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
    void willBeginDecelerating(ui::ScrollView& scrollView) override;
    void didEndDecelerating(ui::ScrollView& scrollView) override;
    void didEndScrollingAnimation(ui::ScrollView& scrollView) override;

private:
    void setupSubviews();
    void reportSelection(int index);
    void showPage(int index);
    ui::ViewController* page(int index) const;
    bool isAddedPage(const ui::ViewController* page) const;

    QPointer<ui::ViewController> m_currentViewController;
    std::vector<QPointer<ui::ViewController>> m_viewControllers;
    QStringList m_titles;
    std::shared_ptr<PagingLayout> m_layout;
    int m_currentIndex = 0;
    bool m_isClickScrollAnimation = false;
    ui::WeakProtocolRef<PagingViewDelegate> m_delegate;
    bool m_isCustomTitleView = false;
    QPointer<PagingTitleView> m_pageTitleView;
    ui::ScrollView* m_scrollView = nullptr;
    int m_shownIndex = 0;
};

} // namespace app
