/*
 * Paints the two contact-row marks in code from their image names and gives an empty QImage for
 * any other name. The painter works in logical points because the device pixel ratio is set before
 * painting.
 */
#include "app/contacts/ContactMarks.h"

#include "app/core/Colors.h"

#include <QPainter>
#include <QPainterPath>

namespace app {

QImage contactMarkImage(const QString& imageName, int size)
{
    const bool ticked = imageName == QStringLiteral("danxuan-xuanzhong-2.png");
    if (!ticked && imageName != QStringLiteral("danxuan-weixuan-4.png"))
        return {};
    // Drawn at twice the size for the phone's 2x screen.
    const int scale = 2;
    QImage image(size * scale, size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The disc is inset 1 point on each side, so at the default size of 22 it spans 1 to 21 and
    // its antialiased edge is not clipped.
    const QRectF disc(1, 1, size - 2, size - 2);
    if (ticked) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors::theme);
        painter.drawEllipse(disc);
        QPainterPath tick;
        // The tick's points are fractions of size. At 22 they run (5.94, 11.44), then (9.68,
        // 14.96), then (16.28, 7.92).
        tick.moveTo(size * 0.27, size * 0.52);
        tick.lineTo(size * 0.44, size * 0.68);
        tick.lineTo(size * 0.74, size * 0.36);
        painter.setPen(QPen(colors::white, size * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    } else {
        painter.setPen(QPen(colors::lightBorder, 1.5));
        painter.setBrush(Qt::NoBrush);
        // A 1.5 pen reaches 0.75 to either side of the path, so the ring is pulled in another half
        // point to keep its stroke inside the image.
        painter.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    return image;
}

} // namespace app
