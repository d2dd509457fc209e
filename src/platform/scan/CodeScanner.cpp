/*
 * Runs the scanning loop. The frame source (the installed factory's, else the camera) hands
 * pictures to takeFrame, which keeps the newest one and starts a background read when none is
 * under way. finishReading then either delivers what was found or reads the next picture. Each
 * start and stop bumps m_run, so a read begun before either of them is never delivered.
 */
#include "platform/scan/CodeScanner.h"

#include "platform/foundation/Background.h"
#include "platform/scan/CameraFrameSource.h"
#include "platform/scan/CodeReader.h"


namespace scan {

namespace {

// A function-local static, made on first use and shared by every scanner.
CodeScanner::SourceFactory& sourceFactory()
{
    static CodeScanner::SourceFactory factory;
    return factory;
}

} // namespace

CodeScanner::CodeScanner(QObject* parent)
    : QObject(parent)
{
    const SourceFactory& factory = sourceFactory();
    setFrameSource(factory ? factory() : std::make_unique<CameraFrameSource>());
}

CodeScanner::~CodeScanner()
{
    if (m_source)
        m_source->stop();
}

void CodeScanner::setFrameSourceFactory(SourceFactory factory)
{
    sourceFactory() = std::move(factory);
}

void CodeScanner::setFrameSource(std::unique_ptr<FrameSource> source)
{
    // Changing the source keeps the scanner's state: the old source is stopped, and if the scanner
    // was scanning, the new one is started, which works only if it has a camera.
    const bool wasScanning = m_scanning;
    stop();
    m_source = std::move(source);
    if (!m_source)
        return;
    m_source->onFrame = [this](const QImage& frame) { takeFrame(frame); };
    m_source->onResults = [this](std::vector<ScanResult> results) {
        if (m_scanning && !results.empty())
            deliver(std::move(results));
    };
    // The source may skip pictures while the scanner is stopped or a read is under way.
    m_source->wantsFrame = [this] { return m_scanning && !m_reading; };
    if (wasScanning)
        start();
}

void CodeScanner::prepare(std::function<void()> ready)
{
    // A null source counts as ready, so past this check m_source is set.
    if (isReady()) {
        ready();
        return;
    }
    // The source is the scanner's: once it is gone, so is the call.
    m_source->prepare(std::move(ready));
}

bool CodeScanner::hasCamera() const
{
    return m_source && m_source->isAvailable();
}

bool CodeScanner::start()
{
    if (!hasCamera())
        return false;
    if (m_scanning)
        return true;
    ++m_run;
    m_scanning = true;
    m_nextFrame = QImage();
    m_source->start();
    return true;
}

void CodeScanner::stop()
{
    if (!m_scanning)
        return;
    ++m_run;
    m_scanning = false;
    m_nextFrame = QImage();
    if (m_source)
        m_source->stop();
}

bool CodeScanner::isTorchAvailable() const
{
    return m_source && m_source->isTorchAvailable();
}

void CodeScanner::setTorchOn(bool on)
{
    if (isTorchAvailable())
        m_source->setTorchOn(on);
}

void CodeScanner::setPreview(QWidget* preview)
{
    if (m_source)
        m_source->setPreview(preview);
}

void CodeScanner::takeFrame(const QImage& frame)
{
    if (!m_scanning || frame.isNull())
        return;
    m_nextFrame = frame;
    if (!m_reading)
        readNext();
}

void CodeScanner::readNext()
{
    if (m_nextFrame.isNull())
        return;
    m_reading = true;
    // The slot is emptied so that a picture arriving during this read becomes the next one.
    const QImage frame = std::exchange(m_nextFrame, QImage());
    const CodeImage codeImage = m_keepCodeImage ? CodeImage::Keep : CodeImage::Skip;
    const quint64 run = m_run;
    platform::inBackground(
        this, [frame, codeImage] { return CodeReader::read(frame, codeImage); },
        [this, run](std::vector<ScanResult> results) { finishReading(run, std::move(results)); });
}

void CodeScanner::finishReading(quint64 run, std::vector<ScanResult> results)
{
    // Cleared even after a stop, so that a later start can read again.
    m_reading = false;
    if (!m_scanning)
        return;
    // Started in run 1, then stopped (2) and started again (3): a read begun in run 1 that ends
    // now has its results dropped.
    if (run == m_run && !results.empty()) {
        deliver(std::move(results));
        return;
    }
    // Nothing found, or found in a picture of an earlier run: go on with the newest picture.
    readNext();
}

void CodeScanner::deliver(std::vector<ScanResult> results)
{
    // Stopping first means that a new start from the receiver begins a fresh run.
    stop();
    // Last: the receiver may delete this scanner.
    if (onResults)
        onResults(std::move(results));
}

} // namespace scan
