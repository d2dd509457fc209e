/*
 * Starts the demo padlocks from settings when the simulated backend is chosen. Each valid MAC gets
 * a SimulatedPadlock with the configured constants, set to press itself 4 seconds after a
 * subscription, and is added to the shared simulated radio.
 */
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
    // SkipEmptyParts drops empty items, so "x,,y" gives two entries and a trailing comma adds
    // none.
    const QStringList macs = settings.value(QStringLiteral("demo.padlock.mac")).split(u',', Qt::SkipEmptyParts);
    const auto constants = LockConstants::fromSettings();
    if (!constants || macs.isEmpty()) {
        platform::log::warning(QStringLiteral("simulated padlock not started: demo.padlock.mac or the lock constants are not set"));
        return;
    }
    // Only lower-case digits pass; an upper-case MAC is rejected with a warning.
    const QRegularExpression valid(QStringLiteral("^[0-9a-f]{12}$"));
    for (const QString& entry : macs) {
        // Trimmed first, so spaces around the commas are allowed.
        const QString mac = entry.trimmed();
        if (!valid.match(mac).hasMatch()) {
            platform::log::warning(QStringLiteral("simulated padlock not started: \"%1\" in demo.padlock.mac is not 12 lower-case hex digits").arg(mac));
            continue;
        }
        // Parented to the application object, so each padlock lives until the application ends.
        auto* padlock = new SimulatedPadlock(mac, *constants, QCoreApplication::instance());
        padlock->setPressAfterSubscription(4.0);
        bluetooth::SimulatedRadio::shared().addDevice(padlock);
        platform::log::info(QStringLiteral("simulated padlock %1 on the air").arg(mac));
    }
}

} // namespace app
