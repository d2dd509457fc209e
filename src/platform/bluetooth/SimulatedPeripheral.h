#pragma once

#include "platform/bluetooth/Peripheral.h"

namespace bluetooth {

class SimulatedDevice;

// A simulated device as one central sees it.
class SimulatedPeripheral final : public Peripheral {
public:
    SimulatedPeripheral(const QString& identifier, const QString& name, QObject* parent);

    void discoverServices(const QList<Uuid>& uuids) override;
    void discoverCharacteristics(Service* service) override;
    void setNotifyValue(bool enabled, Characteristic* characteristic) override;
    void writeValue(const QByteArray& value, Characteristic* characteristic) override;

    // From the device: a notification to deliver when subscribed. Sent while connected and
    // subscribed, it arrives on a later turn even if the link has gone by then.
    void deliverNotification(const Uuid& characteristic, const QByteArray& value, const Error& error);
    // From the central when the link goes.
    void dropLink();

private:
    // The device while it is in range and this peripheral is connected, else null.
    SimulatedDevice* linkedDevice() const;
    // Runs the block on a later turn (`delay` seconds on), only if still connected then.
    void later(std::function<void(SimulatedDevice*)> block, double delay = 0);
};

} // namespace bluetooth
