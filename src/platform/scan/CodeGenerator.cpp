/*
 * Makes code pictures through the code module, giving a null image for an empty text, an empty
 * size or a missing module. A QR code that will carry a logo is asked for with high error
 * correction, so that it can still be read with its centre covered, and the logo is then painted
 * over it.
 */
#include "platform/scan/CodeGenerator.h"

#include "platform/scan/CodesModule.h"

#include <QPainter>

namespace scan {

namespace {

constexpr int kLogoSide = 30;

QImage generate(CodeKind kind, const QString& text, QSize size, bool highCorrection)
{
    if (text.isEmpty() || size.isEmpty())
        return {};
    CodesApi* codes = CodesModule::api();
    return codes ? codes->generate(kind, text, size, highCorrection) : QImage();
}

} // namespace

QImage CodeGenerator::qr(const QString& text, QSize size, const QImage& logo)
{
    QImage image = generate(CodeKind::QRCode, text, size, !logo.isNull());
    if (image.isNull() || logo.isNull())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A square of kLogoSide centred on the picture: a 200 x 200 code gives (85, 85, 30, 30), and
    // an odd 201 rounds down to the same corner.
    const QRect target((image.width() - kLogoSide) / 2, (image.height() - kLogoSide) / 2, kLogoSide,
                       kLogoSide);
    painter.drawImage(target, logo);
    return image;
}

QImage CodeGenerator::code128(const QString& text, QSize size)
{
    return generate(CodeKind::Code128, text, size, false);
}

} // namespace scan
