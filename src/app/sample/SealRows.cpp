/*
 * Supplies the scan-button icon, falling back to a drawn 26-pixel scan frame when the named image
 * is absent.
 */
#include "app/sample/SealRows.h"

#include "app/core/AppImages.h"
#include "app/core/Colors.h"

#include <QPainter>

namespace app {

QPixmap sampleScanButtonImage()
{
    return appImageOrDrawn(QStringLiteral("saomablue.png"), 26, colors::link, [](QPainter& p) {
        // Four corners of a scan frame and the line across it.
        for (const QPointF corner : {QPointF(3, 3), QPointF(23, 3), QPointF(3, 23), QPointF(23, 23)}) {
            // Corners left of or above the centre at 13 get strokes pointing inward: (3,3) draws
            // to (9,3) and to (3,9), while (23,23) draws to (17,23) and to (23,17).
            const double dx = corner.x() < 13 ? 6 : -6;
            const double dy = corner.y() < 13 ? 6 : -6;
            p.drawLine(corner, corner + QPointF(dx, 0));
            p.drawLine(corner, corner + QPointF(0, dy));
        }
        p.drawLine(QPointF(6, 13), QPointF(20, 13));
    });
}

} // namespace app
