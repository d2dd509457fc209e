/*
 * Draws an on/off switch scaled to fit the widget at the 51x31 aspect of sizeHint. It flips on a
 * left-button press and release that both land on the widget. Only that tap calls valueChanged;
 * setOn from code only repaints.
 */
#include "platform/ui/Switch.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace ui {

Switch::Switch(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resize(sizeHint());
}

void Switch::setOn(bool on)
{
    if (m_on == on)
        return;
    m_on = on;
    update();
}

void Switch::setOnTintColor(const QColor& color)
{
    m_onTint = color;
    update();
}

void Switch::setTintColor(const QColor& color)
{
    m_tint = color;
    update();
}

void Switch::setThumbTintColor(const QColor& color)
{
    m_thumb = color;
    update();
}

void Switch::mousePressEvent(QMouseEvent* event)
{
    // Only a left press arms the tap. The release also checks that it is still inside the widget,
    // so dragging off cancels the tap.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void Switch::mouseReleaseEvent(QMouseEvent* event)
{
    const bool tapped = m_pressed && event->button() == Qt::LeftButton
                        && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (!tapped)
        return;
    // The state flips and repaints before valueChanged runs, so the callback reads the new isOn().
    m_on = !m_on;
    update();
    if (valueChanged)
        valueChanged(this);
}

void Switch::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

void Switch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.5);
    // Example: a 102x40 widget scales 51x31 to about 65.8x40, which is centred with about 18
    // pixels on each side.
    const QSizeF size = QSizeF(sizeHint()).scaled(QSizeF(this->size()), Qt::KeepAspectRatio);
    const QRectF track((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(),
                       size.height());
    const qreal radius = track.height() / 2;
    painter.setPen(m_on ? Qt::NoPen : QPen(m_tint, 1.5));
    painter.setBrush(m_on ? m_onTint : QColor(Qt::transparent));
    // The track is inset by half the 1.5-pixel pen, so the outline stays inside the track.
    painter.drawRoundedRect(track.adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);

    const qreal thumb = track.height() - 4;
    // The thumb sits 2 pixels inside the track: at the right end when on, at the left end when
    // off.
    const qreal x = m_on ? track.right() - 2 - thumb : track.left() + 2;
    painter.setPen(QPen(QColor(0, 0, 0, 30), 0.5));
    painter.setBrush(m_thumb);
    painter.drawEllipse(QRectF(x, track.top() + 2, thumb, thumb));
}

} // namespace ui
