/*
 * A title button whose geometry and font both follow one scale factor applied about its centre;
 * every setter reapplies both.
 */
#include "app/widgets/paging/PagingTitleButton.h"

#include "platform/ui/Font.h"

#include <cmath>

namespace app {

PagingTitleButton::PagingTitleButton(QWidget* parent)
    : ui::Button(parent, ui::Button::Type::Custom)
{
}

void PagingTitleButton::setBaseFrame(const QRectF& frame)
{
    m_baseFrame = frame;
    apply();
}

QRectF PagingTitleButton::frame() const
{
    const QPointF center = m_baseFrame.center();
    const QSizeF size = m_baseFrame.size() * m_scale;
    // E.g. base (10, 0, 100, 40) at scale 1.2: size 120 by 48 around centre (60, 20), giving (0,
    // -4, 120, 48).
    return QRectF(center.x() - size.width() / 2, center.y() - size.height() / 2, size.width(), size.height());
}

void PagingTitleButton::setScale(double scale)
{
    // Non-finite or non-positive scales are ignored and the last scale stays.
    if (!std::isfinite(scale) || scale <= 0)
        return;
    m_scale = scale;
    apply();
}

void PagingTitleButton::setBaseFont(const QFont& font)
{
    m_baseFont = font;
    apply();
}

void PagingTitleButton::apply()
{
    // toAlignedRect rounds the scaled frame outward to whole pixels.
    setGeometry(frame().toAlignedRect());
    QFont font = m_baseFont;
    ui::setFontPoints(font, ui::fontPoints(m_baseFont) * m_scale);
    setTitleFont(font);
}

} // namespace app
