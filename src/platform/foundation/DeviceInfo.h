#pragma once

#include <QString>

namespace platform {

struct DeviceInfo {
    static QString machine();          // the uname machine field, e.g. "x86_64"
    static QString deviceName();       // the host name
    static QString systemVersion();    // the OS version string
    static int systemMajorVersion();
};

struct AppInfo {
    static QString shortVersion();     // e.g. "1.0.0"
    static int buildNumber();
};

} // namespace platform
