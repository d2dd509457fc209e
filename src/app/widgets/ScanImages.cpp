/*
 * Draws the scan screens' images with QPainter. Flash and album icons go on transparent 65×87
 * pixmaps, and each comes in two colours from one drawing routine. The logo is an opaque 60×60
 * image.
 */
#include "app/widgets/ScanImages.h"

#include "app/core/Colors.h"
#include "platform/ui/Font.h"

#include <QPainter>
#include <QPainterPath>

namespace app {

namespace {

// Matches the 65×87 size the bar gives its buttons.
constexpr QSize kButtonSize(65, 87);

QPixmap blank()
{
    QPixmap pixmap(kButtonSize);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap flash(const QColor& color)
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The ring is always white; only the bolt takes the state's colour, so on and off differ in
    // the bolt alone.
    p.setPen(QPen(colors::white, 2));
    // A 45-wide circle from x 10 to 55, centred on the 65-wide pixmap (10 + 22.5 = 32.5).
    p.drawEllipse(QRectF(10, 20, 45, 45));
    QPainterPath bolt;
    bolt.moveTo(36, 28);
    bolt.lineTo(24, 45);
    bolt.lineTo(32, 45);
    bolt.lineTo(28, 58);
    bolt.lineTo(41, 40);
    bolt.lineTo(33, 40);
    bolt.closeSubpath();
    p.fillPath(bolt, color);
    return pixmap;
}

QPixmap albumWith(const QColor& color)
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The pressed image differs from the normal one only in outline colour.
    p.setPen(QPen(color, 2));
    p.drawRoundedRect(QRectF(12, 27, 41, 33), 4, 4);
    p.drawPolyline(QPolygonF({QPointF(15, 56), QPointF(27, 42), QPointF(35, 50), QPointF(41, 45), QPointF(50, 56)}));
    p.drawEllipse(QPointF(42, 35), 3, 3);
    return pixmap;
}

} // namespace

QPixmap ScanImages::flashOff() { return flash(colors::white); }
QPixmap ScanImages::flashOn() { return flash(colors::flashOn); }
QPixmap ScanImages::album() { return albumWith(colors::white); }
QPixmap ScanImages::albumPressed() { return albumWith(colors::disabledText); }

QImage ScanImages::logo()
{
    QImage image(60, 60, QImage::Format_ARGB32);
    // Filled white, so the emblem has no transparent pixels over the code.
    image.fill(colors::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colors::theme);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(6, 6, 48, 48), 10, 10);
    p.setPen(colors::white);
    QFont font = p.font();
    font.setWeight(QFont::Bold);
    ui::setFontPoints(font, 22);
    p.setFont(font);
    // Centred in the same 48-square as the rounded background, inset 6 on each side.
    p.drawText(QRectF(6, 6, 48, 48), Qt::AlignCenter, QStringLiteral("OA"));
    return image;
}

} // namespace app
