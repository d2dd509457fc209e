#include "app/qiesongdian/SimulatedPadlocks.h"

#include "app/qiesongdian/SimulatedPadlock.h"
#include "platform/bluetooth/SimulatedRadio.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace app {

void startSimulatedPadlocks()
{
    const auto& settings = platform::Settings::shared();
    if (settings.value(QStringLiteral("bluetooth.backend")) != QStringLiteral("simulated"))
        return;
    const QString mac = settings.value(QStringLiteral("demo.padlock.mac"));
    const auto constants = LockConstants::fromSettings();
    if (!constants || !QRegularExpression(QStringLiteral("^[0-9a-f]{12}$")).match(mac).hasMatch()) {
        platform::log::warning(QStringLiteral("simulated padlock not started: demo.padlock.mac or the lock constants are not set"));
        return;
    }
    auto* padlock = new SimulatedPadlock(mac, *constants, QCoreApplication::instance());
    padlock->setPressAfterSubscription(4.0);
    bluetooth::SimulatedRadio::shared().addDevice(padlock);
    platform::log::info(QStringLiteral("simulated padlock %1 on the air").arg(mac));
}

} // namespace app
