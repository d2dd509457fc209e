/*
 * Holds the shared peripheral bookkeeping: each service is created as a QObject child of the
 * peripheral and tracked in a list. clearServices deletes the services and empties that list.
 */
#include "platform/bluetooth/Peripheral.h"

namespace bluetooth {

Peripheral::Peripheral(const QString& identifier, const QString& name, QObject* parent)
    : QObject(parent)
    , m_identifier(identifier)
    , m_name(name)
{
}

Service* Peripheral::addService(const Uuid& uuid)
{
    auto* service = new Service(uuid, this);
    m_services.push_back(service);
    return service;
}

void Peripheral::clearServices()
{
    for (Service* s : m_services)
        delete s;
    // Emptying the list after deleting keeps services() from handing out freed pointers.
    m_services.clear();
}

} // namespace bluetooth
