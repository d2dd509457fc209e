#include "platform/scan/CameraFrameSource.h"

#include "platform/foundation/Background.h"
#include "platform/media/CameraModule.h"

#include <QWidget>

namespace scan {

CameraFrameSource::CameraFrameSource(QObject* parent)
    : QObject(parent)
{
}

CameraFrameSource::~CameraFrameSource() = default;

media::CameraFeed* CameraFrameSource::feed() const
{
    if (m_feed)
        return m_feed.get();
    media::CameraApi* camera = media::CameraModule::api();
    m_moduleMissing = !camera;
    if (!camera)
        return nullptr;
    m_feed = camera->feed();
    auto* self = const_cast<CameraFrameSource*>(this);
    m_feed->wantsFrame = [self] { return self->m_running && self->onFrame && (!self->wantsFrame || self->wantsFrame()); };
    m_feed->onFrame = [self](const QImage& frame) {
        if (self->m_running && self->onFrame)
            self->onFrame(frame);
    };
    if (m_preview)
        m_feed->setPreview(m_preview);
    return m_feed.get();
}

// Without the module the source knows all it can: it has no camera (a later question tries the
// module again).
bool CameraFrameSource::isReady() const
{
    return m_feed != nullptr || m_moduleMissing;
}

void CameraFrameSource::prepare(std::function<void()> ready)
{
    if (isReady()) {
        ready();
        return;
    }
    // The module maps the media libraries, and the first look for devices starts the media
    // backend: together they take up to half a second.
    platform::inBackground(
        this,
        [] {
            if (media::CameraApi* camera = media::CameraModule::api())
                camera->cameras();
        },
        [this, ready = std::move(ready)] {
            feed();
            ready();
        });
}

bool CameraFrameSource::isAvailable() const
{
    media::CameraFeed* camera = feed();
    return camera && camera->isAvailable();
}

QString CameraFrameSource::unavailableMessage() const
{
    return m_moduleMissing ? media::CameraModule::unavailableMessage : QString();
}

void CameraFrameSource::start()
{
    media::CameraFeed* camera = feed();
    if (!camera || !camera->isAvailable())
        return;
    m_running = true;
    camera->start();
}

void CameraFrameSource::stop()
{
    m_running = false;
    if (m_feed)
        m_feed->stop();
}

bool CameraFrameSource::isTorchAvailable() const
{
    return m_feed && m_feed->isTorchAvailable();
}

void CameraFrameSource::setTorchOn(bool on)
{
    if (m_feed)
        m_feed->setTorchOn(on);
}

// Kept until the camera is first needed: showing the screen is no reason to load the module.
void CameraFrameSource::setPreview(QWidget* preview)
{
    m_preview = preview;
    if (m_feed)
        m_feed->setPreview(preview);
}

} // namespace scan
