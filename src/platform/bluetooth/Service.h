#pragma once

#include "platform/bluetooth/Characteristic.h"

#include "platform/bluetooth/Uuid.h"
#include <QObject>

#include <vector>

namespace bluetooth {

class Peripheral;

// A discovered service, owned by its peripheral, owning its characteristics (empty until they
// are discovered).
class Service : public QObject {
public:
    Service(const Uuid& uuid, Peripheral* peripheral);

    Uuid uuid() const { return m_uuid; }
    Peripheral* peripheral() const;
    const std::vector<Characteristic*>& characteristics() const { return m_characteristics; }
    // The characteristic with this UUID (16-bit comparison), or null.
    Characteristic* characteristic(const Uuid& uuid) const;

    Characteristic* addCharacteristic(const Uuid& uuid, Characteristic::Properties properties);
    void clearCharacteristics();

private:
    Uuid m_uuid;
    std::vector<Characteristic*> m_characteristics;
};

} // namespace bluetooth
