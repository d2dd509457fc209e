/*
 * Constructs a characteristic as a QObject child of its service, and recovers that service from
 * the parent pointer, which is always the service it was created with.
 */
#include "platform/bluetooth/Characteristic.h"

#include "platform/bluetooth/Service.h"

namespace bluetooth {

Characteristic::Characteristic(const Uuid& uuid, Properties properties, Service* service)
    : QObject(service)
    , m_uuid(uuid)
    , m_properties(properties)
{
}

Service* Characteristic::service() const
{
    // The constructor only accepts a Service as parent, so this cast always gets a Service back.
    return static_cast<Service*>(parent());
}

} // namespace bluetooth
