/*
 * Answers the simulated peripherals' calls on behalf of a scripted device and counts its live
 * links. Both connectionCount() and notify() reach the device's peripherals by asking every
 * central attached to SimulatedRadio::shared() for those bound to this device, so a device that
 * was never added, or whose centrals have detached, has no connections and notifies no one.
 */
#include "platform/bluetooth/SimulatedDevice.h"

#include "platform/bluetooth/SimulatedCentralManager.h"
#include "platform/bluetooth/SimulatedPeripheral.h"
#include "platform/bluetooth/SimulatedRadio.h"

namespace bluetooth {

SimulatedDevice::SimulatedDevice(const QString& identifier, QObject* parent)
    : QObject(parent)
    , m_identifier(identifier)
{
}

SimulatedDevice::~SimulatedDevice()
{
    // Drops this device from the radio's list, so that the radio's lookups by identifier stop
    // finding it.
    SimulatedRadio::shared().removeDevice(this);
}

int SimulatedDevice::connectionCount() const
{
    int count = 0;
    // A peripheral counts only while its state is Connected; one that is still connecting or has
    // dropped its link adds nothing.
    for (SimulatedCentralManager* central : SimulatedRadio::shared().centrals())
        for (SimulatedPeripheral* p : central->peripheralsFor(this))
            count += p->state() == Peripheral::State::Connected ? 1 : 0;
    return count;
}

Error SimulatedDevice::receiveWrite(const Uuid&, const QByteArray&)
{
    // By default every write is accepted.
    return std::nullopt;
}

void SimulatedDevice::subscriptionChanged(const Uuid&, bool)
{
}

void SimulatedDevice::notify(const Uuid& characteristic, const QByteArray& value)
{
    // Silent: nothing is sent at all.
    if (m_fault == Fault::Silent)
        return;
    const Error error = m_fault == Fault::NotificationFails
        ? Error(QStringLiteral("notification failed")) : std::nullopt;
    // Offered to every peripheral bound to this device; each one delivers it only when connected
    // and subscribed.
    for (SimulatedCentralManager* central : SimulatedRadio::shared().centrals())
        for (SimulatedPeripheral* p : central->peripheralsFor(this))
            p->deliverNotification(characteristic, value, error);
}

} // namespace bluetooth
