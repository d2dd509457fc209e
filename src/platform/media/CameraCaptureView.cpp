#include "platform/media/CameraCaptureView.h"

#include "platform/foundation/Log.h"

#include <QCamera>
#include <QHBoxLayout>
#include <QLabel>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace media {

void CameraCaptureView::buildControls(QWidget* preview)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("media--CameraCaptureView { background: black; }"));

    // A plain button, not the app's guarded one: the shutter is exempt from the repeat-tap lock.
    m_shutter = new QPushButton(this);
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
    bar->addSpacing(cancel->sizeHint().width());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(preview, 1);
    layout->addLayout(bar);

    connect(m_shutter, &QPushButton::clicked, this, &CameraCaptureView::shoot);
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (m_done)
            return;
        m_done = true;
        if (onCancelled)
            onCancelled();
    });
}

CameraCaptureView::CameraCaptureView(const QImage& stillPicture, QWidget* parent)
    : QWidget(parent)
    , m_still(stillPicture)
{
    auto* preview = new QLabel(this);
    preview->setAlignment(Qt::AlignCenter);
    preview->setMinimumSize(1, 1);
    preview->setPixmap(QPixmap::fromImage(stillPicture.scaled(375, 640, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    buildControls(preview);
}

CameraCaptureView::CameraCaptureView(QWidget* parent)
    : QWidget(parent)
{
    m_preview = new QVideoWidget(this);
    buildControls(m_preview);

    m_camera = new QCamera(QMediaDevices::defaultVideoInput(), this);
    m_capture = new QImageCapture(this);
    m_session = new QMediaCaptureSession(this);
    m_session->setCamera(m_camera);
    m_session->setImageCapture(m_capture);
    m_session->setVideoOutput(m_preview);

    m_shutter->setEnabled(m_capture->isReadyForCapture());
    connect(m_capture, &QImageCapture::readyForCaptureChanged, m_shutter, &QPushButton::setEnabled);
    connect(m_capture, &QImageCapture::imageCaptured, this, [this](int, const QImage& image) {
        if (m_done || image.isNull())
            return;
        m_done = true;
        if (onCaptured)
            onCaptured(image);
    });
    connect(m_capture, &QImageCapture::errorOccurred, this,
            [](int, QImageCapture::Error, const QString& text) {
                platform::log::warning(QStringLiteral("photo capture: ") + text);
            });
    connect(m_camera, &QCamera::errorOccurred, this, [this](QCamera::Error, const QString& text) {
        platform::log::warning(QStringLiteral("camera: ") + text);
        if (m_done)
            return;
        m_done = true;
        if (onCancelled)
            onCancelled();
    });
    m_camera->start();
}

CameraCaptureView::~CameraCaptureView()
{
    if (m_camera)
        m_camera->stop();
}

void CameraCaptureView::shoot()
{
    if (!m_still.isNull()) {
        if (m_done)
            return;
        m_done = true;
        if (onCaptured)
            onCaptured(m_still);
        return;
    }
    // A capture asked of a camera that is not ready returns an id and then never delivers, so
    // the request is not made at all.
    if (m_done || !m_capture->isReadyForCapture())
        return;
    m_capture->capture();
}

} // namespace media
