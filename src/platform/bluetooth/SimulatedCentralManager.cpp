/*
 * Implements the central over the shared SimulatedRadio, which supplies the devices, their faults,
 * the authorization and the power state. Scans, connects and disconnects change state at once, and
 * every delegate report goes through the main queue. Queued calls check again, through QPointer
 * guards and the current state, that what they report still holds. There is one
 * SimulatedPeripheral for each device identifier, kept across scans.
 */
#include "platform/bluetooth/SimulatedCentralManager.h"

#include "platform/bluetooth/SimulatedDevice.h"
#include "platform/bluetooth/SimulatedPeripheral.h"
#include "platform/bluetooth/SimulatedRadio.h"
#include "platform/foundation/MainQueue.h"

namespace bluetooth {

namespace {

bool advertisesAny(const SimulatedDevice* device, const QList<Uuid>& services)
{
    // An empty filter accepts every device, as the Qt central does.
    if (services.isEmpty())
        return true;
    for (const Uuid& uuid : device->advertisement().serviceUuids)
        if (containsUuid(services, uuid))
            return true;
    return false;
}

} // namespace

SimulatedCentralManager::SimulatedCentralManager(CentralManagerDelegate* delegate, QObject* parent)
    : CentralManager(delegate, parent)
{
    // Registers with the shared radio. The destructor detaches, so the radio holds no pointer to a
    // manager that is gone.
    SimulatedRadio::shared().attach(this);
    reportStateLater(SimulatedRadio::shared().state());
}

SimulatedCentralManager::~SimulatedCentralManager()
{
    SimulatedRadio::shared().detach(this);
}

Authorization SimulatedCentralManager::authorization() const
{
    return SimulatedRadio::shared().authorization();
}

void SimulatedCentralManager::scanForPeripherals(const QList<Uuid>& services)
{
    if (state() != ManagerState::PoweredOn)
        return;
    m_scanServices = services;
    m_reported.clear();
    setScanning(true);
    // Devices already present when the scan starts are offered at once.
    for (SimulatedDevice* device : SimulatedRadio::shared().devices())
        deviceAppeared(device);
}

void SimulatedCentralManager::stopScan()
{
    setScanning(false);
}

void SimulatedCentralManager::deviceAppeared(SimulatedDevice* device)
{
    // The service filter is checked now. Everything else is checked again when the queued report
    // runs.
    if (!isScanning() || !advertisesAny(device, m_scanServices))
        return;
    QPointer<SimulatedDevice> guard(device);
    platform::MainQueue::main().runAsync([this, guard] {
        // The scan may have stopped, or the device gone, in between.
        if (!guard || !isScanning() || m_reported.contains(guard->identifier())
            || !SimulatedRadio::shared().devices().contains(guard.data()))
            return;
        // Once reported, an identifier is skipped for the rest of this scan. scanForPeripherals
        // clears the set again.
        m_reported.insert(guard->identifier());
        SimulatedPeripheral* p = peripheralFor(guard);
        const AdvertisementData advertisement = guard->advertisement();
        const int rssi = guard->rssi();
        tellDelegate([&](CentralManagerDelegate* d) {
            d->centralManagerDidDiscoverPeripheral(this, p, advertisement, rssi);
        });
    }, this);
}

SimulatedPeripheral* SimulatedCentralManager::peripheralFor(SimulatedDevice* device)
{
    // The same identifier always maps to the same peripheral object, unless that object was
    // deleted and the QPointer slot reads null.
    auto& slot = m_peripherals[device->identifier()];
    if (!slot)
        slot = new SimulatedPeripheral(device->identifier(), device->name(), this);
    return slot;
}

QList<SimulatedPeripheral*> SimulatedCentralManager::peripheralsFor(const SimulatedDevice* device) const
{
    QList<SimulatedPeripheral*> list;
    // Holds at most one peripheral per identifier, so the list has zero or one entries.
    if (auto p = m_peripherals.value(device->identifier()))
        list.append(p);
    return list;
}

void SimulatedCentralManager::connectPeripheral(Peripheral* peripheral)
{
    auto* p = dynamic_cast<SimulatedPeripheral*>(peripheral);
    if (!p || state() != ManagerState::PoweredOn || p->state() != Peripheral::State::Disconnected)
        return;
    // Connecting is set right away, so a cancel or a second connect before the queued step sees
    // it.
    p->setState(Peripheral::State::Connecting);
    QPointer<SimulatedPeripheral> guard(p);
    platform::MainQueue::main().runAsync([this, guard] {
        if (!guard || guard->state() != Peripheral::State::Connecting)
            return;
        SimulatedDevice* device = SimulatedRadio::shared().device(guard->identifier());
        // A device that the radio no longer has is treated as a failed connect.
        const auto fault = device ? device->fault() : SimulatedDevice::Fault::ConnectFails;
        // An unreachable device is left Connecting with no report until the connection is
        // cancelled.
        if (fault == SimulatedDevice::Fault::Unreachable)
            return;
        if (fault == SimulatedDevice::Fault::ConnectFails) {
            guard->setState(Peripheral::State::Disconnected);
            tellDelegate([&](CentralManagerDelegate* d) {
                d->centralManagerDidFailToConnectPeripheral(this, guard, QStringLiteral("connection failed"));
            });
            return;
        }
        guard->setState(Peripheral::State::Connected);
        tellDelegate([&](CentralManagerDelegate* d) { d->centralManagerDidConnectPeripheral(this, guard); });
    }, this);
}

void SimulatedCentralManager::cancelPeripheralConnection(Peripheral* peripheral)
{
    auto* p = dynamic_cast<SimulatedPeripheral*>(peripheral);
    if (!p || p->state() == Peripheral::State::Disconnected)
        return;
    // Both Connecting and Connected links are reported as disconnected, with no error.
    disconnect(p, std::nullopt);
}

void SimulatedCentralManager::disconnect(SimulatedPeripheral* peripheral, const Error& error)
{
    // The link is dropped right away, and the delegate hears of it later through the main queue.
    peripheral->dropLink();
    QPointer<SimulatedPeripheral> guard(peripheral);
    // The error is captured by value, because the caller's reference may not outlive the queued
    // call.
    platform::MainQueue::main().runAsync([this, guard, error] {
        if (guard)
            tellDelegate([&](CentralManagerDelegate* d) { d->centralManagerDidDisconnectPeripheral(this, guard, error); });
    }, this);
}

void SimulatedCentralManager::radioStateChanged(ManagerState newState)
{
    // Losing power ends the scan and disconnects every link that is not already Disconnected, with
    // "Bluetooth is off" as the error.
    if (newState != ManagerState::PoweredOn) {
        setScanning(false);
        for (const auto& p : m_peripherals)
            if (p && p->state() != Peripheral::State::Disconnected)
                disconnect(p, QStringLiteral("Bluetooth is off"));
    }
    // The new state is queued after the disconnect reports above.
    platform::MainQueue::main().runAsync([this, newState] { updateState(newState); }, this);
}

} // namespace bluetooth
