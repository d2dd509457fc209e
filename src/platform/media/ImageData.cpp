#include "platform/media/ImageData.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cmath>

namespace media {

namespace {

// Pixels the reader may decode in one image: its allocation limit at four bytes a pixel.
qint64 decodablePixels()
{
    const qint64 limitMiB = QImageReader::allocationLimit() > 0 ? QImageReader::allocationLimit() : 128;
    return limitMiB * 1024 * 1024 / 4;
}

qint64 pixelsOf(QSize size)
{
    return qint64(size.width()) * size.height();
}

// Halving matches the JPEG decoder's own 1/2, 1/4, 1/8 scales, so such a picture is decoded
// small from the start, never whole and then shrunk.
QSize halved(QSize size)
{
    return {(size.width() + 1) / 2, (size.height() + 1) / 2};
}

// Reads the picture upright. `box`: when valid, the picture is decoded no larger than needed
// for a preview of that size.
QImage readUpright(QIODevice* device, QSize box = {})
{
    if (!device || !device->isReadable())
        return {};
    QImageReader reader(device);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (stored.isValid()) {
        if (pixelsOf(stored) > kLargestPicturePixels)
            return {};
        QSize target = stored;
        const qint64 budget = decodablePixels();
        while (pixelsOf(target) > budget)
            target = halved(target);
        if (box.isValid()) {
            const int longest = std::max(box.width(), box.height());
            while (std::min(target.width(), target.height()) >= 2 * longest)
                target = halved(target);
        }
        if (target != stored)
            reader.setScaledSize(target);
    }
    QImage image = reader.read();
    if (box.isValid() && !image.isNull() && (image.width() > box.width() || image.height() > box.height()))
        image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace

QImage orientedImage(const QByteArray& fileBytes)
{
    if (fileBytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(fileBytes);
    buffer.open(QIODevice::ReadOnly);
    return readUpright(&buffer);
}

QImage orientedImage(QIODevice* device)
{
    return readUpright(device);
}

QImage orientedImageFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return readUpright(&file);
}

QImage thumbnailFromFile(const QString& path, QSize box)
{
    if (!box.isValid() || box.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return readUpright(&file, box);
}

std::optional<QByteArray> jpegData(const QImage& image, double quality)
{
    if (image.isNull())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(int(std::lround(std::clamp(quality, 0.0, 1.0) * 100)));
    if (!writer.write(image) || bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

} // namespace media
