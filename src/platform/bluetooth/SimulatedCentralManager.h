#pragma once

#include "platform/bluetooth/CentralManager.h"

#include <QHash>
#include <QPointer>
#include <QSet>

namespace bluetooth {

class SimulatedDevice;
class SimulatedPeripheral;

// The central of the simulated backend, over SimulatedRadio::shared(). Every answer comes on a
// later turn of the main queue, as from a radio.
class SimulatedCentralManager final : public CentralManager {
public:
    SimulatedCentralManager(CentralManagerDelegate* delegate, QObject* parent);
    ~SimulatedCentralManager() override;

    Authorization authorization() const override;
    void scanForPeripherals(const QList<Uuid>& services) override;
    void stopScan() override;
    void connectPeripheral(Peripheral* peripheral) override;
    void cancelPeripheralConnection(Peripheral* peripheral) override;

    // From the radio.
    void radioStateChanged(ManagerState state);
    void deviceAppeared(SimulatedDevice* device);
    // The peripherals of this central bound to a device.
    QList<SimulatedPeripheral*> peripheralsFor(const SimulatedDevice* device) const;

private:
    SimulatedPeripheral* peripheralFor(SimulatedDevice* device);
    void disconnect(SimulatedPeripheral* peripheral, const Error& error);

    QList<Uuid> m_scanServices;
    QSet<QString> m_reported;
    QHash<QString, QPointer<SimulatedPeripheral>> m_peripherals;
};

} // namespace bluetooth
