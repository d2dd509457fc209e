#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

namespace ui {

// Shows an image, scaled by its content mode, optionally clipped to rounded corners. Takes no
// touches until user interaction is switched on (for a tap recogniser).
class ImageView : public QWidget {
    Q_OBJECT
public:
    enum class ContentMode { ScaleToFill, AspectFit, AspectFill, Center };

    explicit ImageView(QWidget* parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    // A bundled image by name (":/images/<name>", with or without ".png" or an @2x / @3x form).
    // False, and no image, when there is none.
    bool setImageNamed(const QString& name);
    // False, and no image, when the bytes are not an image.
    bool setImageData(const QByteArray& bytes);
    // Loads through the shared downloader; only http and https. The current image stays until the
    // new one arrives; a later call (or setImage) wins over an earlier load still on its way.
    void setImageUrl(const QUrl& url, const QImage& placeholder = {});
    QUrl imageUrl() const { return m_url; }

    ContentMode contentMode() const { return m_mode; }
    void setContentMode(ContentMode mode);
    void setCornerRadius(double radius);          // clips the image
    double cornerRadius() const { return m_cornerRadius; }
    void setBackgroundColor(const QColor& color);
    void setUserInteractionEnabled(bool enabled);
    bool isUserInteractionEnabled() const { return m_interaction; }

    // A bundled image by name; else what the installed fallback gives for the name (the app's
    // table of icons), else none.
    static QImage namedImage(const QString& name);
    static void setNamedImageFallback(std::function<QImage(const QString&)> fallback);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    QUrl m_url;
    int m_loadToken = 0;
    ContentMode m_mode = ContentMode::ScaleToFill;
    double m_cornerRadius = 0;
    QColor m_backgroundColor = Qt::transparent;
    bool m_interaction = false;
};

} // namespace ui
