// The reader's text() is UTF-8 only with this defined; without it, it is a wide string.
#define ZX_USE_UTF8 1

#include "platform/scan/CodeReader.h"

#include "platform/foundation/Log.h"

#include <ZXing/BarcodeFormat.h>
#include <ZXing/ReadBarcode.h>

#include <QPolygonF>

#include <exception>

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
    std::vector<ScanResult> found;
    if (image.isNull())
        return found;
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    // Codes that do not name their character set are taken as UTF-8, not ISO-8859-1, so that
    // Chinese text reads back.
    hints.setCharacterSet("UTF-8");

    ZXing::Results results;
    try {
        results = ZXing::ReadBarcodes(view, hints);
    } catch (const std::exception& e) {
        platform::log::warning(QStringLiteral("code reading failed: ") + QString::fromUtf8(e.what()));
        return found;
    }
    for (const ZXing::Result& result : results) {
        if (!result.isValid())
            continue;
        ScanResult code;
        code.text = QString::fromStdString(result.text());
        code.format = QString::fromLatin1(ZXing::ToString(result.format()));
        const auto& position = result.position();
        for (const auto& point : {position.topLeft(), position.topRight(), position.bottomRight(),
                                  position.bottomLeft()})
            code.corners.append(QPointF(point.x, point.y));
        if (codeImage == CodeImage::Keep)
            code.codeImage = cutOut(image, code.corners);
        found.push_back(std::move(code));
    }
    return found;
}

} // namespace scan
