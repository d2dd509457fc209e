#pragma once

#include "platform/scan/FrameSource.h"

#include <QCameraDevice>
#include <QObject>
#include <QPointer>

class QCamera;
class QMediaCaptureSession;
class QVideoFrame;
class QVideoSink;

namespace scan {

// The default camera's pictures. The camera is opened on the first start.
class CameraFrameSource : public QObject, public FrameSource {
    Q_OBJECT
public:
    explicit CameraFrameSource(QObject* parent = nullptr);
    ~CameraFrameSource() override;

    bool isAvailable() const override;
    void start() override;
    void stop() override;
    bool isTorchAvailable() const override;
    void setTorchOn(bool on) override;
    void setPreview(QVideoWidget* preview) override;

private:
    void openCamera();
    void attachSink();
    void handleFrame(const QVideoFrame& frame);

    QCameraDevice m_device;
    QCamera* m_camera = nullptr;
    QMediaCaptureSession* m_session = nullptr;
    QVideoSink* m_ownSink = nullptr;
    QPointer<QVideoWidget> m_preview;
    bool m_running = false;
};

} // namespace scan
