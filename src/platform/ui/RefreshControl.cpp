/*
 * Draws a ring of twelve spokes and runs the refresh action. The owning ScrollView positions the
 * header and feeds it the pull distance through setPullDistance. beginRefreshing and endRefreshing
 * flip m_refreshing and start or stop a looping one-second spin. They then call refreshRoomChanged
 * with the header room that existed before, so the scroll view can open or close that room above
 * the content.
 */
#include "platform/ui/RefreshControl.h"

#include "platform/ui/ScrollView.h"

#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace ui {

namespace {
constexpr int kSpokes = 12;
}

RefreshControl::RefreshControl(std::function<void()> action, QWidget* parent)
    : QWidget(parent), m_action(std::move(action))
{
    // The header is transparent to the mouse, so presses over it reach the scroll view underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_spin = new QVariantAnimation(this);
    // The animation counts from 0 to 12 every second and loops forever (loop count -1). Each value
    // names the spoke that carries the highlight.
    m_spin->setStartValue(0);
    m_spin->setEndValue(kSpokes);
    m_spin->setDuration(1000);
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_spinStep = v.toInt();
        update();
    });
}

RefreshControl::~RefreshControl() = default;

ScrollView* RefreshControl::scrollView() const
{
    return qobject_cast<ScrollView*>(parentWidget());
}

void RefreshControl::beginRefreshing()
{
    if (m_refreshing)
        return;
    m_refreshing = true;
    m_spin->start();
    if (auto* owner = scrollView())
        owner->refreshRoomChanged(0);
    update();
    // Copied first: the action may replace this control or tear down its screen.
    const auto action = m_action;
    if (action)
        action();
}

void RefreshControl::endRefreshing()
{
    if (!m_refreshing)
        return;
    m_refreshing = false;
    m_spin->stop();
    if (auto* owner = scrollView())
        owner->refreshRoomChanged(triggerDistance);
    update();
}

void RefreshControl::setPullDistance(double distance)
{
    if (distance == m_pullDistance)
        return;
    m_pullDistance = distance;
    update();
}

void RefreshControl::paintEvent(QPaintEvent*)
{
    // A spinner of spokes: while pulling, the spokes appear one by one up to the trigger
    // distance; while refreshing, a highlight turns round them.
    const int shown = m_refreshing ? kSpokes
                                   : int(std::min(1.0, m_pullDistance / triggerDistance) * kSpokes);
    // The number of spokes follows the pull: a 35-point pull gives 35/60 × 12 = 7 spokes, and 60
    // points or more gives all 12. Below 5 points nothing is painted.
    if (shown == 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    for (int i = 0; i < shown; ++i) {
        // Age is how many steps behind the highlight a spoke is. The spoke at m_spinStep has age 0
        // and alpha 1. The spoke just before it has age 11 and alpha 0.25 + 0.75 × (1/12) ≈ 0.31.
        const int age = (i - m_spinStep + kSpokes) % kSpokes;
        QColor color(128, 128, 128);
        color.setAlphaF(m_refreshing ? 0.25 + 0.75 * (1.0 - age / double(kSpokes)) : 0.8);
        p.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.save();
        // Each spoke is turned 30 degrees from the previous one and runs from 6 to 11 points from
        // the centre.
        p.rotate(i * 360.0 / kSpokes);
        p.drawLine(QPointF(0, -6), QPointF(0, -11));
        p.restore();
    }
}

} // namespace ui
