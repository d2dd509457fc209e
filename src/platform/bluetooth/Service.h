#pragma once

#include "platform/bluetooth/Characteristic.h"

#include <QBluetoothUuid>
#include <QObject>

#include <vector>

namespace bluetooth {

class Peripheral;

// A discovered service, owned by its peripheral, owning its characteristics (empty until they
// are discovered).
class Service : public QObject {
public:
    Service(const QBluetoothUuid& uuid, Peripheral* peripheral);

    QBluetoothUuid uuid() const { return m_uuid; }
    Peripheral* peripheral() const;
    const std::vector<Characteristic*>& characteristics() const { return m_characteristics; }
    // The characteristic with this UUID (16-bit comparison), or null.
    Characteristic* characteristic(const QBluetoothUuid& uuid) const;

    Characteristic* addCharacteristic(const QBluetoothUuid& uuid, Characteristic::Properties properties);
    void clearCharacteristics();

private:
    QBluetoothUuid m_uuid;
    std::vector<Characteristic*> m_characteristics;
};

} // namespace bluetooth
