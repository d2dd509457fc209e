#include "platform/scan/CodeGenerator.h"

#include "platform/foundation/Log.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <QPainter>

#include <exception>

namespace scan {

namespace {

constexpr int kLogoSide = 30;
// The writer's error-correction scale runs 0..8; the top level restores what a logo covers.
constexpr int kHighestCorrection = 8;

QImage render(const ZXing::MultiFormatWriter& writer, const QString& text, QSize size)
{
    if (text.isEmpty() || size.isEmpty())
        return {};
    ZXing::BitMatrix matrix;
    try {
        matrix = writer.encode(text.toStdWString(), size.width(), size.height());
    } catch (const std::exception& e) {
        platform::log::warning(QStringLiteral("code generation failed: ") + QString::fromUtf8(e.what()));
        return {};
    }
    if (matrix.width() <= 0 || matrix.height() <= 0)
        return {};
    QImage image(matrix.width(), matrix.height(), QImage::Format_RGB32);
    for (int y = 0; y < matrix.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < matrix.width(); ++x)
            line[x] = matrix.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
    // The writer never goes below the code's own module count; a smaller request is scaled.
    if (image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return image;
}

} // namespace

QImage CodeGenerator::qr(const QString& text, QSize size, const QImage& logo)
{
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    writer.setEncoding(ZXing::CharacterSet::UTF8);
    if (!logo.isNull())
        writer.setEccLevel(kHighestCorrection);
    QImage image = render(writer, text, size);
    if (image.isNull() || logo.isNull())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect target((image.width() - kLogoSide) / 2, (image.height() - kLogoSide) / 2, kLogoSide,
                       kLogoSide);
    painter.drawImage(target, logo);
    return image;
}

QImage CodeGenerator::code128(const QString& text, QSize size)
{
    return render(ZXing::MultiFormatWriter(ZXing::BarcodeFormat::Code128), text, size);
}

} // namespace scan
