#pragma once

#include "platform/media/CameraApi.h"

#include <QString>

namespace media {

// The camera module, loaded the first time a screen needs the camera. A module that cannot be
// loaded is logged with the reason and tried again on the next use; the user is told
// unavailableMessage by the screen that needed it.
class CameraModule {
public:
    // The module's interface, or null when the module cannot be loaded.
    static CameraApi* api();
    static bool isAvailable() { return api() != nullptr; }

    static inline const QString unavailableMessage = QStringLiteral("相机组件不可用，请重新安装应用");
};

} // namespace media
