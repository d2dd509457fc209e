#include "app/widgets/FixOrientation.h"

#include <QTransform>

#include <cmath>
#include <numbers>

namespace app {

namespace {

bool isSideways(ImageOrientation o)
{
    return o == ImageOrientation::left || o == ImageOrientation::right || o == ImageOrientation::leftMirrored
           || o == ImageOrientation::rightMirrored;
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
    // Quarter turns, mirrors and whole-pixel shifts: every entry is a whole number, and the
    // rounding of cos(pi / 2) must not widen the picture by a pixel.
    const QTransform exact(std::round(m.m11()), std::round(m.m12()), std::round(m.m21()),
                           std::round(m.m22()), std::round(m.dx()), std::round(m.dy()));
    return image.bitmap.transformed(exact, Qt::FastTransformation);
}

} // namespace app
