#pragma once

#include "app/widgets/paging/PagingLayout.h"
#include "app/widgets/paging/PagingViewDelegate.h"

#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui {
class Button;
class ScrollView;
}

namespace app {

class PagingTitleButton;

// The row of titles over a paged view: one button per title in a horizontally scrollable strip,
// a slider line under the selected title and a hairline along the bottom. It follows the page
// scroll view it is connected to (colours and scale blend while the pages are dragged, the
// selected title is centred) and turns a tap on a title into a page change.
//
// A caller may supply a subclass as a custom bar (isCustomTitleView): the base behaviour then
// stays off and the subclass answers the PagingViewDelegate members itself.
class PagingTitleView : public QWidget, public PagingViewDelegate {
    Q_OBJECT
public:
    PagingTitleView(const QRectF& frame, const QStringList& titles, std::shared_ptr<PagingLayout> layout,
                    QWidget* parent = nullptr);
    ~PagingTitleView() override;

    // The page scroll view this bar drives; set when a page view connects the bar.
    ui::ScrollView* mainScrollView() const { return m_mainScrollView; }
    void setMainScrollView(ui::ScrollView* scrollView) { m_mainScrollView = scrollView; }

    const QStringList& titles() const { return m_titles; }
    const std::shared_ptr<PagingLayout>& layout() const { return m_layout; }
    const std::vector<double>& paging_textWidths() const { return m_textWidths; }
    const std::vector<double>& paging_lineWidths() const { return m_lineWidths; }
    const std::vector<PagingTitleButton*>& paging_buttons() const { return m_buttons; }
    int paging_currentIndex() const { return m_currentIndex; }

    // Taps scroll the pages with animation.
    bool isClickScrollAnimation() const { return m_isClickScrollAnimation; }
    void setIsClickScrollAnimation(bool animated) { m_isClickScrollAnimation = animated; }
    bool isCustomTitleView() const { return m_isCustomTitleView; }
    void setIsCustomTitleView(bool custom) { m_isCustomTitleView = custom; }
    // Hears the drag events the bar passes on (weak).
    PagingViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(PagingViewDelegate* delegate) { m_delegate = delegate; }

    // Asked for the page view's current page index.
    std::function<int()> scrollIndexHandle;
    // Asked to add the page at an index.
    std::function<void(int)> paging_createViewControllerHandle;
    // Told a newly selected index.
    std::function<void(int)> paging_didSelectTitleViewHandle;

    // Made from the bar's size on first use.
    ui::ScrollView* sliderScrollView();
    QWidget* pageBottomLineView();
    QWidget* sliderLineView();
    // The slider line in strip coordinates, in points.
    QRectF sliderLineFrame() const { return m_sliderLineFrame; }

    // What the creator of a default bar does: the strip, the slider line and the hairline go
    // in, then the title buttons are made.
    void installDefaultSubviews();
    // Measures the titles and makes one button per title; button 0 starts selected.
    void setupTitleButtons();

    // Selects a title (and its page) from code. An index past the last title selects title 0;
    // a negative one is refused.
    void scrollToIndexWithIndex(int index);
    // The action of every title button.
    void titleSelectIndex(ui::Button* button);

    void paging_scrollViewDidScroll(ui::ScrollView& scrollView) override;
    void paging_scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
    void paging_scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
    void paging_scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    using Rgb = std::array<double, 3>;

    void selectTitle(int index);
    void placeCustomSliderLine(const PagingTitleButton& button);
    void placeSliderLineUnder(int index);
    void setSliderLineFrame(const QRectF& frame);
    void pagesDidScroll(double offsetX);
    void interpolateTitles(double offsetX);
    void centerTitle(int index);
    void applyTitleStates(int selectedIndex);
    int currentPageFromHandle() const;
    bool validIndex(int index) const { return index >= 0 && index < int(m_buttons.size()); }
    QColor titleColor() const;
    QColor titleSelectColor() const;
    const Rgb& titleRgb();
    const Rgb& selectTitleRgb();
    static Rgb rgbComponents(const QColor& color);

    QPointer<ui::ScrollView> m_mainScrollView;
    QStringList m_titles;
    std::shared_ptr<PagingLayout> m_layout;
    std::vector<double> m_textWidths;
    std::vector<double> m_lineWidths;
    std::vector<PagingTitleButton*> m_buttons;
    int m_currentIndex = 0;
    bool m_isClick = false;
    double m_startOffsetX = 0;
    bool m_isClickScrollAnimationRunning = false;   // a tap-started animated page scroll runs
    bool m_isClickScrollAnimation = false;
    bool m_isFirstLoad = true;
    bool m_isCustomTitleView = false;
    ui::WeakProtocolRef<PagingViewDelegate> m_delegate;
    std::optional<Rgb> m_titleRgb;
    std::optional<Rgb> m_selectTitleRgb;
    ui::ScrollView* m_sliderScrollView = nullptr;
    QWidget* m_pageBottomLineView = nullptr;
    QWidget* m_sliderLineView = nullptr;
    QRectF m_sliderLineFrame;
};

} // namespace app
