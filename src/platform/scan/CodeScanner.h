#pragma once

#include "platform/scan/FrameSource.h"

#include <QImage>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace scan {

// Reads codes from a stream of pictures (the camera by default) and reports them on the main
// thread. Pictures are read off the main thread, one at a time; while one is being read only
// the newest that arrives is kept. One start gives at most one delivery: the first picture
// with codes reports all of them together and stops the scanner, and start() resumes it.
class CodeScanner : public QObject {
    Q_OBJECT
public:
    using SourceFactory = std::function<std::unique_ptr<FrameSource>()>;

    explicit CodeScanner(QObject* parent = nullptr);
    ~CodeScanner() override;

    // Scanners made after this call take their source from the factory (tests install fakes
    // this way); an empty factory restores the camera.
    static void setFrameSourceFactory(SourceFactory factory);
    void setFrameSource(std::unique_ptr<FrameSource> source);
    FrameSource* frameSource() const { return m_source.get(); }

    // False until the source has loaded what it needs to say whether there is a camera.
    bool isReady() const { return !m_source || m_source->isReady(); }
    // Gets the source ready off the main thread, then calls `ready` on the main thread; not when
    // the scanner is gone by then. A ready scanner calls it at once.
    void prepare(std::function<void()> ready);

    bool hasCamera() const;
    // False, and nothing started, when there is no camera.
    bool start();
    void stop();
    bool isScanning() const { return m_scanning; }

    bool isTorchAvailable() const;
    void setTorchOn(bool on);

    // With this on, each result carries the picture of its code.
    void setKeepCodeImage(bool keep) { m_keepCodeImage = keep; }
    bool keepsCodeImage() const { return m_keepCodeImage; }

    // The widget the camera's live picture fills.
    void setPreview(QWidget* preview);

    std::function<void(std::vector<ScanResult> results)> onResults;

private:
    void takeFrame(const QImage& frame);
    void readNext();
    void finishReading(quint64 run, std::vector<ScanResult> results);
    void deliver(std::vector<ScanResult> results);

    std::unique_ptr<FrameSource> m_source;
    bool m_scanning = false;
    bool m_reading = false;
    bool m_keepCodeImage = false;
    QImage m_nextFrame;
    // Counts starts and stops, so that a reading begun in an earlier run is not delivered.
    quint64 m_run = 0;
};

} // namespace scan
