#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace media {

// The picture in an image file, turned upright by its EXIF orientation (all eight of them).
// Bytes that hold no readable image give a null image.
QImage orientedImage(const QByteArray& fileBytes);

// JPEG bytes at a quality of 0..1. A null image, or a failed encoding, gives nothing.
std::optional<QByteArray> jpegData(const QImage& image, double quality = 0.5);

} // namespace media
