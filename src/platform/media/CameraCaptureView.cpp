/*
 * Builds the full-window camera screen: a preview above a bar holding cancel and a round shutter,
 * which answers once through onCaptured or onCancelled. Each constructor first makes its preview
 * (the given still picture scaled, a message label when CameraModule::api() is null, or the
 * StillCamera's live preview) and then calls buildControls, which creates m_shutter, so the
 * shutter can only be touched after that call. The m_done flag is shared by the cancel button, the
 * shutter and the camera's callbacks: whichever answers first sets it, and every later one returns
 * without calling anything.
 */
#include "platform/media/CameraCaptureView.h"

#include "platform/media/CameraModule.h"
#include "platform/ui/Window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace media {

void CameraCaptureView::buildControls(QWidget* preview)
{
    // Without this attribute a plain QWidget does not paint the style sheet's background; "--"
    // stands for "::" in a Qt style sheet selector.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("media--CameraCaptureView { background: black; }"));

    // A plain button, not the app's guarded one: the shutter is exempt from the repeat-tap lock.
    m_shutter = new QPushButton(this);
    // Side 66 with border-radius 33, half of it, draws the button as a circle.
    m_shutter->setFixedSize(66, 66);
    m_shutter->setStyleSheet(QStringLiteral(
        "QPushButton { background: white; border: 4px solid #888; border-radius: 33px; }"
        "QPushButton:disabled { background: #666; }"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setFlat(true);
    cancel->setStyleSheet(QStringLiteral("QPushButton { color: white; font-size: 17px; }"));

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(20, 10, 20, 30);
    bar->addWidget(cancel);
    bar->addStretch();
    bar->addWidget(m_shutter);
    bar->addStretch();
    // Space as wide as cancel on the right balances the bar, so the two stretches keep the shutter
    // centred.
    bar->addSpacing(cancel->sizeHint().width());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the preview all the height the bar leaves.
    layout->addWidget(preview, 1);
    layout->addLayout(bar);

    connect(m_shutter, &QPushButton::clicked, this, &CameraCaptureView::shoot);
    connect(cancel, &QPushButton::clicked, this, [this] {
        // Also true after a capture, so a late tap on cancel cannot send a second answer.
        if (m_done)
            return;
        m_done = true;
        if (onCancelled)
            onCancelled();
    });
    // Raised over a window, the camera takes Escape as its "取消", not the screen beneath it.
    ui::Window::setEscapeAction(this, [cancel] { cancel->click(); });
}

CameraCaptureView::CameraCaptureView(const QImage& stillPicture, QWidget* parent)
    : QWidget(parent)
    , m_still(stillPicture)
{
    auto* preview = new QLabel(this);
    preview->setAlignment(Qt::AlignCenter);
    // A label's minimum size otherwise follows its pixmap; 1×1 lets the layout shrink it below the
    // picture.
    preview->setMinimumSize(1, 1);
    // Scaled once to fit 375×640, keeping the ratio: a 3000×4000 picture becomes 375×500.
    preview->setPixmap(QPixmap::fromImage(stillPicture.scaled(375, 640, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    buildControls(preview);
}

CameraCaptureView::CameraCaptureView(QWidget* parent)
    : QWidget(parent)
{
    CameraApi* camera = CameraModule::api();
    if (!camera) {
        // Said in place of the picture; the shutter stays off and cancel still leaves.
        auto* missing = new QLabel(CameraModule::unavailableMessage, this);
        missing->setAlignment(Qt::AlignCenter);
        missing->setWordWrap(true);
        missing->setStyleSheet(QStringLiteral("QLabel { color: white; font-size: 17px; }"));
        buildControls(missing);
        // Only valid after buildControls, which creates the shutter.
        m_shutter->setEnabled(false);
        return;
    }
    m_camera = camera->still(this);
    buildControls(m_camera->preview());
    // Read now, because the callback that tracks readiness is only set on the next line.
    m_shutter->setEnabled(m_camera->isReadyForCapture());
    m_camera->onReadyChanged = [this](bool ready) { m_shutter->setEnabled(ready); };
    m_camera->onCaptured = [this](const QImage& image) {
        if (m_done)
            return;
        m_done = true;
        if (onCaptured)
            onCaptured(image);
    };
    // A failed camera ends the screen as a cancel, so the caller still hears back once.
    m_camera->onFailed = [this] {
        if (m_done)
            return;
        m_done = true;
        if (onCancelled)
            onCancelled();
    };
    // Started only once every callback is in place.
    m_camera->start();
}

CameraCaptureView::~CameraCaptureView() = default;

void CameraCaptureView::shoot()
{
    // The demo path: the shutter answers with the still itself, and m_camera is null here.
    if (!m_still.isNull()) {
        if (m_done)
            return;
        m_done = true;
        if (onCaptured)
            onCaptured(m_still);
        return;
    }
    if (m_done || !m_camera)
        return;
    m_camera->capture();
}

} // namespace media
