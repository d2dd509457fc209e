/*
 * Answers questions about the machine, the system and this build from uname, QSysInfo and
 * build-time constants, working each answer out anew on every call.
 */
#include "platform/foundation/DeviceInfo.h"

#include <QRegularExpression>
#include <QSysInfo>

#include <sys/utsname.h>

namespace platform {

QString DeviceInfo::machine()
{
    utsname name{};
    // When uname fails, Qt's name for the CPU architecture is used instead.
    if (uname(&name) != 0)
        return QSysInfo::currentCpuArchitecture();
    return QString::fromLocal8Bit(name.machine);
}

QString DeviceInfo::deviceName()
{
    return QSysInfo::machineHostName();
}

QString DeviceInfo::systemVersion()
{
    const QString product = QSysInfo::productVersion();
    // An empty or "unknown" product version falls back to the kernel's version string.
    if (!product.isEmpty() && product != QLatin1String("unknown"))
        return product;
    return QSysInfo::kernelVersion();
}

int DeviceInfo::systemMajorVersion()
{
    // Versions come as "12", "22.04", "6.1.0-13-amd64" or a rolling "n/a": take the leading
    // number, or 0 when there is none.
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*(\\d{1,9})"));
    const auto match = leadingNumber.match(systemVersion());
    // At most nine digits are taken, which keeps the number within an int.
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QString AppInfo::shortVersion()
{
    return QStringLiteral(OA_SHORT_VERSION);
}

int AppInfo::buildNumber()
{
    return OA_BUILD_NUMBER;
}

} // namespace platform
