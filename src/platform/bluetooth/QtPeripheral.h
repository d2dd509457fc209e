#pragma once

#include "platform/bluetooth/Peripheral.h"

#include <QBluetoothDeviceInfo>
#include <QHash>
#include <QPointer>

class QLowEnergyController;
class QLowEnergyService;

namespace bluetooth {

class QtCentralManager;

// A peripheral over QLowEnergyController (central role). Each discovered service keeps its
// QLowEnergyService; notifications are switched through the client configuration descriptor.
class QtPeripheral final : public Peripheral {
public:
    QtPeripheral(const QBluetoothDeviceInfo& info, QtCentralManager* central);
    ~QtPeripheral() override;

    void discoverServices(const QList<Uuid>& uuids) override;
    void discoverCharacteristics(Service* service) override;
    void setNotifyValue(bool enabled, Characteristic* characteristic) override;
    void writeValue(const QByteArray& value, Characteristic* characteristic) override;

    // For the central.
    void connectToDevice();
    void disconnectFromDevice();

private:
    QLowEnergyService* remoteService(const Service* service) const;
    Service* serviceFor(const QLowEnergyService* remote) const;
    void watch(QLowEnergyService* remote);
    void servicesDiscovered();
    void characteristicsDiscovered(QLowEnergyService* remote);

    QtCentralManager* m_central;
    QBluetoothDeviceInfo m_info;
    QLowEnergyController* m_controller = nullptr;
    QList<Uuid> m_wantedServices;
    QHash<Service*, QLowEnergyService*> m_remote;
    // What the delegate waits for on each service, to name the operation an error belongs to.
    QHash<QLowEnergyService*, QPointer<Characteristic>> m_pendingWrite;
    QHash<QLowEnergyService*, QPointer<Characteristic>> m_pendingNotify;
};

} // namespace bluetooth
