/*
 * Scrolls by moving a child content view to minus the content offset. Every offset change goes
 * through applyContentOffset, which places the refresh header and indicators, then calls the
 * subclass hook, the delegate and the offset observers, checking after each that the view still
 * exists. Presses run through trackPress, trackMove and trackRelease. A drag along an axis this
 * view cannot scroll is handed to an enclosing ScrollView. Releases become a fling or a page snap,
 * animated by one QVariantAnimation whose Motion decides which delegate call ends it. The insets
 * combine the caller's content inset, the safe area in automatic mode, and the refresh header's
 * room while refreshing.
 */
#include "platform/ui/ScrollView.h"

#include "platform/ui/RefreshControl.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double kDragThreshold = 6;        // points a press moves before it becomes a drag
constexpr double kRubberBand = 0.5;         // share of a drag that moves content past an edge
constexpr double kFlingSeconds = 0.3;       // how far a release carries at its speed
constexpr double kMinFlingSpeed = 150;      // points per second; slower releases just stop
constexpr double kPageFlingSpeed = 300;     // a faster release turns the page
constexpr double kWheelStep = 40;           // points per wheel notch
constexpr double kWheelPullWindow = 0.6;    // seconds between wheel events of one pull

// The bars that show where the frame is over the content while it moves.
class ScrollIndicators : public QWidget {
public:
    // The overlay covers the whole scroll view (resizeEvent sets its geometry), ignores the mouse
    // and starts hidden. updateIndicators shows it only while the content moves.
    explicit ScrollIndicators(ScrollView* owner)
        : QWidget(owner), m_owner(owner)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

    void setBars(const QRectF& vertical, const QRectF& horizontal)
    {
        m_vertical = vertical;
        m_horizontal = horizontal;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        // An empty rectangle means that bar is not shown, so either bar can be drawn alone.
        if (!m_vertical.isEmpty())
            p.drawRoundedRect(m_vertical, 1.5, 1.5);
        if (!m_horizontal.isEmpty())
            p.drawRoundedRect(m_horizontal, 1.5, 1.5);
    }

private:
    ScrollView* m_owner;
    QRectF m_vertical;
    QRectF m_horizontal;
};

// Interpolates from a to b: t 0.25 between 0 and 100 gives 25.
double lerp(double a, double b, double t) { return a + (b - a) * t; }

} // namespace

// The clock times drag samples in seconds. The animation always runs from 0 to 1 on an ease-out
// curve, and the offset is interpolated between m_animationFrom and m_animationTo, so one
// animation object serves scrolling, settling and deceleration.
ScrollView::ScrollView(QWidget* parent)
    : QWidget(parent)
{
    m_clock.start();
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
    m_indicators = new ScrollIndicators(this);
    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        // A value that arrives after stopAnimation has reset the motion is ignored.
        if (m_motion == Motion::None)
            return;
        const double t = v.toDouble();
        applyContentOffset({lerp(m_animationFrom.x(), m_animationTo.x(), t),
                            lerp(m_animationFrom.y(), m_animationTo.y(), t)});
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        // The motion is read and cleared before the final offset goes out. A callback fired by
        // that offset which starts another animation therefore keeps its own motion.
        const Motion motion = m_motion;
        m_motion = Motion::None;
        applyContentOffset(m_animationTo);
        // Settling ends with no delegate call. Only deceleration and programmatic scrolling report
        // their end.
        if (motion == Motion::Decelerating) {
            m_decelerating = false;
            updateIndicators();
            if (auto* d = m_scrollDelegate.get())
                d->didEndDecelerating(*this);
        } else if (motion == Motion::Scrolling) {
            updateIndicators();
            if (auto* d = m_scrollDelegate.get())
                d->didEndScrollingAnimation(*this);
        }
    });
}

ScrollView::~ScrollView()
{
    // A drag handed to an enclosing view ends with this view: the finger's release will not
    // reach it any more.
    endPassedDrag();
    // No delegate or observer hears anything while the view is being torn down.
    m_scrollDelegate = nullptr;
    m_offsetObservers.clear();
    // Stopping the animation directly, rather than through stopAnimation, sends no
    // end-of-deceleration call.
    m_animation->stop();
}

QSizeF ScrollView::contentSize()
{
    // Pending layout runs first, so the size returned reflects it.
    layoutIfNeeded();
    return m_contentSize;
}

void ScrollView::setContentSize(const QSizeF& size)
{
    // Negative sizes become 0. The content view is at least as large as the scroll view and rounds
    // up fractions: content 375 by 300.5 in a 375 by 600 view gives a 375 by 600 content view.
    m_contentSize = QSizeF(std::max(0.0, size.width()), std::max(0.0, size.height()));
    m_contentView->resize(std::max(width(), int(std::ceil(m_contentSize.width()))),
                          std::max(height(), int(std::ceil(m_contentSize.height()))));
    updateIndicators();
}

QMarginsF ScrollView::baseInset() const
{
    // In automatic mode the safe area is added: a content inset top of 10 plus a safe area top of
    // 88 gives 98.
    return m_adjustment == ContentInsetAdjustment::Automatic ? m_contentInset + m_safeAreaInset : m_contentInset;
}

void ScrollView::setContentInsetAdjustmentBehavior(ContentInsetAdjustment behavior)
{
    if (behavior == m_adjustment)
        return;
    // The old base inset is taken before the change, so adjustmentChanged can tell how far the top
    // and left edges moved.
    const QMarginsF previous = baseInset();
    m_adjustment = behavior;
    adjustmentChanged(previous);
}

void ScrollView::setSafeAreaInset(const QMarginsF& inset)
{
    if (inset == m_safeAreaInset)
        return;
    const QMarginsF previous = baseInset();
    m_safeAreaInset = inset;
    adjustmentChanged(previous);
}

void ScrollView::adjustmentChanged(const QMarginsF& previousBase)
{
    if (baseInset() == previousBase)
        return;
    // Content resting at its top (or left) edge stays there, below the bars. Where it rested is
    // read first: laying out the new bounds may already pull the offset into the new range.
    const QPointF before = m_contentOffset;
    // Content counts as resting when its offset equals minus the old inset, within half a point.
    // For example, with the old top at 0 and the new top at 88, offset 0 is at the top and becomes
    // -88, so the content starts below the bars.
    const bool atTop = std::abs(before.y() + previousBase.top()) < 0.5;
    const bool atLeft = std::abs(before.x() + previousBase.left()) < 0.5;
    layoutRefreshControl();
    boundsChanged();
    // During a drag or an animation, the offset is left to the gesture or the animation.
    if (m_dragging || m_motion != Motion::None)
        return;
    QPointF offset = m_contentOffset;
    if (atTop)
        offset.setY(before.y() - (baseInset().top() - previousBase.top()));
    if (atLeft)
        offset.setX(before.x() - (baseInset().left() - previousBase.left()));
    applyContentOffset(clamped(offset));
}

QMarginsF ScrollView::adjustedContentInset() const
{
    QMarginsF inset = baseInset();
    // While refreshing, the top grows by triggerDistance (60) to keep room for the header.
    if (m_refreshControl && m_refreshControl->isRefreshing())
        inset.setTop(inset.top() + RefreshControl::triggerDistance);
    return inset;
}

QPointF ScrollView::minimumContentOffset()
{
    const QMarginsF inset = adjustedContentInset();
    return {-inset.left(), -inset.top()};
}

QPointF ScrollView::maximumContentOffset()
{
    const QSizeF size = contentSize();
    const QMarginsF inset = adjustedContentInset();
    const QPointF min = minimumContentOffset();
    // The maximum is content plus bottom inset minus view height, never below the minimum. Content
    // 1000 tall with a bottom inset of 34 in a view 812 tall gives 222. Content shorter than the
    // view gives the minimum, so it does not scroll.
    return {std::max(min.x(), size.width() + inset.right() - width()),
            std::max(min.y(), size.height() + inset.bottom() - height())};
}

QPointF ScrollView::clamped(QPointF offset)
{
    const QPointF min = minimumContentOffset();
    const QPointF max = maximumContentOffset();
    // Non-finite coordinates are set to the minimum first, because std::clamp would pass NaN
    // straight through.
    if (!std::isfinite(offset.x()))
        offset.setX(min.x());
    if (!std::isfinite(offset.y()))
        offset.setY(min.y());
    return {std::clamp(offset.x(), min.x(), max.x()), std::clamp(offset.y(), min.y(), max.y())};
}

void ScrollView::setContentOffset(const QPointF& offset, bool animated)
{
    stopAnimation();
    const QPointF target = clamped(offset);
    // No animation starts when the target equals the current offset, so didEndScrollingAnimation
    // only follows a real move.
    if (animated && target != m_contentOffset)
        animateTo(target, 0.3, Motion::Scrolling);
    else
        applyContentOffset(target);
}

void ScrollView::applyContentOffset(const QPointF& offset)
{
    // An unchanged offset returns here, so no hook, delegate or observer runs.
    if (offset == m_contentOffset)
        return;
    m_contentOffset = offset;
    // The content view moves by whole points; m_contentOffset keeps the fractional value.
    m_contentView->move(-int(std::lround(offset.x())), -int(std::lround(offset.y())));
    layoutRefreshControl();
    updateIndicators();
    // contentOffsetChanged or didScroll may delete the view, so it is checked after each.
    QPointer<ScrollView> self(this);
    contentOffsetChanged();
    if (!self)
        return;
    if (auto* d = m_scrollDelegate.get())
        d->didScroll(*this);
    if (self)
        notifyOffsetObservers();
}

int ScrollView::addOffsetObserver(OffsetObserver observer)
{
    // An empty observer is not stored and gets 0. Each stored observer takes the next value of the
    // counter, so ids are not reused.
    if (!observer)
        return 0;
    const int id = m_nextObserverId++;
    m_offsetObservers.emplace_back(id, std::move(observer));
    return id;
}

void ScrollView::removeOffsetObserver(int id)
{
    std::erase_if(m_offsetObservers, [id](const auto& entry) { return entry.first == id; });
}

void ScrollView::notifyOffsetObservers()
{
    // Observers may add or remove observers (themselves included) or delete the view: run the
    // ones registered now that are still registered when their turn comes.
    std::vector<int> ids;
    for (const auto& entry : m_offsetObservers)
        ids.push_back(entry.first);
    QPointer<ScrollView> self(this);
    for (const int id : ids) {
        const auto it = std::find_if(m_offsetObservers.begin(), m_offsetObservers.end(),
                                     [id](const auto& entry) { return entry.first == id; });
        if (it == m_offsetObservers.end())
            continue;
        const OffsetObserver observer = it->second; // a copy: it may remove itself while it runs
        observer(*this);
        if (!self)
            return;
    }
}

void ScrollView::setContentInset(const QMarginsF& inset)
{
    // The new offset range takes effect at once. The offset is clamped into it unless a drag or
    // animation is moving the content.
    m_contentInset = inset;
    layoutRefreshControl();
    boundsChanged();
    if (!m_dragging && m_motion == Motion::None)
        applyContentOffset(clamped(m_contentOffset));
}

void ScrollView::setContentInset(const QMarginsF& inset, double seconds)
{
    // This also catches NaN and negative durations, which take the immediate path.
    if (!(seconds > 0)) {
        setContentInset(inset);
        return;
    }
    // Layout and scrolling use the new inset at once: a caller that sets an inset and then
    // scrolls a row into view must see the room it just made. Only the move of an offset that
    // the new inset leaves out of range is animated.
    m_contentInset = inset;
    layoutRefreshControl();
    boundsChanged();
    if (m_dragging || m_motion != Motion::None)
        return;
    const QPointF target = clamped(m_contentOffset);
    if (target != m_contentOffset)
        animateTo(target, seconds, Motion::Settling);
}

void ScrollView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

QPointF ScrollView::pageSize() const
{
    // Each page extent is at least 1, so currentPage never divides by zero.
    return {double(std::max(1, width())), double(std::max(1, height()))};
}

int ScrollView::currentPage()
{
    const QSizeF size = contentSize();
    // Paging is horizontal when the content is wider than the view, otherwise vertical.
    const bool horizontal = size.width() > width();
    const double extent = horizontal ? pageSize().x() : pageSize().y();
    const double offset = horizontal ? m_contentOffset.x() : m_contentOffset.y();
    // The page more than half of which shows; at exactly half the earlier one stays current.
    const double page = std::floor(offset / extent);
    // With a page height of 600, offset 1000 gives floor 1 with 400 left over, which is more than
    // 300, so page 2. Offset 900 leaves exactly 300, so page 1.
    return int(offset - page * extent > extent / 2 ? page + 1 : page);
}

void ScrollView::setRefreshControl(RefreshControl* control)
{
    if (control == m_refreshControl)
        return;
    // The previous control is deleted, not handed back. The QPointer makes this a no-op if it is
    // already gone.
    delete m_refreshControl.data();
    m_refreshControl = control;
    if (control) {
        control->setParent(this);
        control->show();
        // The indicators are raised so they stay above the new header.
        m_indicators->raise();
        layoutRefreshControl();
    }
}

void ScrollView::layoutRefreshControl()
{
    if (!m_refreshControl)
        return;
    const double room = RefreshControl::triggerDistance;
    const double contentTop = -m_contentOffset.y();
    // The header fills the 60 points just above the content's top edge, so it comes into view as
    // the content is pulled down. At offset -60 with no insets it sits at y 0.
    m_refreshControl->setGeometry(0, int(std::lround(contentTop - room)), width(), int(room));
    // The pull is measured from the resting top: with a base top of 88 and offset -118 the pull is
    // 30, which shows half the spokes.
    m_refreshControl->setPullDistance(std::max(0.0, -m_contentOffset.y() - baseInset().top()));
    m_refreshControl->raise();
    m_indicators->raise();
}

void ScrollView::refreshRoomChanged(double previousRoom)
{
    const double top = baseInset().top();
    const double room = adjustedContentInset().top() - top;
    const double newMin = -top - room;
    const double oldMin = -top - previousRoom;
    // With a top inset of 0, beginning a refresh passes 0, so room is 60, newMin is -60 and oldMin
    // is 0. Content resting at 0 jumps to -60, while content pulled further than -60 keeps its
    // place. Ending passes 60: newMin becomes 0, and content at -60 animates to 0 over 0.25 s.
    if (room > previousRoom) {
        // Resting at the top: show the header. A drag beyond it settles when it ends.
        if (!m_dragging && m_contentOffset.y() >= newMin && m_contentOffset.y() <= oldMin + 0.5) {
            stopAnimation();
            applyContentOffset({m_contentOffset.x(), newMin});
        }
    } else if (!m_dragging && m_contentOffset.y() < newMin) {
        stopAnimation();
        animateTo({m_contentOffset.x(), newMin}, 0.25, Motion::Settling);
    }
    layoutRefreshControl();
}

void ScrollView::pullReleased()
{
    if (!m_refreshControl || m_refreshControl->isRefreshing())
        return;
    // A release at least 60 points past the resting top begins the refresh. endDrag calls this
    // before clamping its target, so the new header room is already counted and the content
    // settles at the header, not the top.
    if (-m_contentOffset.y() - baseInset().top() >= RefreshControl::triggerDistance)
        m_refreshControl->beginRefreshing();
}

bool ScrollView::canBounceVertically()
{
    // With a refresh control, even a list shorter than the view bounces vertically, so it can
    // still be pulled.
    return m_bounces && (m_refreshControl || maximumContentOffset().y() > minimumContentOffset().y());
}

QPointF ScrollView::rubberBanded(const QPointF& offset)
{
    const QPointF min = minimumContentOffset();
    const QPointF max = maximumContentOffset();
    auto band = [](double v, double lo, double hi, bool bounce) {
        // Past an edge, only half the finger's travel moves the content: dragging 40 points beyond
        // the top moves it 20. Without bounce the content stops at the edge.
        if (v < lo)
            return bounce ? lo - (lo - v) * kRubberBand : lo;
        if (v > hi)
            return bounce ? hi + (v - hi) * kRubberBand : hi;
        return v;
    };
    const bool bounceX = m_bounces && max.x() > min.x();
    return {band(offset.x(), min.x(), max.x(), bounceX),
            band(offset.y(), min.y(), max.y(), canBounceVertically())};
}

void ScrollView::animateTo(const QPointF& target, double seconds, Motion motion)
{
    stopAnimation();
    m_animationFrom = m_contentOffset;
    m_animationTo = target;
    m_motion = motion;
    // The duration is at least 1 ms.
    m_animation->setDuration(std::max(1, int(seconds * 1000)));
    m_animation->start();
    updateIndicators();
}

void ScrollView::stopAnimation()
{
    // When the animation is not running, the motion is still cleared, so no stale motion remains.
    if (m_animation->state() != QAbstractAnimation::Running) {
        m_motion = Motion::None;
        return;
    }
    const Motion motion = m_motion;
    m_motion = Motion::None;
    m_animation->stop();
    // Interrupting a deceleration still reports its end to the delegate. Interrupted scrolling or
    // settling has no end call.
    if (motion == Motion::Decelerating) {
        m_decelerating = false;
        if (auto* d = m_scrollDelegate.get())
            d->didEndDecelerating(*this);
    }
}

void ScrollView::cancelTracking()
{
    endPassedDrag();
    m_tracking = false;
    m_samples.clear();
}

void ScrollView::setNeedsLayout()
{
    // Requests are coalesced: only one LayoutRequest is posted until it has been handled.
    if (m_layoutPosted)
        return;
    m_layoutPosted = true;
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

bool ScrollView::event(QEvent* event)
{
    // A LayoutRequest that setNeedsLayout did not post goes on to QWidget.
    if (event->type() == QEvent::LayoutRequest && m_layoutPosted) {
        m_layoutPosted = false;
        layoutIfNeeded();
        return true;
    }
    return QWidget::event(event);
}

void ScrollView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_indicators->setGeometry(rect());
    m_contentView->resize(std::max(width(), int(std::ceil(m_contentSize.width()))),
                          std::max(height(), int(std::ceil(m_contentSize.height()))));
    layoutRefreshControl();
    boundsChanged();
    updateIndicators();
}

void ScrollView::paintEvent(QPaintEvent*)
{
    // The default invalid colour paints nothing, so whatever lies behind shows through.
    if (!m_backgroundColor.isValid())
        return;
    QPainter p(this);
    p.fillRect(rect(), m_backgroundColor);
}

void ScrollView::updateIndicators()
{
    auto* bars = static_cast<ScrollIndicators*>(m_indicators);
    // Bars show only while dragging, decelerating or scrolling programmatically; settling shows
    // none.
    const bool moving = m_dragging || m_decelerating || m_motion == Motion::Scrolling;
    if (!moving) {
        bars->hide();
        return;
    }
    const double w = width(), h = height();
    QRectF vertical, horizontal;
    const QMarginsF inset = baseInset();
    const double contentH = m_contentSize.height() + inset.top() + inset.bottom();
    if (m_showsVertical && contentH > h && h > 0) {
        // A 600-tall view over 1800 of content gives a 200-point bar, at least 20. At offset 600
        // with no insets the bar is 600/1200 = 0.5 of the way down, at y 200. It is 3 wide and 5
        // from the edge.
        const double length = std::max(20.0, h * h / contentH);
        const double t = (m_contentOffset.y() + inset.top()) / std::max(1.0, contentH - h);
        vertical = QRectF(w - 5, std::clamp(t, 0.0, 1.0) * (h - length), 3, length);
    }
    const double contentW = m_contentSize.width() + inset.left() + inset.right();
    if (m_showsHorizontal && contentW > w && w > 0) {
        const double length = std::max(20.0, w * w / contentW);
        const double t = (m_contentOffset.x() + inset.left()) / std::max(1.0, contentW - w);
        horizontal = QRectF(std::clamp(t, 0.0, 1.0) * (w - length), h - 5, length, 3);
    }
    bars->setBars(vertical, horizontal);
    bars->setVisible(!vertical.isEmpty() || !horizontal.isEmpty());
    bars->raise();
}

bool ScrollView::canScrollAlong(Axis axis)
{
    if (!m_scrollEnabled)
        return false;
    if (axis == Axis::Horizontal)
        return maximumContentOffset().x() > minimumContentOffset().x();
    // A view that can bounce takes vertical drags even with nothing to scroll, so lists with a
    // refresh control can be pulled.
    return maximumContentOffset().y() > minimumContentOffset().y() || canBounceVertically();
}

ScrollView* ScrollView::enclosingScrollView(Axis axis) const
{
    // The search stops at the window, so drags never pass beyond it.
    for (QWidget* w = parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (auto* outer = qobject_cast<ScrollView*>(w); outer && outer->canScrollAlong(axis))
            return outer;
    return nullptr;
}

void ScrollView::mousePressEvent(QMouseEvent* event)
{
    // Other buttons are ignored, so they propagate to the parent.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    trackPress(event->position());
}

void ScrollView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_tracking)
        return;
    event->accept();
    trackMove(event->position());
}

void ScrollView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_tracking) {
        // A release whose press was not tracked is ignored.
        event->ignore();
        return;
    }
    event->accept();
    trackRelease(event->position());
}

void ScrollView::trackPress(const QPointF& pos)
{
    // A press whose release never came must not leave an enclosing view dragging.
    endPassedDrag();
    // A touch stops a moving list where it is.
    stopAnimation();
    m_tracking = true;
    m_dragging = false;
    m_moveDecided = false;
    m_pressPos = pos;
    m_samples.clear();
    m_samples.push_back({m_clock.elapsed() / 1000.0, pos});
}

void ScrollView::trackMove(const QPointF& pos)
{
    // Once passed on, each move is mapped into the outer view's coordinates and forwarded there.
    if (m_passedOn) {
        if (m_passedTo) {
            m_passedLastPos = mapTo(m_passedTo, pos);
            m_passedTo->trackMove(m_passedLastPos);
        }
        return;
    }
    if (!m_dragging) {
        // Nothing happens until the press has moved 6 points (Manhattan length). After a move has
        // been decided without starting a drag, the rest of the gesture is ignored.
        if (m_moveDecided || (pos - m_pressPos).manhattanLength() < kDragThreshold)
            return;
        m_moveDecided = true;
        const QPointF moved = pos - m_pressPos;
        // The larger component picks the axis: a move of (5,-4) is horizontal, and ties go
        // vertical.
        const Axis axis = std::abs(moved.x()) > std::abs(moved.y()) ? Axis::Horizontal : Axis::Vertical;
        if (!canScrollAlong(axis)) {
            if (ScrollView* outer = enclosingScrollView(axis)) {
                passDragOn(outer, pos);
                return;
            }
        }
        // With scrolling disabled and no outer view to take the drag, the gesture ends here.
        if (!m_scrollEnabled)
            return;
        QPointer<ScrollView> self(this);
        beginDrag(pos);
        // willBeginDragging may delete the view or end the drag.
        if (!self || !m_dragging)
            return;
    }
    m_samples.push_back({m_clock.elapsed() / 1000.0, pos});
    // Only the last six samples are kept.
    while (m_samples.size() > 6)
        m_samples.pop_front();
    // The new offset is the start offset minus the finger's travel: moving the finger up 50 points
    // adds 50 to the offset.
    applyContentOffset(rubberBanded(m_dragStartOffset - (pos - m_dragStartPos)));
}

void ScrollView::trackRelease(const QPointF& pos)
{
    // Tracking is cleared first, so an inner view's endPassedDrag will not deliver a second
    // release here.
    m_tracking = false;
    if (m_passedOn) {
        if (m_passedTo)
            m_passedLastPos = mapTo(m_passedTo, pos);
        endPassedDrag();
        return;
    }
    if (m_dragging) {
        m_samples.push_back({m_clock.elapsed() / 1000.0, pos});
        endDrag();
    }
}

void ScrollView::beginDrag(const QPointF& pos)
{
    m_dragging = true;
    m_dragStartPos = pos;
    m_dragStartOffset = m_contentOffset;
    if (auto* d = m_scrollDelegate.get())
        d->willBeginDragging(*this);
}

void ScrollView::passDragOn(ScrollView* outer, const QPointF& pos)
{
    m_passedOn = true;
    m_passedTo = outer;
    m_samples.clear();
    m_passedLastPos = mapTo(outer, pos);
    // The outer view begins its own press and drag at the translated point, so its drag is
    // measured from where the handover happened.
    outer->takeOverDrag(m_passedLastPos);
}

void ScrollView::takeOverDrag(const QPointF& pos)
{
    // Already moving with this finger (a container that follows the inner view's presses).
    if (m_dragging)
        return;
    // trackPress resets the outer view's gesture state. With its scrolling disabled it keeps
    // tracking but never drags.
    trackPress(pos);
    if (!m_scrollEnabled)
        return;
    m_moveDecided = true;
    beginDrag(pos);
}

void ScrollView::endPassedDrag()
{
    if (!m_passedOn)
        return;
    m_passedOn = false;
    const QPointer<ScrollView> outer = m_passedTo;
    m_passedTo = nullptr;
    // Only an outer view still tracking this gesture gets the release, at the last forwarded
    // point.
    if (outer && outer->m_tracking)
        outer->trackRelease(m_passedLastPos);
}

void ScrollView::endDrag()
{
    // Finger speed over the last samples, turned into content speed (points per second).
    // Only the last tenth of a second counts: a finger that rested before lifting flings nothing.
    QPointF velocity;
    const double releaseTime = m_samples.empty() ? 0 : m_samples.back().time;
    // Samples at 0.00, 0.08, 0.12 and 0.15 s with release at 0.15 drop only 0.00. If the finger
    // rose 35 points between 0.08 and 0.15, the content speed is +500 points per second.
    while (m_samples.size() > 1 && releaseTime - m_samples.front().time > 0.1)
        m_samples.pop_front();
    if (m_samples.size() >= 2) {
        const Sample& a = m_samples.front();
        const Sample& b = m_samples.back();
        const double dt = b.time - a.time;
        if (dt > 0.001)
            velocity = -(b.pos - a.pos) / dt;
    }
    m_samples.clear();
    m_dragging = false;

    QPointer<ScrollView> self(this);
    // pullReleased may begin a refresh, whose action may delete the view.
    pullReleased();
    if (!self)
        return;

    // Clamping makes a rubber-banded offset snap back to the edge.
    QPointF target = clamped(m_contentOffset);
    if (m_pagingEnabled) {
        const bool horizontal = maximumContentOffset().x() > minimumContentOffset().x();
        const double extent = horizontal ? pageSize().x() : pageSize().y();
        const double start = horizontal ? m_dragStartOffset.x() : m_dragStartOffset.y();
        const double now = horizontal ? m_contentOffset.x() : m_contentOffset.y();
        const double speed = horizontal ? velocity.x() : velocity.y();
        // The page is counted from where the drag started, and a fast release in the direction it
        // moved goes one page further. With extent 600, a start of 600 (page 1), a move to 700 and
        // speed 400 gives page 2 at 1200. Otherwise the page more than half shown wins.
        double page = std::round(start / extent);
        if (speed > kPageFlingSpeed && now > start)
            page += 1;
        else if (speed < -kPageFlingSpeed && now < start)
            page -= 1;
        else
            page = currentPage();
        const double pageOffset = page * extent;
        target = clamped(horizontal ? QPointF(pageOffset, target.y()) : QPointF(target.x(), pageOffset));
    } else if (target == m_contentOffset && std::hypot(velocity.x(), velocity.y()) > kMinFlingSpeed) {
        target = clamped(m_contentOffset + velocity * kFlingSeconds);
    }

    // Deceleration also covers the snap back from overscroll, not only flings.
    const bool willDecelerate = target != m_contentOffset;
    if (auto* d = m_scrollDelegate.get())
        d->didEndDragging(*this, willDecelerate);
    if (!self)
        return;
    if (!willDecelerate) {
        updateIndicators();
        return;
    }
    m_decelerating = true;
    if (auto* d = m_scrollDelegate.get())
        d->willBeginDecelerating(*this);
    // The delegate may delete the view or clear the deceleration before it starts.
    if (!self || !m_decelerating)
        return;
    animateTo(target, m_pagingEnabled ? 0.3 : 0.45, Motion::Decelerating);
}

void ScrollView::wheelEvent(QWheelEvent* event)
{
    if (!m_scrollEnabled) {
        event->ignore();
        return;
    }
    event->accept();
    // One notch of angle delta (120) scrolls 40 points; pixel deltas are used as they are.
    QPointF delta = event->pixelDelta().isNull() ? QPointF(event->angleDelta()) / 120.0 * kWheelStep
                                                 : QPointF(event->pixelDelta());
    // Shift swaps the axes so that a vertical wheel scrolls sideways.
    if (event->modifiers() & Qt::ShiftModifier)
        delta = QPointF(delta.y(), delta.x());
    const double now = m_clock.elapsed() / 1000.0;
    const bool atTop = m_contentOffset.y() <= minimumContentOffset().y() + 0.5;
    if (m_refreshControl && !m_refreshControl->isRefreshing() && atTop && delta.y() > 0) {
        // Wheeling on at the top stands in for a pull on a desktop.
        if (m_lastWheelTime < 0 || now - m_lastWheelTime > kWheelPullWindow)
            m_wheelPull = 0;
        m_lastWheelTime = now;
        m_wheelPull += delta.y();
        if (m_wheelPull >= RefreshControl::triggerDistance) {
            m_wheelPull = 0;
            m_refreshControl->beginRefreshing();
        }
        // At the top with an idle refresh control, wheeling up only accumulates the pull; it never
        // scrolls.
        return;
    }
    m_wheelPull = 0;
    if (m_pagingEnabled) {
        const bool horizontal = maximumContentOffset().x() > minimumContentOffset().x();
        const double step = horizontal ? (delta.x() != 0 ? delta.x() : delta.y()) : delta.y();
        if (step == 0)
            return;
        // Each wheel event turns one page; a negative step goes to the next page. setContentOffset
        // clamps the target.
        const int page = currentPage() + (step < 0 ? 1 : -1);
        const QPointF target = horizontal ? QPointF(page * pageSize().x(), m_contentOffset.y())
                                          : QPointF(m_contentOffset.x(), page * pageSize().y());
        setContentOffset(target, true);
        return;
    }
    // Any running animation stops so the wheel takes over. Subtracting the delta means one notch
    // up moves the offset 40 toward the top.
    stopAnimation();
    applyContentOffset(clamped(m_contentOffset - delta));
}

} // namespace ui
