// The camera module: the media library's camera, its live picture and its stills, loaded on
// first use.

#include "platform/media/CameraApi.h"

#include <QCamera>
#include <QCameraDevice>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPointer>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

namespace {

media::CameraLog g_log = nullptr;

void writeLog(const QString& line)
{
    if (g_log)
        g_log(line);
}

class Feed final : public media::CameraFeed {
public:
    Feed() : m_device(QMediaDevices::defaultVideoInput()) {}

    ~Feed() override
    {
        if (m_camera)
            m_camera->stop();
        // The picture's widget belongs to its host; it is of no use without this camera.
        delete m_video.data();
    }

    bool isAvailable() const override { return !m_device.isNull(); }

    void start() override
    {
        open();
        if (m_camera)
            m_camera->start();
    }

    void stop() override
    {
        if (m_camera)
            m_camera->stop();
    }

    bool isTorchAvailable() const override
    {
        return m_camera && m_camera->isTorchModeSupported(QCamera::TorchOn);
    }

    void setTorchOn(bool on) override
    {
        if (isTorchAvailable())
            m_camera->setTorchMode(on ? QCamera::TorchOn : QCamera::TorchOff);
    }

    void setPreview(QWidget* host) override
    {
        if (m_video && m_video->parentWidget() == host)
            return;
        delete m_video.data();
        // No device, no picture: a video widget would only cover the host, and on X it paints
        // the whole window black, the navigation bar with it.
        if (host && !m_device.isNull()) {
            m_video = new QVideoWidget(host);
            auto* layout = host->layout() ? host->layout() : new QVBoxLayout(host);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(m_video);
            m_video->show();
        }
        attachSink();
    }

private:
    void open()
    {
        if (m_camera || m_device.isNull())
            return;
        m_camera = new QCamera(m_device, &m_context);
        QObject::connect(m_camera, &QCamera::errorOccurred, &m_context,
                         [](QCamera::Error, const QString& text) { writeLog(QStringLiteral("camera: ") + text); });
        m_session = new QMediaCaptureSession(&m_context);
        m_session->setCamera(m_camera);
        attachSink();
    }

    // The frames come from the preview's sink when there is a preview (a session has one video
    // output), else from a sink of our own.
    void attachSink()
    {
        if (!m_session)
            return;
        QVideoSink* sink = nullptr;
        if (m_video) {
            m_session->setVideoOutput(m_video.data());
            sink = m_video->videoSink();
        } else {
            if (!m_ownSink)
                m_ownSink = new QVideoSink(&m_context);
            m_session->setVideoSink(m_ownSink);
            sink = m_ownSink;
        }
        if (sink) {
            // The media backend may emit from its own thread; the context makes the call queued.
            QObject::connect(sink, &QVideoSink::videoFrameChanged, &m_context,
                             [this](const QVideoFrame& frame) { handleFrame(frame); }, Qt::UniqueConnection);
        }
    }

    void handleFrame(const QVideoFrame& frame)
    {
        if (!onFrame || !frame.isValid())
            return;
        if (wantsFrame && !wantsFrame())
            return;
        const QImage image = frame.toImage();
        if (!image.isNull())
            onFrame(image);
    }

    QObject m_context;   // owns the camera's objects; receives on the main thread
    QCameraDevice m_device;
    QCamera* m_camera = nullptr;
    QMediaCaptureSession* m_session = nullptr;
    QVideoSink* m_ownSink = nullptr;
    QPointer<QVideoWidget> m_video;
};

class Still final : public media::StillCamera {
public:
    explicit Still(QWidget* parent)
        : m_preview(new QVideoWidget(parent))
    {
        m_camera = new QCamera(QMediaDevices::defaultVideoInput(), &m_context);
        m_capture = new QImageCapture(&m_context);
        m_session = new QMediaCaptureSession(&m_context);
        m_session->setCamera(m_camera);
        m_session->setImageCapture(m_capture);
        m_session->setVideoOutput(m_preview);

        QObject::connect(m_capture, &QImageCapture::readyForCaptureChanged, &m_context, [this](bool ready) {
            if (onReadyChanged)
                onReadyChanged(ready);
        });
        QObject::connect(m_capture, &QImageCapture::imageCaptured, &m_context, [this](int, const QImage& image) {
            if (!image.isNull() && onCaptured)
                onCaptured(image);
        });
        QObject::connect(m_capture, &QImageCapture::errorOccurred, &m_context,
                         [](int, QImageCapture::Error, const QString& text) {
                             writeLog(QStringLiteral("photo capture: ") + text);
                         });
        QObject::connect(m_camera, &QCamera::errorOccurred, &m_context, [this](QCamera::Error, const QString& text) {
            writeLog(QStringLiteral("camera: ") + text);
            if (onFailed)
                onFailed();
        });
    }

    ~Still() override { m_camera->stop(); }

    QWidget* preview() const override { return m_preview; }
    void start() override { m_camera->start(); }
    bool isReadyForCapture() const override { return m_capture->isReadyForCapture(); }

    void capture() override
    {
        if (m_capture->isReadyForCapture())
            m_capture->capture();
    }

private:
    QObject m_context;   // owns the camera's objects; receives on the main thread
    QVideoWidget* m_preview;
    QCamera* m_camera = nullptr;
    QImageCapture* m_capture = nullptr;
    QMediaCaptureSession* m_session = nullptr;
};

class Camera final : public media::CameraApi {
public:
    QStringList cameras() const override
    {
        QStringList names;
        for (const QCameraDevice& device : QMediaDevices::videoInputs())
            names << device.description();
        return names;
    }

    std::unique_ptr<media::CameraFeed> feed() override { return std::make_unique<Feed>(); }
    std::unique_ptr<media::StillCamera> still(QWidget* parent) override { return std::make_unique<Still>(parent); }
};

} // namespace

extern "C" __attribute__((visibility("default"))) media::CameraApi* oaCamera(media::CameraLog log)
{
    static Camera camera;
    if (log)
        g_log = log;
    return &camera;
}
