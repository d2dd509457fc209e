#pragma once

#include "platform/scan/ScanResult.h"

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace scan {

// Where a scanner's pictures come from: the camera in the program, a FakeFrameSource in tests.
// The scanner sets the three functions; a source calls them on the main thread.
class FrameSource {
public:
    virtual ~FrameSource() = default;

    // False while the source must still load something slow (a module) before it can say
    // whether there is a camera; prepare() loads it off the main thread.
    virtual bool isReady() const { return true; }
    // Makes the source ready, then calls `ready` on the main thread; not when the source is gone
    // by then. A ready source calls it at once.
    virtual void prepare(std::function<void()> ready) { ready(); }
    virtual bool isAvailable() const = 0;
    // Why there is no camera, for the user; empty when there is nothing to say beyond that.
    virtual QString unavailableMessage() const { return {}; }
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isTorchAvailable() const { return false; }
    virtual void setTorchOn(bool on) { (void)on; }
    // The widget the live picture fills; a source without one shows nothing.
    virtual void setPreview(QWidget* preview) { (void)preview; }

    // A new picture to read codes in.
    std::function<void(const QImage& frame)> onFrame;
    // Codes the source recognised itself (a scripted source does).
    std::function<void(std::vector<ScanResult> results)> onResults;
    // False while the scanner cannot take a picture; a source may then skip converting one.
    std::function<bool()> wantsFrame;
};

} // namespace scan
