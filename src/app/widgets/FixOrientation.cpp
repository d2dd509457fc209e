#include "app/widgets/FixOrientation.h"

#include <QColorSpace>
#include <QPoint>
#include <QTransform>

#include <cmath>
#include <algorithm>
#include <numbers>

namespace app {

namespace {

bool isSideways(ImageOrientation o)
{
    return o == ImageOrientation::left || o == ImageOrientation::right || o == ImageOrientation::leftMirrored
           || o == ImageOrientation::rightMirrored;
}

// Draws the bitmap through the matrix into a picture of `size`. The matrix is a quarter turn or
// a mirror with whole-pixel shifts, so every pixel lands on exactly one pixel: a copy, never a
// resampling (which takes ten times longer on a 12-megapixel photo).
QImage redraw(const QImage& bitmap, const QTransform& m, const QSize& size)
{
    // cos(pi / 2) is not exactly zero: every entry is meant to be a whole number.
    const int a = int(std::lround(m.m11())), b = int(std::lround(m.m12()));
    const int c = int(std::lround(m.m21())), d = int(std::lround(m.m22()));
    // Pixel centres map to pixel centres: X = a x + c y + ox, Y = b x + d y + oy.
    const int ox = int(std::lround(m.dx() + (a + c - 1) / 2.0));
    const int oy = int(std::lround(m.dy() + (b + d - 1) / 2.0));

    // Every corner pixel must land inside the picture, or the copy would write outside it.
    const int w0 = bitmap.width() - 1, h0 = bitmap.height() - 1;
    for (const QPoint corner : {QPoint(0, 0), QPoint(w0, 0), QPoint(0, h0), QPoint(w0, h0)}) {
        const int X = a * corner.x() + c * corner.y() + ox;
        const int Y = b * corner.x() + d * corner.y() + oy;
        if (X < 0 || Y < 0 || X >= size.width() || Y >= size.height() || std::abs(a) + std::abs(b) != 1
            || std::abs(c) + std::abs(d) != 1)
            return bitmap.transformed(m, Qt::FastTransformation);
    }

    // Qt's own quarter turns and mirrors are the fastest copies there are; only the transposing
    // orientations are copied here.
    if (a == 0 && d == 0 && b == -c)
        return bitmap.transformed(QTransform(a, b, c, d, 0, 0), Qt::FastTransformation);
    if (b == 0 && c == 0)
        return bitmap.mirrored(a < 0, d < 0);

    QImage source = bitmap;
    if (source.depth() != 32)
        source = source.convertToFormat(source.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QImage out(size, source.format());
    if (out.isNull())
        return bitmap;
    out.setColorSpace(source.colorSpace());
    // In tiles that keep the lines of both pictures in the cache.
    const int w = source.width();
    const int h = source.height();
    const qsizetype outStride = out.bytesPerLine() / 4;
    auto* outPixels = reinterpret_cast<quint32*>(out.bits());
    constexpr int tile = 64;
    for (int ty = 0; ty < h; ty += tile) {
        for (int tx = 0; tx < w; tx += tile) {
            const int yEnd = std::min(ty + tile, h);
            const int xEnd = std::min(tx + tile, w);
            for (int y = ty; y < yEnd; ++y) {
                const auto* line = reinterpret_cast<const quint32*>(source.constScanLine(y));
                int X = a * tx + c * y + ox;
                int Y = b * tx + d * y + oy;
                for (int x = tx; x < xEnd; ++x, X += a, Y += b)
                    outPixels[qsizetype(Y) * outStride + X] = line[x];
            }
        }
    }
    return out;
}

} // namespace

ImageOrientation orientationFromExif(int tag)
{
    switch (tag) {
    case 2: return ImageOrientation::upMirrored;
    case 3: return ImageOrientation::down;
    case 4: return ImageOrientation::downMirrored;
    case 5: return ImageOrientation::leftMirrored;
    case 6: return ImageOrientation::right;
    case 7: return ImageOrientation::rightMirrored;
    case 8: return ImageOrientation::left;
    default: return ImageOrientation::up;
    }
}

QSize OrientedImage::size() const
{
    return isSideways(orientation) ? bitmap.size().transposed() : bitmap.size();
}

QImage fixOrientation(const OrientedImage& image)
{
    using O = ImageOrientation;
    const O o = image.orientation;
    if (o == O::up || image.bitmap.isNull())
        return image.bitmap;

    const QSize shown = image.size();
    const double w = shown.width();
    const double h = shown.height();

    // The turn in a drawing space whose y axis points up, each step applied before the ones
    // already there (the order matters).
    QTransform turn;
    switch (o) {
    case O::down:
    case O::downMirrored:
        turn.translate(w, h);
        turn.rotateRadians(std::numbers::pi);
        break;
    case O::left:
    case O::leftMirrored:
        turn.translate(w, 0);
        turn.rotateRadians(std::numbers::pi / 2);
        break;
    case O::right:
    case O::rightMirrored:
        turn.translate(0, h);
        turn.rotateRadians(-std::numbers::pi / 2);
        break;
    default:
        break;
    }
    switch (o) {
    case O::upMirrored:
    case O::downMirrored:
        turn.translate(w, 0);
        turn.scale(-1, 1);
        break;
    case O::leftMirrored:
    case O::rightMirrored:
        turn.translate(h, 0);
        turn.scale(-1, 1);
        break;
    default:
        break;
    }

    // Bitmap rows run downwards: flip the bitmap into the y-up space, turn it, and flip the
    // result back into rows.
    const double drawnHeight = image.bitmap.height();
    const QTransform intoDrawing(1, 0, 0, -1, 0, drawnHeight);
    const QTransform intoRows(1, 0, 0, -1, 0, h);
    const QTransform m = intoDrawing * turn * intoRows;
    return redraw(image.bitmap, m, shown);
}

} // namespace app
