#pragma once

#include "platform/bluetooth/BluetoothAdapter.h"
#include "platform/bluetooth/CentralManager.h"

#include <QHash>
#include <QPointer>
#include <QSet>

#include <memory>

namespace bluetooth {

class AdapterPeripheral;

// The central over the local adapter, which the module "bluetooth" provides and which is
// loaded when the first such central is made. No adapter means unsupported; so does a module
// that cannot be loaded, which isComponentMissing() then tells apart. The adapter cannot
// filter a scan by service (Linux cannot), so the filter is applied to each device's
// advertised services here.
class AdapterCentralManager final : public CentralManager {
public:
    AdapterCentralManager(CentralManagerDelegate* delegate, QObject* parent);
    ~AdapterCentralManager() override;

    bool isComponentMissing() const override { return !m_adapter; }
    void scanForPeripherals(const QList<Uuid>& services) override;
    void stopScan() override;
    void connectPeripheral(Peripheral* peripheral) override;
    void cancelPeripheralConnection(Peripheral* peripheral) override;

    // For the peripherals: their links, and what their links report.
    std::unique_ptr<adapter::Link> link(const QString& identifier, adapter::Link::Events events);
    void peripheralConnected(AdapterPeripheral* peripheral);
    void peripheralFailed(AdapterPeripheral* peripheral, const QString& error);
    void peripheralDisconnected(AdapterPeripheral* peripheral, const Error& error);

private:
    ManagerState currentState() const;
    void powerChanged();
    void deviceSeen(const adapter::Device& device);

    std::unique_ptr<adapter::Adapter> m_adapter;
    QList<Uuid> m_scanServices;
    QSet<QString> m_reported;
    QHash<QString, QPointer<AdapterPeripheral>> m_peripherals;
};

} // namespace bluetooth
