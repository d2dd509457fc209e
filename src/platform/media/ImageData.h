#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

class QIODevice;

namespace media {

// No picture a phone takes comes near this; a header that claims more is a decompression bomb
// and is refused before any decoding.
inline constexpr qint64 kLargestPicturePixels = 16384LL * 12288;

// The picture in an image file, turned upright by its EXIF orientation (all eight of them).
// A picture too large to decode whole within the image reader's memory limit is decoded at
// half its size (a quarter, ...) until it fits. Bytes that hold no readable image, or a
// picture over kLargestPicturePixels, give a null image.
QImage orientedImage(const QByteArray& fileBytes);
QImage orientedImage(QIODevice* device);
QImage orientedImageFromFile(const QString& path);

// A small upright preview of the picture in a file, no larger than `box`; null when unreadable.
QImage thumbnailFromFile(const QString& path, QSize box);

// JPEG bytes at a quality of 0..1. A null image, or a failed encoding, gives nothing.
std::optional<QByteArray> jpegData(const QImage& image, double quality = 0.5);

} // namespace media
