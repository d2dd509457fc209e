#pragma once

#include "platform/bluetooth/BluetoothAdapter.h"
#include "platform/bluetooth/Peripheral.h"

#include <QHash>
#include <QPointer>

#include <memory>

namespace bluetooth {

class AdapterCentralManager;

// A peripheral over one link of the adapter, made on the first connection. Its services are
// known to the link by UUID; what the delegate waits for on each service is kept here, to name
// the operation an error belongs to.
class AdapterPeripheral final : public Peripheral {
public:
    AdapterPeripheral(const QString& identifier, const QString& name, AdapterCentralManager* central);
    ~AdapterPeripheral() override;

    void discoverServices(const QList<Uuid>& uuids) override;
    void discoverCharacteristics(Service* service) override;
    void setNotifyValue(bool enabled, Characteristic* characteristic) override;
    void writeValue(const QByteArray& value, Characteristic* characteristic) override;

    // For the central.
    void connectToDevice();
    void disconnectFromDevice();

private:
    adapter::Link::Events linkEvents();
    // The service of this peripheral, or null (a service of another one, or gone).
    Service* ownService(Service* service) const;
    Service* serviceFor(const QUuid& uuid) const;
    void servicesDiscovered();
    void characteristicsDiscovered(const QUuid& uuid);
    void serviceFailed(const QUuid& uuid, adapter::ServiceFailure failure, const QString& text);

    AdapterCentralManager* m_central;
    std::unique_ptr<adapter::Link> m_link;
    QList<Uuid> m_wantedServices;
    QHash<QUuid, QPointer<Characteristic>> m_pendingWrite;
    QHash<QUuid, QPointer<Characteristic>> m_pendingNotify;
};

} // namespace bluetooth
