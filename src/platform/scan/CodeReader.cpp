#include "platform/scan/CodeReader.h"

#include "platform/scan/CodesModule.h"

#include <QPolygonF>

#include <algorithm>

namespace scan {

namespace {

// The picture around a code, with a little of its surroundings. A linear code is found as a
// line, so it gets some height of its own.
QImage cutOut(const QImage& image, const QVector<QPointF>& corners)
{
    QRectF box = QPolygonF(corners).boundingRect();
    const qreal side = std::max(box.width(), box.height());
    if (box.height() < side / 3)
        box.adjust(0, -side / 6, 0, side / 6);
    const qreal margin = side * 0.05;
    const QRect rect = box.adjusted(-margin, -margin, margin, margin).toAlignedRect() & image.rect();
    return rect.isEmpty() ? QImage() : image.copy(rect);
}

} // namespace

std::vector<ScanResult> CodeReader::read(const QImage& image, CodeImage codeImage)
{
    if (image.isNull())
        return {};
    CodesApi* codes = CodesModule::api();
    if (!codes)
        return {};
    std::vector<ScanResult> found = codes->read(image);
    if (codeImage == CodeImage::Keep) {
        for (ScanResult& code : found)
            code.codeImage = cutOut(image, code.corners);
    }
    return found;
}

} // namespace scan
