/*
 * Implements a service as a QObject child of its peripheral. The service keeps its own list of
 * characteristics, created as its children and deleted explicitly by clearCharacteristics.
 */
#include "platform/bluetooth/Service.h"

#include "platform/bluetooth/BluetoothTypes.h"
#include "platform/bluetooth/Peripheral.h"

namespace bluetooth {

Service::Service(const Uuid& uuid, Peripheral* peripheral)
    : QObject(peripheral)
    , m_uuid(uuid)
{
}

Peripheral* Service::peripheral() const
{
    return static_cast<Peripheral*>(parent());
}

Characteristic* Service::characteristic(const Uuid& uuid) const
{
    // Compares with sameUuid, and the first match in discovery order wins when two characteristics
    // share a UUID.
    for (Characteristic* c : m_characteristics)
        if (sameUuid(c->uuid(), uuid))
            return c;
    return nullptr;
}

Characteristic* Service::addCharacteristic(const Uuid& uuid, Characteristic::Properties properties)
{
    auto* c = new Characteristic(uuid, properties, this);
    m_characteristics.push_back(c);
    return c;
}

void Service::clearCharacteristics()
{
    for (Characteristic* c : m_characteristics)
        delete c;
    m_characteristics.clear();
}

} // namespace bluetooth
