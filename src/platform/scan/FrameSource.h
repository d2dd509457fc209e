#pragma once

#include "platform/scan/ScanResult.h"

#include <functional>
#include <vector>

class QVideoWidget;

namespace scan {

// Where a scanner's pictures come from: the camera in the program, a FakeFrameSource in tests.
// The scanner sets the three functions; a source calls them on the main thread.
class FrameSource {
public:
    virtual ~FrameSource() = default;

    virtual bool isAvailable() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isTorchAvailable() const { return false; }
    virtual void setTorchOn(bool on) { (void)on; }
    // Where the live picture is shown; a source without one shows nothing.
    virtual void setPreview(QVideoWidget* preview) { (void)preview; }

    // A new picture to read codes in.
    std::function<void(const QImage& frame)> onFrame;
    // Codes the source recognised itself (a scripted source does).
    std::function<void(std::vector<ScanResult> results)> onResults;
    // False while the scanner cannot take a picture; a source may then skip converting one.
    std::function<bool()> wantsFrame;
};

} // namespace scan
