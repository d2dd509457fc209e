/*
 * Forwards test-supplied pictures and codes to the scanner's callbacks, refusing them while the
 * source is stopped or a callback is unset.
 */
#include "platform/scan/FakeFrameSource.h"

namespace scan {

bool FakeFrameSource::push(const QImage& frame)
{
    if (!m_running || !onFrame)
        return false;
    onFrame(frame);
    return true;
}

bool FakeFrameSource::pushResults(std::vector<ScanResult> results)
{
    if (!m_running || !onResults)
        return false;
    onResults(std::move(results));
    return true;
}

} // namespace scan
