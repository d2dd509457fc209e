#pragma once

#include "platform/scan/FrameSource.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace media {
class CameraFeed;
}

namespace scan {

// The default camera's pictures. The camera module is loaded, and the devices looked for, off
// the main thread by prepare(), or else when the source is first asked about the camera
// (isAvailable or start); the camera is opened on the first start. Without the module there is
// no camera, and unavailableMessage says why.
class CameraFrameSource : public QObject, public FrameSource {
    Q_OBJECT
public:
    explicit CameraFrameSource(QObject* parent = nullptr);
    ~CameraFrameSource() override;

    bool isReady() const override;
    void prepare(std::function<void()> ready) override;
    bool isAvailable() const override;
    QString unavailableMessage() const override;
    void start() override;
    void stop() override;
    bool isTorchAvailable() const override;
    void setTorchOn(bool on) override;
    void setPreview(QWidget* preview) override;

private:
    media::CameraFeed* feed() const;

    mutable std::unique_ptr<media::CameraFeed> m_feed;
    mutable bool m_moduleMissing = false;
    QPointer<QWidget> m_preview;
    bool m_running = false;
};

} // namespace scan
