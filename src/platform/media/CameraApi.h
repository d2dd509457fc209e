#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace media {

// What the camera module offers the layer. The module is loaded on first use (CameraModule);
// it links the media libraries the program itself does not. Everything here is used on the main
// thread, and every callback is called on it.

// Writes one line to the program's log.
using CameraLog = void (*)(const QString& line);

// The default camera's live pictures, for reading codes in them.
class CameraFeed {
public:
    virtual ~CameraFeed() = default;

    // False without a camera device; nothing else then does anything.
    virtual bool isAvailable() const = 0;
    // The camera is opened on the first start.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isTorchAvailable() const = 0;
    virtual void setTorchOn(bool on) = 0;
    // Shows the live picture over the whole of `host`; null shows it nowhere.
    virtual void setPreview(QWidget* host) = 0;

    // A new picture; asked of wantsFrame first, as converting one costs.
    std::function<void(const QImage& frame)> onFrame;
    std::function<bool()> wantsFrame;
};

// The default camera taking one still, with its live picture.
class StillCamera {
public:
    virtual ~StillCamera() = default;

    // The live picture, a child of the parent the camera was made with.
    virtual QWidget* preview() const = 0;
    virtual void start() = 0;
    virtual bool isReadyForCapture() const = 0;
    // Does nothing unless ready: a capture asked of a camera that is not ready never delivers.
    virtual void capture() = 0;

    std::function<void(bool ready)> onReadyChanged;
    std::function<void(const QImage& image)> onCaptured;
    // The camera itself failed (already logged); no picture will come.
    std::function<void()> onFailed;
};

class CameraApi {
public:
    virtual ~CameraApi() = default;

    // The names of the camera devices; empty without one.
    virtual QStringList cameras() const = 0;
    virtual std::unique_ptr<CameraFeed> feed() = 0;
    virtual std::unique_ptr<StillCamera> still(QWidget* parent) = 0;
};

} // namespace media

// The module's entry point: one shared instance, which logs through `log`.
using OaCameraEntry = media::CameraApi*(media::CameraLog log);
