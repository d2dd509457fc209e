#include "app/sample/SealRows.h"

#include "app/core/AppImages.h"
#include "app/core/Colors.h"

#include <QPainter>

#include <functional>

namespace app {

namespace {

QPixmap iconOrDrawn(const QString& name, const std::function<void(QPainter&)>& draw)
{
    // An icon the theme names but draws empty counts as missing.
    if (hasAppImage(name)) {
        const QPixmap themed = appImage(name, 26, colors::link);
        const QImage pixels = themed.toImage();
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                if (qAlpha(pixels.pixel(x, y)) > 0)
                    return themed;
    }
    QPixmap image(26, 26);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors::link, 2));
    draw(painter);
    return image;
}

} // namespace

QPixmap sampleScanButtonImage()
{
    return iconOrDrawn(QStringLiteral("saomablue.png"), [](QPainter& p) {
        // Four corners of a scan frame and the line across it.
        for (const QPointF corner : {QPointF(3, 3), QPointF(23, 3), QPointF(3, 23), QPointF(23, 23)}) {
            const double dx = corner.x() < 13 ? 6 : -6;
            const double dy = corner.y() < 13 ? 6 : -6;
            p.drawLine(corner, corner + QPointF(dx, 0));
            p.drawLine(corner, corner + QPointF(0, dy));
        }
        p.drawLine(QPointF(6, 13), QPointF(20, 13));
    });
}

QPixmap sampleCameraButtonImage()
{
    return iconOrDrawn(QStringLiteral("xiangji2.png"), [](QPainter& p) {
        p.drawRoundedRect(QRectF(2, 7, 22, 15), 3, 3);
        p.drawRect(QRectF(9, 4, 8, 3));
        p.drawEllipse(QPointF(13, 14.5), 4, 4);
    });
}

} // namespace app
