/*
 * Keeps the process-wide simulated air: the adapter state and authorization, the devices in range
 * held weakly, and the attached centrals. Changes to the state and new devices are pushed at once
 * to every attached central, while lookups filter out devices that have been destroyed.
 */
#include "platform/bluetooth/SimulatedRadio.h"

#include "platform/bluetooth/SimulatedCentralManager.h"
#include "platform/bluetooth/SimulatedDevice.h"

namespace bluetooth {

SimulatedRadio& SimulatedRadio::shared()
{
    // Built on first use and shared by every caller for the life of the process.
    static SimulatedRadio radio;
    return radio;
}

void SimulatedRadio::setState(ManagerState state)
{
    m_state = state;
    // Every attached central is told, even when the state has not changed.
    for (SimulatedCentralManager* central : centrals())
        central->radioStateChanged(state);
}

void SimulatedRadio::addDevice(SimulatedDevice* device)
{
    // Null and already-added devices are ignored, so no central hears of the same device twice.
    if (!device || m_devices.contains(device))
        return;
    m_devices.append(device);
    for (SimulatedCentralManager* central : centrals())
        central->deviceAppeared(device);
}

void SimulatedRadio::removeDevice(SimulatedDevice* device)
{
    m_devices.removeAll(device);
}

QList<SimulatedDevice*> SimulatedRadio::devices() const
{
    QList<SimulatedDevice*> list;
    // Entries of destroyed devices read null through their QPointer and are skipped.
    for (const auto& d : m_devices)
        if (d)
            list.append(d);
    return list;
}

SimulatedDevice* SimulatedRadio::device(const QString& identifier) const
{
    // The first device with that identifier wins.
    for (SimulatedDevice* d : devices())
        if (d->identifier() == identifier)
            return d;
    return nullptr;
}

void SimulatedRadio::reset()
{
    // Devices are only forgotten, never deleted, since the radio does not own them.
    m_devices.clear();
    m_authorization = Authorization::AllowedAlways;
    setState(ManagerState::PoweredOn);
}

void SimulatedRadio::attach(SimulatedCentralManager* central)
{
    m_centrals.append(central);
}

void SimulatedRadio::detach(SimulatedCentralManager* central)
{
    m_centrals.removeAll(central);
}

QList<SimulatedCentralManager*> SimulatedRadio::centrals() const
{
    return m_centrals;
}

} // namespace bluetooth
