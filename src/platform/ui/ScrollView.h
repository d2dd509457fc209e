#pragma once

#include "platform/ui/RefreshControl.h"
#include "platform/ui/ScrollViewDelegate.h"

#include <QElapsedTimer>
#include <QMarginsF>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

class QVariantAnimation;

namespace ui {

// A phone-style scroll view: a content view moved under a fixed frame. The offset is the
// content point shown at the top-left corner; insets add room around the content. A mouse
// drag pans (rubber-banding past the edges when `bounces`), a release decelerates or snaps to
// a page, and the wheel scrolls.
//
// Nested scroll views: a drag is decided on its first movement beyond a small slop. One that
// goes mainly along an axis this view cannot scroll is passed on to the nearest enclosing
// scroll view that can (a horizontal swipe on a vertical list inside a pager turns the page);
// this view then stays still for the rest of that drag.
class ScrollView : public QWidget {
    Q_OBJECT
public:
    explicit ScrollView(QWidget* parent = nullptr);
    ~ScrollView() override;

    // Children added here scroll with the content, in content coordinates.
    QWidget* contentView() const { return m_contentView; }

    QSizeF contentSize();
    void setContentSize(const QSizeF& size);
    QPointF contentOffset() const { return m_contentOffset; }
    // Clamped to the scrollable range; an animated change ends with didEndScrollingAnimation.
    void setContentOffset(const QPointF& offset, bool animated = false);
    QMarginsF contentInset() const { return m_contentInset; }
    void setContentInset(const QMarginsF& inset);
    // The same, the new inset taking effect at once for layout and scrolling; an offset the new
    // inset leaves out of range moves back over `seconds`.
    void setContentInset(const QMarginsF& inset, double seconds);
    // The inset the range is computed with: contentInset, plus the part of the view the bars
    // cover when the adjustment is automatic, plus the room of a refresh in progress.
    QMarginsF adjustedContentInset() const;

    // As on the phone: a scroll view that is a screen's main view, or fills it, gets the heights
    // of the bars over it (navigation bar, status bar, tab bar) added to its inset, so its first
    // and last rows can scroll clear of them. The screen sets the covered part (safeAreaInset);
    // Never ignores it.
    enum class ContentInsetAdjustment { Automatic, Never };
    ContentInsetAdjustment contentInsetAdjustmentBehavior() const { return m_adjustment; }
    void setContentInsetAdjustmentBehavior(ContentInsetAdjustment behavior);
    QMarginsF safeAreaInset() const { return m_safeAreaInset; }
    // Content resting at the top stays at the (new) top.
    void setSafeAreaInset(const QMarginsF& inset);
    QPointF minimumContentOffset();
    QPointF maximumContentOffset();

    bool isPagingEnabled() const { return m_pagingEnabled; }
    void setPagingEnabled(bool enabled) { m_pagingEnabled = enabled; }
    // The page more than half of which is visible (horizontal pages when the content is wider
    // than the frame, else vertical ones).
    int currentPage();
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    bool showsVerticalScrollIndicator() const { return m_showsVertical; }
    void setShowsVerticalScrollIndicator(bool shows) { m_showsVertical = shows; }
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontal; }
    void setShowsHorizontalScrollIndicator(bool shows) { m_showsHorizontal = shows; }
    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const { return m_backgroundColor; }

    bool isTracking() const { return m_tracking; }
    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_decelerating; }
    // The current press was passed on to an enclosing scroll view: it is no tap or drag here.
    bool hasPassedDragOn() const { return m_passedOn; }

    ScrollViewDelegate* scrollDelegate() const { return m_scrollDelegate.get(); }
    void setScrollDelegate(ScrollViewDelegate* delegate) { m_scrollDelegate = delegate; }

    // Called after every change of the offset, after the delegate's didScroll, so that a
    // container can follow a scroll view without taking its delegate. An observer added or
    // removed while observers run takes effect from the next change. Returns the id to remove
    // it by (0 for an empty function, which is not added).
    using OffsetObserver = std::function<void(ScrollView&)>;
    int addOffsetObserver(OffsetObserver observer);
    void removeOffsetObserver(int id);

    RefreshControl* refreshControl() const { return m_refreshControl; }
    // Takes ownership; a previous control is deleted.
    void setRefreshControl(RefreshControl* control);

    // Brings pending content changes up to date (subclasses lay out their cells here).
    virtual void layoutIfNeeded() {}

protected:
    // Runs after every change of the offset, before the delegate hears didScroll.
    virtual void contentOffsetChanged() {}
    // Runs after a resize or an inset change.
    virtual void boundsChanged() {}
    // Schedules layoutIfNeeded() on a later turn of the event loop.
    void setNeedsLayout();
    // Ends the current press without a drag (a subclass took the gesture for itself).
    void cancelTracking();
    // Moves the content without clamping (drags and animations).
    void applyContentOffset(const QPointF& offset);

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    friend class RefreshControl;
    enum class Motion { None, Scrolling, Decelerating, Settling };
    enum class Axis { Horizontal, Vertical };
    struct Sample { double time; QPointF pos; };

    QPointF clamped(QPointF offset);
    QPointF rubberBanded(const QPointF& offset);
    bool canBounceVertically();
    bool canScrollAlong(Axis axis);
    ScrollView* enclosingScrollView(Axis axis) const;
    void trackPress(const QPointF& pos);
    void trackMove(const QPointF& pos);
    void trackRelease(const QPointF& pos);
    void beginDrag(const QPointF& pos);
    void takeOverDrag(const QPointF& pos);
    void passDragOn(ScrollView* outer, const QPointF& pos);
    void endPassedDrag();
    void notifyOffsetObservers();
    void endDrag();
    void animateTo(const QPointF& target, double seconds, Motion motion);
    void stopAnimation();
    void updateIndicators();
    void layoutRefreshControl();
    void refreshRoomChanged(double previousRoom);
    void pullReleased();
    QPointF pageSize() const;
    // contentInset plus the automatic adjustment, without the refresh room.
    QMarginsF baseInset() const;
    void adjustmentChanged(const QMarginsF& previousBase);

    QWidget* m_contentView = nullptr;
    QWidget* m_indicators = nullptr;
    QPointer<RefreshControl> m_refreshControl;
    WeakProtocolRef<ScrollViewDelegate> m_scrollDelegate;
    QSizeF m_contentSize;
    QPointF m_contentOffset;
    QMarginsF m_contentInset;
    QMarginsF m_safeAreaInset;
    ContentInsetAdjustment m_adjustment = ContentInsetAdjustment::Automatic;
    QColor m_backgroundColor;
    bool m_pagingEnabled = false;
    bool m_bounces = true;
    bool m_scrollEnabled = true;
    bool m_showsVertical = true;
    bool m_showsHorizontal = true;
    bool m_tracking = false;
    bool m_dragging = false;
    bool m_decelerating = false;
    bool m_layoutPosted = false;
    bool m_moveDecided = false; // the current press has passed the slop
    bool m_passedOn = false;
    QPointer<ScrollView> m_passedTo;
    QPointF m_passedLastPos; // in m_passedTo's coordinates
    std::vector<std::pair<int, OffsetObserver>> m_offsetObservers;
    int m_nextObserverId = 1;
    QPointF m_pressPos;
    QPointF m_dragStartPos;
    QPointF m_dragStartOffset;
    std::deque<Sample> m_samples;
    QElapsedTimer m_clock;
    double m_wheelPull = 0;
    double m_lastWheelTime = -1;
    QVariantAnimation* m_animation = nullptr;
    QPointF m_animationFrom;
    QPointF m_animationTo;
    Motion m_motion = Motion::None;
};

} // namespace ui
