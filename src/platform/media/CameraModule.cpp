#include "platform/media/CameraModule.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Plugin.h"

namespace media {

CameraApi* CameraModule::api()
{
    // The loader logs why a module could not be had.
    return platform::Plugin::api<CameraApi, CameraLog>(
        QStringLiteral("camera"), "oaCamera", [](const QString& line) { platform::log::warning(line); });
}

} // namespace media
