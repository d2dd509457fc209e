#include "platform/scan/CameraFrameSource.h"

#include "platform/foundation/Log.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

namespace scan {

CameraFrameSource::CameraFrameSource(QObject* parent)
    : QObject(parent)
    , m_device(QMediaDevices::defaultVideoInput())
{
}

CameraFrameSource::~CameraFrameSource()
{
    if (m_camera)
        m_camera->stop();
}

bool CameraFrameSource::isAvailable() const
{
    return !m_device.isNull();
}

void CameraFrameSource::openCamera()
{
    if (m_camera || m_device.isNull())
        return;
    m_camera = new QCamera(m_device, this);
    connect(m_camera, &QCamera::errorOccurred, this, [](QCamera::Error, const QString& text) {
        platform::log::warning(QStringLiteral("camera: ") + text);
    });
    m_session = new QMediaCaptureSession(this);
    m_session->setCamera(m_camera);
    attachSink();
}

// The frames come from the preview's sink when there is a preview (a session has one video
// output), else from a sink of our own.
void CameraFrameSource::attachSink()
{
    if (!m_session)
        return;
    QVideoSink* sink = nullptr;
    if (m_preview) {
        m_session->setVideoOutput(m_preview.data());
        sink = m_preview->videoSink();
    } else {
        if (!m_ownSink)
            m_ownSink = new QVideoSink(this);
        m_session->setVideoSink(m_ownSink);
        sink = m_ownSink;
    }
    if (sink) {
        // The media backend may emit from its own thread; the context makes the call queued.
        connect(sink, &QVideoSink::videoFrameChanged, this, &CameraFrameSource::handleFrame,
                Qt::UniqueConnection);
    }
}

void CameraFrameSource::start()
{
    openCamera();
    if (!m_camera)
        return;
    m_running = true;
    m_camera->start();
}

void CameraFrameSource::stop()
{
    m_running = false;
    if (m_camera)
        m_camera->stop();
}

bool CameraFrameSource::isTorchAvailable() const
{
    return m_camera && m_camera->isTorchModeSupported(QCamera::TorchOn);
}

void CameraFrameSource::setTorchOn(bool on)
{
    if (isTorchAvailable())
        m_camera->setTorchMode(on ? QCamera::TorchOn : QCamera::TorchOff);
}

void CameraFrameSource::setPreview(QVideoWidget* preview)
{
    m_preview = preview;
    attachSink();
}

void CameraFrameSource::handleFrame(const QVideoFrame& frame)
{
    if (!m_running || !onFrame || !frame.isValid())
        return;
    // Converting a frame costs; skip it while the scanner is still reading the last one.
    if (wantsFrame && !wantsFrame())
        return;
    const QImage image = frame.toImage();
    if (!image.isNull())
        onFrame(image);
}

} // namespace scan
