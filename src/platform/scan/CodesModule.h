#pragma once

#include "platform/scan/CodesApi.h"

#include <QString>

namespace scan {

// The code module, loaded the first time codes are read or drawn. A module that cannot be
// loaded is logged with the reason and tried again on the next use; the user is told
// unavailableMessage by the screen that needed it. Safe to use from any thread.
class CodesModule {
public:
    // The module's interface, or null when the module cannot be loaded.
    static CodesApi* api();
    static bool isAvailable() { return api() != nullptr; }

    static inline const QString unavailableMessage = QStringLiteral("扫码组件不可用，请重新安装应用");
};

} // namespace scan
