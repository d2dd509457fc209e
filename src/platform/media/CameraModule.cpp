#include "platform/media/CameraModule.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Plugin.h"

#include <atomic>

namespace media {

CameraApi* CameraModule::api()
{
    static std::atomic<CameraApi*> loaded{nullptr};
    if (CameraApi* api = loaded.load(std::memory_order_acquire))
        return api;
    // The loader logs why a module could not be had.
    auto* entry = platform::Plugin::entryAs<OaCameraEntry>(QStringLiteral("camera"), "oaCamera");
    if (!entry)
        return nullptr;
    CameraApi* api = entry([](const QString& line) { platform::log::warning(line); });
    loaded.store(api, std::memory_order_release);
    return api;
}

} // namespace media
