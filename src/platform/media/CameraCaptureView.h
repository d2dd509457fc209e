#pragma once

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

class QPushButton;

namespace media {

class StillCamera;

// The camera screen of the image picker: the live picture, a shutter and a cancel button,
// covering the window it is shown in. It takes one still.
//
// Given a still picture instead of a device (the demo camera of a machine without one), it
// shows that picture as the live view and its shutter takes it. Without the camera module it
// says so (CameraModule::unavailableMessage) where the picture would be, and only cancels.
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

    std::unique_ptr<StillCamera> m_camera;
    QImage m_still;
    QPushButton* m_shutter = nullptr;
    bool m_done = false;
};

} // namespace media
