#pragma once

#include "platform/scan/FrameSource.h"

namespace scan {

// A camera for tests: pictures and recognised codes are handed in by the test. Like a camera,
// it delivers nothing while it is stopped.
class FakeFrameSource : public FrameSource {
public:
    bool isAvailable() const override { return m_available; }
    void setAvailable(bool available) { m_available = available; }
    void start() override { m_running = true; }
    void stop() override { m_running = false; }
    bool isRunning() const { return m_running; }

    bool isTorchAvailable() const override { return m_torchAvailable; }
    void setTorchAvailable(bool available) { m_torchAvailable = available; }
    void setTorchOn(bool on) override { m_torchOn = on; }
    bool isTorchOn() const { return m_torchOn; }

    // Returns false when the picture was not delivered (stopped).
    bool push(const QImage& frame);
    bool pushResults(std::vector<ScanResult> results);

private:
    bool m_available = true;
    bool m_running = false;
    bool m_torchAvailable = true;
    bool m_torchOn = false;
};

} // namespace scan
