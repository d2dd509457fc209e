#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace scan {

// Black-on-white code pictures of the given size. A text the code cannot hold, an empty text
// or an empty size gives a null image, as does a missing code module (CodesModule).
class CodeGenerator {
public:
    // A QR code of UTF-8 text; a logo, when given, is drawn 30 x 30 over the centre.
    static QImage qr(const QString& text, QSize size, const QImage& logo = {});
    // A Code 128 bar code; it holds ASCII only.
    static QImage code128(const QString& text, QSize size);
};

} // namespace scan
