#pragma once

#include <QImage>
#include <QSize>

namespace app {

// How a stored bitmap is to be turned for showing, as cameras record it (the EXIF orientation
// tags 1 to 8, in the phone's own names).
enum class ImageOrientation {
    up,             // 1
    upMirrored,     // 2
    down,           // 3
    downMirrored,   // 4
    leftMirrored,   // 5
    right,          // 6
    rightMirrored,  // 7
    left,           // 8
};

// The orientation an EXIF tag names; any other value is up.
ImageOrientation orientationFromExif(int tag);

// A picture as the camera hands it over: the bitmap as stored and how to turn it. The pickers'
// pictures come already upright (the file's EXIF tag was applied when it was read), so they
// are `up` and are never turned a second time.
struct OrientedImage {
    QImage bitmap;
    ImageOrientation orientation = ImageOrientation::up;

    // The size as shown: width and height exchanged for the four sideways orientations.
    QSize size() const;
};

// The picture redrawn upright. An upright picture is returned as it is (the same bitmap, not a
// copy); a null bitmap gives a null image.
QImage fixOrientation(const OrientedImage& image);

} // namespace app
