#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

class QCamera;
class QImageCapture;
class QMediaCaptureSession;
class QPushButton;
class QVideoWidget;

namespace media {

// The camera screen of the image picker: the live picture, a shutter and a cancel button,
// covering the window it is shown in. It takes one still.
class CameraCaptureView : public QWidget {
    Q_OBJECT
public:
    explicit CameraCaptureView(QWidget* parent = nullptr);
    ~CameraCaptureView() override;

    std::function<void(QImage image)> onCaptured;
    std::function<void()> onCancelled;

private:
    void shoot();

    QCamera* m_camera = nullptr;
    QImageCapture* m_capture = nullptr;
    QMediaCaptureSession* m_session = nullptr;
    QVideoWidget* m_preview = nullptr;
    QPushButton* m_shutter = nullptr;
    bool m_done = false;
};

} // namespace media
