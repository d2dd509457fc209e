/*
 * Zooms a picture to full screen: a faded-in backdrop over the key window holds a copy of the
 * image that grows from its place, and a tap or Escape shrinks it back and deletes the backdrop.
 * Both directions run on a timer driven by the platform clock, and each overlay's tap recognizer
 * carries its own backdrop, image and source frame, so closing needs nothing from the shared
 * object.
 */
#include "app/widgets/ImageAmplification.h"

#include "app/core/Colors.h"
#include "app/core/GlobalConstants.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QGraphicsOpacityEffect>
#include <QPalette>

#include <memory>

namespace app {

namespace {

// Linear mix of two frames: t 0 gives from, 1 gives to.
QRect lerp(const QRectF& from, const QRectF& to, double t)
{
    auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return QRectF(mix(from.x(), to.x()), mix(from.y(), to.y()), mix(from.width(), to.width()),
                  mix(from.height(), to.height()))
        .toRect();
}

// Drives `step` with the eased progress 0..1 over `duration` seconds on the main queue, so the
// clock a test installs times it, then runs `done`. The steps stop when `context` goes.
void animate(QObject* context, double duration, std::function<void(double)> step,
             std::function<void()> done)
{
    const double start = platform::Clock::current().now();
    // The lambda is built before the timer exists, so it reads the timer through this shared slot
    // filled afterwards.
    auto timer = std::make_shared<std::shared_ptr<platform::Timer>>();
    *timer = platform::MainQueue::main().scheduleRepeating(1.0 / 60, [=] {
        const double elapsed = platform::Clock::current().now() - start;
        const double t = std::clamp(elapsed / duration, 0.0, 1.0);
        // Smoothstep easing: linear t 0.25 becomes 0.15625, 0.5 stays 0.5.
        step(t * t * (3 - 2 * t));
        if (t < 1)
            return;
        // The last step has t exactly 1, then the timer is invalidated and done runs.
        if (*timer)
            (*timer)->invalidate();
        if (done)
            done();
    }, context);
}

QGraphicsOpacityEffect* opacityOf(QWidget* view)
{
    return qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
}

} // namespace

ZoomTap::ZoomTap(QWidget* view, Action action)
    : ui::TapGestureRecognizer(view, std::move(action))
{
}

ImageAmplification& ImageAmplification::shared()
{
    static ImageAmplification instance;
    return instance;
}

QRectF ImageAmplification::zoomedFrame(const QSizeF& imageSize, const QSizeF& screenSize)
{
    // An empty or negative image size gives an empty frame.
    if (imageSize.width() <= 0 || imageSize.height() <= 0)
        return {};
    const double w = screenSize.width();
    // Full width, height by the image's aspect: 400 by 300 on a 375 by 667 screen gives height
    // 281.25 at y 192.875.
    const double h = w * imageSize.height() / imageSize.width();
    return QRectF(0, (screenSize.height() - h) / 2, w, h);
}

void ImageAmplification::showFullScreen(ui::ImageView* imageView, double alpha)
{
    if (!imageView || imageView->image().isNull())
        return;
    ui::Window* window = ui::Window::keyWindow();
    if (!window)
        return;
    const QImage image = imageView->image();
    const QSizeF screen(screenWidth(), screenHeight());

    auto* backdrop = new QWidget(window);
    backdrop->setGeometry(0, 0, int(screen.width()), int(screen.height()));
    QColor veil = colors::black;
    // Alpha outside 0 to 1 is clamped.
    veil.setAlphaF(std::clamp(alpha, 0.0, 1.0));
    QPalette palette = backdrop->palette();
    palette.setColor(QPalette::Window, veil);
    backdrop->setPalette(palette);
    backdrop->setAutoFillBackground(true);
    auto* fade = new QGraphicsOpacityEffect(backdrop);
    // The overlay starts invisible and the open animation fades it in.
    fade->setOpacity(0);
    backdrop->setGraphicsEffect(fade);

    // The image view's frame in window coordinates; the zoom starts from it and the close returns
    // to it.
    m_savedFrame = QRect(imageView->mapTo(window, QPoint(0, 0)), imageView->size());
    auto* zoomed = new ui::ImageView(backdrop);
    zoomed->setGeometry(m_savedFrame);
    zoomed->setImage(image);
    zoomed->setContentMode(ui::ImageView::ContentMode::AspectFit);

    backdrop->show();
    backdrop->raise();

    auto* tap = new ZoomTap(backdrop, [](ui::TapGestureRecognizer& sender) {
        ImageAmplification::shared().tapOnBackView(static_cast<ZoomTap&>(sender));
    });
    tap->setBackView(backdrop);
    tap->setImageView(zoomed);
    tap->setSourceFrame(m_savedFrame);
    // Escape is the tap that closes it; while it shrinks, Escape does nothing beneath.
    ui::Window::setEscapeAction(backdrop, [tap = QPointer<ZoomTap>(tap)] {
        if (tap && tap->isEnabled())
            ImageAmplification::shared().tapOnBackView(*tap);
    });

    const QRectF from = m_savedFrame;
    const QRectF to = zoomedFrame(image.deviceIndependentSize(), screen);
    QPointer<QWidget> back(backdrop);
    QPointer<ui::ImageView> picture(zoomed);
    // The backdrop is the timer's context, and the pointers are guarded, since the overlay can be
    // closed mid-animation.
    animate(backdrop, animationDuration, [back, picture, from, to](double t) {
        if (picture)
            picture->setGeometry(lerp(from, to, t));
        if (back && opacityOf(back))
            opacityOf(back)->setOpacity(t);
    }, {});
}

void ImageAmplification::tapOnBackView(ZoomTap& sender)
{
    // One close per overlay: a second tap while it shrinks changes nothing.
    sender.setEnabled(false);
    QPointer<QWidget> back = sender.backView();
    QPointer<ui::ImageView> picture = sender.imageView();
    if (!back)
        return;
    // If the zoomed image is gone, the shrink starts from an empty frame.
    const QRectF from = picture ? QRectF(picture->geometry()) : QRectF();
    const QRectF to = sender.sourceFrame();
    // Closing during the fade-in continues from the current opacity instead of jumping to full.
    const double startOpacity = opacityOf(back) ? opacityOf(back)->opacity() : 1.0;
    animate(back, animationDuration, [back, picture, from, to, startOpacity](double t) {
        if (picture)
            picture->setGeometry(lerp(from, to, t));
        if (back && opacityOf(back))
            opacityOf(back)->setOpacity(startOpacity * (1 - t));
    }, [back] {
        if (back) {
            back->hide();
            // Deleted after the current event, taking the zoomed image view, its child, with it.
            back->deleteLater();
        }
    });
}

} // namespace app
