/*
 * Keeps a clamped progress value and two colours, and repaints whenever one of them changes.
 * Painting fills the whole widget with the track colour, then the left part with the tint. The
 * fixed vertical size policy keeps the bar at its hinted height.
 */
#include "platform/ui/ProgressView.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ui {

ProgressView::ProgressView(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ProgressView::setProgress(float progress)
{
    // NaN becomes 0 and other values are clamped: 1.4 gives 1 and -0.2 gives 0. An unchanged value
    // skips the repaint.
    const float clamped = std::isnan(progress) ? 0.f : std::clamp(progress, 0.f, 1.f);
    if (clamped == m_progress)
        return;
    m_progress = clamped;
    update();
}

void ProgressView::setTrackTintColor(const QColor& color)
{
    m_track = color;
    update();
}

void ProgressView::setProgressTintColor(const QColor& color)
{
    m_tint = color;
    update();
}

void ProgressView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_track);
    // At width 150 and progress 0.4, the tint covers the leftmost 60 points.
    painter.fillRect(QRectF(0, 0, width() * static_cast<qreal>(m_progress), height()), m_tint);
}

} // namespace ui
