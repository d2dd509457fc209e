/*
 * Draws the paging title bar: a horizontally scrolling strip of title buttons, a slider line under
 * the selected title and a hairline at the bottom. It follows the paged main scroll view through
 * the paging_ delegate calls: pagesDidScroll blends colour, scale and line between neighbouring
 * titles as the pages move, and switches the selection when the page handle reports a new page.
 * Taps go through selectTitle, which scrolls the main view; for animated taps the final state is
 * applied in paging_scrollViewDidEndScrollingAnimation. Subviews are made lazily and shown by
 * installDefaultSubviews, which also builds the buttons.
 */
#include "app/widgets/paging/PagingTitleView.h"

#include "app/widgets/paging/PagingTitleButton.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextUtils.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

namespace {

// A filled bar, square or with rounded ends: the slider line and the hairline.
class PagingLineView : public QWidget {
public:
    PagingLineView(const QColor& color, QWidget* parent)
        : QWidget(parent), m_color(color)
    {
        // Clicks pass through to the titles beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setCornerRadius(double radius)
    {
        m_radius = radius;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // An invalid colour draws nothing.
        if (!m_color.isValid())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        // Clipped to the bar's own bounds, as a line with a corner radius masks its content.
        p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    }

private:
    QColor m_color;
    double m_radius = 0;
};

QColor colorFromRgb255(double r, double g, double b)
{
    auto unit = [](double v) { return std::clamp(v / 255.0, 0.0, 1.0); };
    // Components are on a 0 to 255 scale and clamped, so blended values outside it still give a
    // valid opaque colour.
    return QColor::fromRgbF(float(unit(r)), float(unit(g)), float(unit(b)), 1.0f);
}

} // namespace

PagingTitleView::PagingTitleView(const QRectF& frame, const QStringList& titles,
                                 std::shared_ptr<PagingLayout> layout, QWidget* parent)
    : QWidget(parent)
    , m_titles(titles)
    , m_layout(layout ? std::move(layout) : std::make_shared<PagingLayout>())
{
    setGeometry(frame.toAlignedRect());
}

PagingTitleView::~PagingTitleView() = default;

void PagingTitleView::paintEvent(QPaintEvent*)
{
    // With an invalid background colour nothing is filled and the bar stays transparent.
    if (!m_layout->titleViewBgColor.isValid())
        return;
    QPainter p(this);
    p.fillRect(rect(), m_layout->titleViewBgColor);
}

ui::ScrollView* PagingTitleView::sliderScrollView()
{
    // Built once on demand, hidden and the size of the bar; installDefaultSubviews shows it.
    if (!m_sliderScrollView) {
        m_sliderScrollView = new ui::ScrollView(this);
        m_sliderScrollView->setGeometry(0, 0, width(), height());
        m_sliderScrollView->setShowsHorizontalScrollIndicator(false);
        m_sliderScrollView->setBounces(false);
        m_sliderScrollView->hide();
    }
    return m_sliderScrollView;
}

QWidget* PagingTitleView::pageBottomLineView()
{
    if (!m_pageBottomLineView) {
        const double h = m_layout->pageBottomLineHeight;
        m_pageBottomLineView = new PagingLineView(m_layout->pageBottomLineColor, this);
        // The hairline spans the full width along the bottom edge, pageBottomLineHeight tall.
        m_pageBottomLineView->setGeometry(QRectF(0, height() - h, width(), h).toAlignedRect());
        m_pageBottomLineView->hide();
    }
    return m_pageBottomLineView;
}

QWidget* PagingTitleView::sliderLineView()
{
    if (!m_sliderLineView) {
        // The line sits in the strip's content view, so it scrolls along with the titles.
        m_sliderLineView = new PagingLineView(m_layout->bottomLineColor, sliderScrollView()->contentView());
        m_sliderLineView->hide();
        // Starts at lrMargin with zero width, just above the hairline; setupTitleButtons later
        // widens it under the first title.
        setSliderLineFrame(QRectF(m_layout->lrMargin,
                                  height() - m_layout->bottomLineHeight - m_layout->pageBottomLineHeight, 0,
                                  m_layout->bottomLineHeight));
    }
    return m_sliderLineView;
}

void PagingTitleView::setSliderLineFrame(const QRectF& frame)
{
    // The frame is kept even before the line exists; every later placement edits this stored
    // frame.
    m_sliderLineFrame = frame;
    if (m_sliderLineView)
        m_sliderLineView->setGeometry(frame.toAlignedRect());
}

void PagingTitleView::installDefaultSubviews()
{
    sliderScrollView()->show();
    sliderLineView()->show();
    pageBottomLineView()->show();
    // raise keeps the hairline above the strip, which was created first.
    pageBottomLineView()->raise();
    setupTitleButtons();
}

void PagingTitleView::setupTitleButtons()
{
    // With no titles no buttons are made and the line keeps zero width.
    if (m_titles.isEmpty())
        return;
    const PagingLayout& layout = *m_layout;
    const double W = width();
    const double H = height();
    const int n = int(m_titles.size());
    const QFont font = layout.effectiveTitleFont();

    for (const QString& title : m_titles) {
        double w = 0;
        // E.g. width 375, lrMargin 10, titleMargin 30, three titles: (375 − 20 − 60) / 3 ≈ 98.33
        // each.
        if (layout.isAverage)
            w = (W - 2 * layout.lrMargin - layout.titleMargin * (n - 1)) / n;
        else if (title.isEmpty())
            w = 60;
        else
            w = ui::text::boundingRect(title, font, ui::text::unlimited, 8).width();
        m_textWidths.push_back(w);
        // Both widths start equal; the line widths are read only when the line follows title
        // widths in average mode.
        m_lineWidths.push_back(w);
    }

    ui::ScrollView* strip = sliderScrollView();
    double x = layout.lrMargin;
    for (int i = 0; i < n; ++i) {
        const double w = m_textWidths[size_t(i)];
        auto* button = new PagingTitleButton(strip->contentView());
        // Buttons leave bottomLineHeight free below them for the slider line.
        button->setBaseFrame(QRectF(x, 0, w, H - layout.bottomLineHeight));
        button->setTag(i);
        button->setTitle(m_titles[i]);
        button->addTarget(this, &PagingTitleView::titleSelectIndex);
        button->setBaseFont(font);
        // The first title starts selected, and is enlarged below when scaling is on.
        button->setTitleColor(i == 0 ? titleSelectColor() : titleColor());
        button->show();
        m_buttons.push_back(button);
        x += w + layout.titleMargin;
    }

    PagingTitleButton* first = m_buttons.front();
    if (layout.isNeedScale)
        first->setScale(layout.scale);

    sliderLineView();
    QRectF line = m_sliderLineFrame;
    if (layout.followsTitleWidth() && layout.isAverage) {
        // With equal widths this reduces to lrMargin, the first button's left edge.
        line.moveLeft((m_textWidths[0] - m_lineWidths[0]) / 2 + layout.lrMargin);
        line.setWidth(m_lineWidths[0]);
    } else if (layout.followsTitleWidth()) {
        line.moveLeft(first->frame().x());
        line.setWidth(first->frame().width());
    } else {
        // A fixed-width line centred in the span from 0 to the first title's width plus both
        // lrMargins.
        line.moveLeft((m_textWidths[0] + 2 * layout.lrMargin - layout.sliderWidth) / 2);
        line.setWidth(layout.sliderWidth);
    }
    setSliderLineFrame(line);
    if (layout.bottomLineCornerRadius != 0)
        static_cast<PagingLineView*>(m_sliderLineView)->setCornerRadius(layout.bottomLineCornerRadius);

    if (layout.isAverage) {
        strip->setContentSize(QSizeF(W, 0));
    } else {
        // x has run past the last title by one titleMargin; e.g. widths 50 and 70 with margins 30
        // and 10 give 10 + 50 + 30 + 70 + 10 = 170.
        const double contentWidth = x - layout.titleMargin + layout.lrMargin;
        // A strip narrower than the bar shrinks to its content width, rounded up.
        if (contentWidth < W)
            strip->resize(int(std::ceil(contentWidth)), strip->height());
        strip->setContentSize(QSizeF(contentWidth, 0));
    }
}

void PagingTitleView::scrollToIndexWithIndex(int index)
{
    // A negative index or an empty bar changes nothing.
    if (index < 0 || m_titles.isEmpty())
        return;
    if (index >= int(m_titles.size())) {
        // An index past the end is logged and replaced by 0.
        platform::log::info(QStringLiteral("超过最大数量限制, 请正确设置值, 默认这里取第一个"));
        index = 0;
    }
    if (m_isClickScrollAnimation && validIndex(index)) {
        if (!m_layout->followsTitleWidth()) {
            // With a fixed-width line this placement happens on the first call only.
            if (m_isFirstLoad) {
                placeCustomSliderLine(*m_buttons[size_t(index)]);
                m_isFirstLoad = false;
            }
        } else {
            placeSliderLineUnder(index);
        }
    }
    // selectTitle does nothing if this index is already current.
    selectTitle(index);
}

void PagingTitleView::titleSelectIndex(ui::Button* button)
{
    if (button)
        selectTitle(button->tag());
}

void PagingTitleView::selectTitle(int index)
{
    // With no main scroll view, the same title, or a main view still dragging or decelerating, the
    // tap is ignored.
    if (!m_mainScrollView || index == m_currentIndex || m_mainScrollView->isDragging()
        || m_mainScrollView->isDecelerating())
        return;
    // m_isClick keeps the next pagesDidScroll from blending; the running flag marks an animated
    // tap until its end is handled.
    m_isClick = true;
    m_isClickScrollAnimationRunning = true;
    // self tells whether this view still exists after the offset change, which may run scroll
    // handlers.
    QPointer<PagingTitleView> self(this);
    // Page i sits at x = i × bar width, e.g. index 2 on a 375-wide bar is offset 750.
    m_mainScrollView->setContentOffset(QPointF(double(width()) * index, 0), m_isClickScrollAnimation);
    // Animated taps finish in paging_scrollViewDidEndScrollingAnimation; only immediate ones place
    // the line and set the index here.
    if (!self || m_isClickScrollAnimation)
        return;
    if (validIndex(index))
        placeSliderLineUnder(index);
    m_currentIndex = index;
}

void PagingTitleView::placeCustomSliderLine(const PagingTitleButton& button)
{
    const QRectF b = button.frame();
    QRectF line = m_sliderLineFrame;
    // Centres a sliderWidth-wide line under the button's scaled frame.
    line.moveLeft(b.x() + (b.width() - m_layout->sliderWidth) / 2);
    line.setWidth(m_layout->sliderWidth);
    setSliderLineFrame(line);
}

void PagingTitleView::placeSliderLineUnder(int index)
{
    const PagingTitleButton& button = *m_buttons[size_t(index)];
    if (!m_layout->followsTitleWidth()) {
        placeCustomSliderLine(button);
        return;
    }
    const QRectF b = button.frame();
    QRectF line = m_sliderLineFrame;
    // In average mode the line takes its stored width, centred under the button; otherwise it
    // matches the button's scaled frame.
    if (m_layout->isAverage) {
        const double w = m_lineWidths[size_t(index)];
        line.moveLeft(b.x() + (b.width() - w) / 2);
        line.setWidth(w);
    } else {
        line.moveLeft(b.x());
        line.setWidth(b.width());
    }
    setSliderLineFrame(line);
}

int PagingTitleView::currentPageFromHandle() const
{
    // Without a handle page 0 is assumed.
    return scrollIndexHandle ? scrollIndexHandle() : 0;
}

void PagingTitleView::paging_scrollViewWillBeginDragging(ui::ScrollView& scrollView)
{
    QPointer<PagingTitleView> self(this);
    // The delegate hears first; it may destroy this view, hence the self check.
    if (auto* d = m_delegate.get())
        d->paging_scrollViewWillBeginDragging(scrollView);
    if (!self || m_isCustomTitleView)
        return;
    // interpolateTitles compares later offsets with this drag start to tell the direction.
    m_startOffsetX = scrollView.contentOffset().x();
}

void PagingTitleView::paging_scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate)
{
    if (auto* d = m_delegate.get())
        d->paging_scrollViewDidEndDragging(scrollView, willDecelerate);
}

void PagingTitleView::paging_scrollViewDidScroll(ui::ScrollView& scrollView)
{
    if (!m_isCustomTitleView)
        pagesDidScroll(scrollView.contentOffset().x());
}

void PagingTitleView::paging_scrollViewDidEndScrollingAnimation(ui::ScrollView&)
{
    // Acts only for an animated tap on the default bar; other scroll animations ending do nothing
    // here.
    if (m_isCustomTitleView || !m_isClickScrollAnimationRunning)
        return;
    // The page comes from the page handle, not from the tapped index.
    const int k = currentPageFromHandle();
    QPointer<PagingTitleView> self(this);
    if (paging_createViewControllerHandle)
        paging_createViewControllerHandle(k);
    if (!self)
        return;
    if (validIndex(k)) {
        centerTitle(k);
        // applyTitleStates also clears the running flag.
        applyTitleStates(k);
    }
    if (paging_didSelectTitleViewHandle)
        paging_didSelectTitleViewHandle(k);
}

void PagingTitleView::pagesDidScroll(double offsetX)
{
    interpolateTitles(offsetX);
    const int k = currentPageFromHandle();
    if (k != m_currentIndex && validIndex(k)) {
        const PagingLayout& layout = *m_layout;
        // During an animated tap, centring and the handles wait for the animation's end.
        const bool tapAnimating = m_isClickScrollAnimation && m_isClickScrollAnimationRunning;
        const int previous = m_currentIndex;
        if (!tapAnimating)
            centerTitle(k);
        // Colours jump here only for taps or when colour animation is off; otherwise
        // interpolateTitles has already blended them.
        if (m_isClick || !layout.isColorAnimation) {
            if (m_isClick && layout.isNeedScale) {
                m_buttons[size_t(k)]->setScale(layout.scale);
                if (validIndex(previous))
                    m_buttons[size_t(previous)]->setScale(1);
            }
            if (validIndex(previous))
                m_buttons[size_t(previous)]->setTitleColor(titleColor());
            m_buttons[size_t(k)]->setTitleColor(titleSelectColor());
        }
        if (!tapAnimating) {
            QPointer<PagingTitleView> self(this);
            if (paging_createViewControllerHandle)
                paging_createViewControllerHandle(k);
            if (!self)
                return;
            if (paging_didSelectTitleViewHandle)
                paging_didSelectTitleViewHandle(k);
            if (!self)
                return;
        }
        m_currentIndex = k;
    }
    // m_isClick lasts for one pagesDidScroll call only.
    m_isClick = false;
}

void PagingTitleView::interpolateTitles(double offsetX)
{
    // A tap jumps straight to its title, so there is no blending.
    if (m_isClick)
        return;
    const int n = int(m_buttons.size());
    const double W = width();
    // Blending needs a neighbour and a page width.
    if (n < 2 || W <= 0 || !std::isfinite(offsetX))
        return;
    double x = offsetX;
    // Clamped into (0, W·(n−1)) so that i + 1 stays a valid button: e.g. W 375, n 3, offset 800
    // becomes 749.5.
    if (W * n <= W + x)
        x = W * n - W - 0.5;
    if (x <= 0)
        x = 0.5;
    // E.g. W 375, x 500: p ≈ 1.333, i 1, f ≈ 0.333; if the drag started at 375, title 1 fades out
    // and title 2 fades in with t ≈ 0.333.
    const double p = x / W;
    const int i = int(p);
    const double f = p - std::floor(p);
    int source = i;
    int target = i + 1;
    double t = f;
    // Moving left of the drag start swaps the roles, so t still runs from the title being left
    // towards the one being reached.
    if (!(x > m_startOffsetX)) {
        source = i + 1;
        target = i;
        t = 1 - f;
    }
    if (!validIndex(source) || !validIndex(target))
        return;
    PagingTitleButton& S = *m_buttons[size_t(source)];
    PagingTitleButton& T = *m_buttons[size_t(target)];
    const PagingLayout& layout = *m_layout;

    if (layout.isColorAnimation) {
        const Rgb sel = selectTitleRgb();
        const Rgb nor = titleRgb();
        Rgb d{};
        for (size_t c = 0; c < 3; ++c)
            d[c] = t * (sel[c] - nor[c]);
        // The target moves from the normal colour towards the selected one by t, the source the
        // other way.
        T.setTitleColor(colorFromRgb255(nor[0] + d[0], nor[1] + d[1], nor[2] + d[2]));
        S.setTitleColor(colorFromRgb255(sel[0] - d[0], sel[1] - d[1], sel[2] - d[2]));
    }
    if (layout.isNeedScale) {
        // With scale 1.2 and t 0.333, d ≈ 0.067: the source is 1.133 and the target 1.067.
        const double d = t * (layout.scale - 1);
        S.setScale(layout.scale - d);
        T.setScale(1 + d);
    }

    const QRectF s = S.frame();
    const QRectF g = T.frame();
    QRectF line = m_sliderLineFrame;
    if (layout.followsTitleWidth() && layout.isAverage) {
        const double ws = m_lineWidths[size_t(source)];
        const double wt = m_lineWidths[size_t(target)];
        const double ls = s.x() + (s.width() - ws) / 2;
        const double lt = g.x() + (g.width() - wt) / 2;
        line.setWidth(ws + t * (wt - ws));
        // Width and left edge are both blended linearly by t between the two titles' line
        // positions.
        line.moveLeft(ls + t * (lt - ls));
    } else if (layout.followsTitleWidth()) {
        line.setWidth(s.width() + t * (g.width() - s.width()));
        // A quarter point left of the blended position, as the line has always been drawn.
        line.moveLeft(s.x() + t * (g.x() - s.x()) - 0.25);
    } else {
        const double xs = s.x() + (s.width() - layout.sliderWidth) / 2;
        const double xt = g.x() + (g.width() - layout.sliderWidth) / 2;
        line.setWidth(layout.sliderWidth);
        // With a fixed width only the centred left edge moves.
        line.moveLeft(xs + t * (xt - xs));
    }
    setSliderLineFrame(line);
}

void PagingTitleView::centerTitle(int index)
{
    if (!validIndex(index))
        return;
    ui::ScrollView* strip = sliderScrollView();
    const double boundsWidth = strip->width();
    // Scrolls the strip so the title's centre is mid-strip, clamped first at 0 and then at content
    // width less strip width.
    double o = m_buttons[size_t(index)]->frame().center().x() - boundsWidth / 2;
    if (o < 0)
        o = 0;
    const double limit = strip->contentSize().width() - boundsWidth;
    if (o > limit)
        o = limit;
    strip->setContentOffset(QPointF(o, 0), true);
}

void PagingTitleView::applyTitleStates(int selectedIndex)
{
    // Used only for animated taps; otherwise the states were set as the pages scrolled.
    if (!m_isClickScrollAnimation)
        return;
    for (PagingTitleButton* button : m_buttons) {
        const bool selected = button->tag() == selectedIndex;
        if (m_layout->isNeedScale)
            button->setScale(selected ? m_layout->scale : 1);
        button->setTitleColor(selected ? titleSelectColor() : titleColor());
    }
    m_isClickScrollAnimationRunning = false;
}

QColor PagingTitleView::titleColor() const
{
    // An invalid layout colour falls back to the shared default.
    return m_layout->titleColor.isValid() ? m_layout->titleColor : pagingNormalTitleColor();
}

QColor PagingTitleView::titleSelectColor() const
{
    return m_layout->titleSelectColor.isValid() ? m_layout->titleSelectColor : pagingSelectedTitleColor();
}

const PagingTitleView::Rgb& PagingTitleView::titleRgb()
{
    // Cached on first use, so later changes to the layout's colours are not seen by the blending.
    if (!m_titleRgb)
        m_titleRgb = rgbComponents(titleColor());
    return *m_titleRgb;
}

const PagingTitleView::Rgb& PagingTitleView::selectTitleRgb()
{
    if (!m_selectTitleRgb)
        m_selectTitleRgb = rgbComponents(titleSelectColor());
    return *m_selectTitleRgb;
}

PagingTitleView::Rgb PagingTitleView::rgbComponents(const QColor& color)
{
    // Every valid colour converts to RGB, so there is no non-RGB colour to refuse here.
    const QColor rgb = color.toRgb();
    // Scaled to 0 to 255, matching what colorFromRgb255 expects.
    return {rgb.redF() * 255.0, rgb.greenF() * 255.0, rgb.blueF() * 255.0};
}

} // namespace app
