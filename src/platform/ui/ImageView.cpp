/*
 * Implements ImageView, a widget that paints one image into its rectangle by content mode inside a
 * rounded clip. Images come from bundled resources by name, from raw bytes, or from the shared
 * downloader; a load token counted up by every setter lets only the newest request replace the
 * image. A process-wide fallback answers names the resources lack.
 */
#include "platform/ui/ImageView.h"

#include "platform/foundation/Bound.h"
#include "platform/ui/ImageDownloader.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace ui {

ImageView::ImageView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

namespace {

std::function<QImage(const QString&)>& namedFallback()
{
    static std::function<QImage(const QString&)> fallback;
    return fallback;
}

} // namespace

void ImageView::setNamedImageFallback(std::function<QImage(const QString&)> fallback)
{
    namedFallback() = std::move(fallback);
}

QImage ImageView::namedImage(const QString& name)
{
    if (name.isEmpty())
        return {};
    const QString base = name.startsWith(QLatin1String(":/")) ? name : QStringLiteral(":/images/") + name;
    for (const QString& suffix : {QString(), QStringLiteral(".png"), QStringLiteral("@2x.png"),
                                  QStringLiteral("@3x.png"), QStringLiteral(".jpg")}) {
        QImage image(base + suffix);
        if (!image.isNull()) {
            if (suffix.startsWith(QLatin1Char('@')))
                image.setDevicePixelRatio(suffix.at(1).digitValue());
            return image;
        }
    }
    return namedFallback() ? namedFallback()(name) : QImage();
}

void ImageView::setImage(const QImage& image)
{
    // Bumping the token makes any download still on its way discard its result.
    ++m_loadToken;
    m_url.clear();
    m_image = image;
    updateGeometry();
    update();
}

bool ImageView::setImageNamed(const QString& name)
{
    setImage(namedImage(name));
    return !m_image.isNull();
}

bool ImageView::setImageData(const QByteArray& bytes)
{
    QImage image;
    image.loadFromData(bytes);
    setImage(image);
    return !image.isNull();
}

void ImageView::setImageUrl(const QUrl& url, const QImage& placeholder)
{
    const int token = ++m_loadToken;
    m_url = url;
    if (!placeholder.isNull()) {
        m_image = placeholder;
        update();
    }
    ImageDownloader::shared().load(url, platform::bound(this, [this, token](const QImage& image) {
        // The token captured at the call is compared on arrival: a later setter has bumped it, so
        // an older result is ignored; a null result also leaves the current image in place.
        if (m_loadToken != token || image.isNull())
            return;
        m_image = image;
        updateGeometry();
        update();
    }), this);
}

void ImageView::setContentMode(ContentMode mode)
{
    m_mode = mode;
    update();
}

void ImageView::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    update();
}

void ImageView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void ImageView::setUserInteractionEnabled(bool enabled)
{
    m_interaction = enabled;
    setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

QSize ImageView::sizeHint() const
{
    // Reported in device-independent pixels, so a @2x image hints at half its pixel size.
    return m_image.isNull() ? QSize(0, 0) : m_image.deviceIndependentSize().toSize();
}

void ImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds = rect();
    QPainterPath shape;
    shape.addRoundedRect(bounds, m_cornerRadius, m_cornerRadius);
    // The clip is set before the background fill and the image, so both take the rounded corners;
    // a radius of 0 clips to the plain rectangle.
    painter.setClipPath(shape);
    if (m_backgroundColor.alpha() > 0)
        painter.fillPath(shape, m_backgroundColor);
    if (m_image.isNull())
        return;

    const QSizeF imageSize = m_image.deviceIndependentSize();
    QRectF target = bounds;
    switch (m_mode) {
    case ContentMode::ScaleToFill:
        break;
    case ContentMode::AspectFit:
    case ContentMode::AspectFill: {
        // Fit scales to lie inside the bounds and Fill to cover them, both keeping proportions: a
        // 200×100 image in 100×100 becomes 100×50 for fit and 200×100 for fill, centred and
        // clipped.
        const QSizeF scaled = imageSize.scaled(bounds.size(), m_mode == ContentMode::AspectFit
                                                                  ? Qt::KeepAspectRatio
                                                                  : Qt::KeepAspectRatioByExpanding);
        target = QRectF(QPointF(0, 0), scaled);
        target.moveCenter(bounds.center());
        break;
    }
    case ContentMode::Center:
        target = QRectF(QPointF(0, 0), imageSize);
        target.moveCenter(bounds.center());
        break;
    }
    painter.drawImage(target, m_image);
}

} // namespace ui
