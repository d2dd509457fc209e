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
//
// Given a still picture instead of a device (the demo camera of a machine without one), it
// shows that picture as the live view and its shutter takes it.
class CameraCaptureView : public QWidget {
    Q_OBJECT
public:
    explicit CameraCaptureView(QWidget* parent = nullptr);
    CameraCaptureView(const QImage& stillPicture, QWidget* parent = nullptr);
    ~CameraCaptureView() override;

    std::function<void(QImage image)> onCaptured;
    std::function<void()> onCancelled;

private:
    void buildControls(QWidget* preview);
    void shoot();

    QCamera* m_camera = nullptr;
    QImageCapture* m_capture = nullptr;
    QMediaCaptureSession* m_session = nullptr;
    QVideoWidget* m_preview = nullptr;
    QImage m_still;
    QPushButton* m_shutter = nullptr;
    bool m_done = false;
};

} // namespace media
