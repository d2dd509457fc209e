#pragma once

#include "platform/bluetooth/CentralManager.h"

#include <QHash>
#include <QPointer>
#include <QSet>

class QBluetoothDeviceDiscoveryAgent;
class QBluetoothDeviceInfo;
class QBluetoothLocalDevice;

namespace bluetooth {

class QtPeripheral;

// The central over QtBluetooth: the adapter's state from QBluetoothLocalDevice (no adapter
// means unsupported), scanning with the LE discovery agent (Linux cannot filter by service, so
// the filter is applied to each device's advertised services), and one QLowEnergyController per
// peripheral.
class QtCentralManager final : public CentralManager {
public:
    QtCentralManager(CentralManagerDelegate* delegate, QObject* parent);
    ~QtCentralManager() override;

    void scanForPeripherals(const QList<Uuid>& services) override;
    void stopScan() override;
    void connectPeripheral(Peripheral* peripheral) override;
    void cancelPeripheralConnection(Peripheral* peripheral) override;

    // From the peripherals' controllers.
    void peripheralConnected(QtPeripheral* peripheral);
    void peripheralFailed(QtPeripheral* peripheral, const QString& error);
    void peripheralDisconnected(QtPeripheral* peripheral, const Error& error);

private:
    ManagerState currentState() const;
    void deviceSeen(const QBluetoothDeviceInfo& info);

    QBluetoothLocalDevice* m_local = nullptr;
    QBluetoothDeviceDiscoveryAgent* m_agent = nullptr;
    QList<Uuid> m_scanServices;
    QSet<QString> m_reported;
    QHash<QString, QPointer<QtPeripheral>> m_peripherals;
};

} // namespace bluetooth
