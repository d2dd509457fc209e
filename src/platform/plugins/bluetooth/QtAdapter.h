#pragma once

#include "platform/bluetooth/BluetoothAdapter.h"

#include <QBluetoothDeviceInfo>
#include <QHash>
#include <QObject>

class QBluetoothDeviceDiscoveryAgent;
class QBluetoothLocalDevice;

namespace bluetooth::adapter {

// The adapter over QtBluetooth: its power from QBluetoothLocalDevice (invalid: no adapter),
// scanning with the LE discovery agent, links over QLowEnergyController. Devices seen are kept
// by identifier, since a controller is made from what the scan found.
class QtAdapter final : public QObject, public Adapter {
public:
    explicit QtAdapter(Events events);
    ~QtAdapter() override;

    Power power() const override;
    void startScan() override;
    void stopScan() override;
    std::unique_ptr<Link> link(const QString& identifier, Link::Events events) override;

private:
    void seen(const QBluetoothDeviceInfo& info);

    Events m_events;
    QBluetoothLocalDevice* m_local = nullptr;
    QBluetoothDeviceDiscoveryAgent* m_agent = nullptr;
    QHash<QString, QBluetoothDeviceInfo> m_devices;
};

} // namespace bluetooth::adapter
