#pragma once

#include "platform/ui/TapGestureRecognizer.h"

#include <QPointer>
#include <QRect>

namespace ui {
class ImageView;
}

namespace app {

// The tap on a zoom overlay; it carries the overlay's backdrop and zoomed image to the closing
// handler, and the place the image came from.
class ZoomTap : public ui::TapGestureRecognizer {
    Q_OBJECT
public:
    ZoomTap(QWidget* view, Action action);

    QWidget* backView() const { return m_backView; }
    void setBackView(QWidget* view) { m_backView = view; }
    ui::ImageView* imageView() const { return m_imageView; }
    void setImageView(ui::ImageView* view) { m_imageView = view; }
    QRect sourceFrame() const { return m_sourceFrame; }
    void setSourceFrame(const QRect& frame) { m_sourceFrame = frame; }

private:
    QPointer<QWidget> m_backView;
    QPointer<ui::ImageView> m_imageView;
    QRect m_sourceFrame;
};

// Opens a picture full screen over the key window, growing from where it sits; a tap anywhere
// on the overlay shrinks it back and removes the overlay. One shared object serves every caller.
class ImageAmplification {
public:
    static constexpr double animationDuration = 0.4;

    static ImageAmplification& shared();

    // `alpha` is the opacity of the black backdrop (0 to 1). Nothing opens while the image view
    // has no image (its size decides the zoomed frame) or there is no key window.
    void showFullScreen(ui::ImageView* imageView, double alpha);
    // The overlay's tap: the image returns to its source frame, then the overlay goes.
    void tapOnBackView(ZoomTap& sender);

    // The source frame of the latest zoom, in window coordinates (empty before the first).
    QRect savedSourceFrame() const { return m_savedFrame; }
    // Where an image of this size ends on a screen of this size: full width, centred
    // vertically (a tall image runs past the screen's height).
    static QRectF zoomedFrame(const QSizeF& imageSize, const QSizeF& screenSize);

private:
    ImageAmplification() = default;
    QRect m_savedFrame;
};

} // namespace app
