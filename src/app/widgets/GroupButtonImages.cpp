/*
 * Supplies the group buttons' marks: the app's 20-point icon when it has one, else the bundled
 * image of that name, else a mark drawn here.
 */
#include "app/widgets/GroupButtonImages.h"

#include "app/core/AppImages.h"
#include "app/core/Colors.h"
#include "platform/ui/ImageView.h"

#include <QPainter>

namespace app {

namespace {

QPixmap drawn(const QString& name)
{
    // The name chooses the mark: "checkedfilled.png" gives a checked square box, "unchecked.png"
    // an empty circle.
    const bool radio = !name.contains(QStringLiteral("filled"));
    const bool checked = !name.startsWith(QStringLiteral("un"));
    const QColor blue = colors::link;
    QPixmap pixmap(40, 40);
    // 40 pixels at ratio 2 make a 20-point image, so the box and tick coordinates below are in
    // points.
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(3, 3, 14, 14);
    p.setPen(QPen(checked ? blue : colors::disabledText, 1.5));
    if (radio) {
        p.drawEllipse(box);
        if (checked) {
            p.setPen(Qt::NoPen);
            p.setBrush(blue);
            p.drawEllipse(box.adjusted(3.5, 3.5, -3.5, -3.5));
        }
    } else {
        p.setBrush(checked ? blue : QColor(Qt::transparent));
        p.drawRoundedRect(box, 2.5, 2.5);
        if (checked) {
            // The white tick on the filled blue square.
            p.setPen(QPen(colors::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(6.5, 10), QPointF(9, 12.5), QPointF(13.5, 7)}));
        }
    }
    return pixmap;
}

} // namespace

QPixmap groupButtonImage(const QString& name)
{
    if (hasAppImage(name))
        return appImage(name, 20);
    const QImage bundled = ui::ImageView::namedImage(name);
    if (!bundled.isNull())
        return QPixmap::fromImage(bundled);
    return drawn(name);
}

} // namespace app
