/*
 * A peripheral over one adapter Link, which is made on the first connection and kept afterwards.
 * linkEvents binds the link's callbacks to this object. Connection outcomes go to the central,
 * discovery rebuilds the Service and Characteristic tree, and results of writes and notification
 * changes are matched, by service UUID, to the characteristic waiting in m_pendingWrite or
 * m_pendingNotify. When the link already knows the services or characteristics asked for, the
 * answer comes from that knowledge on a later turn of the main queue.
 */
#include "platform/bluetooth/AdapterPeripheral.h"

#include "platform/bluetooth/AdapterCentralManager.h"
#include "platform/foundation/MainQueue.h"

#include <algorithm>

namespace bluetooth {

AdapterPeripheral::AdapterPeripheral(const QString& identifier, const QString& name, AdapterCentralManager* central)
    : Peripheral(identifier, name, central)
    , m_central(central)
{
}

AdapterPeripheral::~AdapterPeripheral() = default;

adapter::Link::Events AdapterPeripheral::linkEvents()
{
    adapter::Link::Events events;
    events.connected = [this] { m_central->peripheralConnected(this); };
    events.disconnected = [this] { m_central->peripheralDisconnected(this, std::nullopt); };
    events.failed = [this](const QString& error) { m_central->peripheralFailed(this, error); };
    events.servicesDiscovered = [this] { servicesDiscovered(); };
    events.detailsDiscovered = [this](const QUuid& service) { characteristicsDiscovered(service); };
    events.valueChanged = [this](const QUuid& service, const QUuid& characteristic, const QByteArray& value) {
        // Values for a service or characteristic not in the current tree are dropped.
        Service* ours = serviceFor(service);
        Characteristic* c = ours ? ours->characteristic(Uuid(characteristic)) : nullptr;
        if (!c)
            return;
        c->setValue(value);
        tellDelegate([&](PeripheralDelegate* d) { d->peripheralDidUpdateValue(this, c, std::nullopt); });
    };
    events.written = [this](const QUuid& service) {
        // take removes the entry. The QPointer is null when nothing was pending or when the
        // characteristic has since been deleted; either way no report is made.
        QPointer<Characteristic> c = m_pendingWrite.take(service);
        if (c)
            tellDelegate([&](PeripheralDelegate* d) { d->peripheralDidWriteValue(this, c, std::nullopt); });
    };
    events.notificationChanged = [this](const QUuid& service, bool notifying) {
        QPointer<Characteristic> c = m_pendingNotify.take(service);
        if (!c)
            return;
        // The notifying flag follows what the link reports, not what was requested.
        c->setNotifying(notifying);
        tellDelegate([&](PeripheralDelegate* d) { d->peripheralDidUpdateNotificationState(this, c, std::nullopt); });
    };
    events.serviceFailed = [this](const QUuid& service, adapter::ServiceFailure failure, const QString& text) {
        serviceFailed(service, failure, text);
    };
    return events;
}

void AdapterPeripheral::connectToDevice()
{
    // The link is made once and reused on later connections.
    if (!m_link)
        m_link = m_central->link(identifier(), linkEvents());
    if (m_link) {
        m_link->connectToDevice();
        return;
    }
    // The adapter no longer knows the device: the attempt fails, on a later turn.
    platform::MainQueue::main().runAsync([this] {
        m_central->peripheralFailed(this, QStringLiteral("the device is unknown to the adapter"));
    }, this);
}

void AdapterPeripheral::disconnectFromDevice()
{
    if (m_link)
        m_link->disconnectFromDevice();
    // Notification flags are cleared locally at once, without waiting for a notificationChanged
    // event.
    for (Service* s : services())
        for (Characteristic* c : s->characteristics())
            c->setNotifying(false);
}

// This compares pointers against the current list, so a Service not in that list counts as
// foreign.
Service* AdapterPeripheral::ownService(Service* service) const
{
    const auto& list = services();
    return std::find(list.begin(), list.end(), service) != list.end() ? service : nullptr;
}

Service* AdapterPeripheral::serviceFor(const QUuid& uuid) const
{
    // The match uses exact QUuid equality, not sameUuid.
    for (Service* s : services())
        if (s->uuid().toQUuid() == uuid)
            return s;
    return nullptr;
}

void AdapterPeripheral::servicesDiscovered()
{
    // Each discovery rebuilds the tree from scratch. Old services and anything waiting on them are
    // dropped, and every remote service is closed before the wanted ones are reopened. With an
    // empty wanted list every service is opened; a service the link cannot open is left out.
    clearServices();
    m_pendingWrite.clear();
    m_pendingNotify.clear();
    m_link->closeServices();
    for (const QUuid& uuid : m_link->services()) {
        if (!m_wantedServices.isEmpty() && !containsUuid(m_wantedServices, Uuid(uuid)))
            continue;
        if (m_link->openService(uuid))
            addService(Uuid(uuid));
    }
    tellDelegate([this](PeripheralDelegate* d) { d->peripheralDidDiscoverServices(this, std::nullopt); });
}

void AdapterPeripheral::characteristicsDiscovered(const QUuid& uuid)
{
    Service* service = serviceFor(uuid);
    if (!service)
        return;
    // The characteristics are replaced as a whole; the property bits pass through unchanged.
    service->clearCharacteristics();
    for (const adapter::CharacteristicInfo& c : m_link->characteristics(uuid))
        service->addCharacteristic(Uuid(c.uuid), Characteristic::Properties(c.properties));
    tellDelegate([&](PeripheralDelegate* d) { d->peripheralDidDiscoverCharacteristics(this, service, std::nullopt); });
}

void AdapterPeripheral::serviceFailed(const QUuid& uuid, adapter::ServiceFailure failure, const QString& text)
{
    using adapter::ServiceFailure;
    const Error error = text;
    // An Operation failure ends both a pending write and a pending notification change on the
    // service, so it can produce two error reports. Other ends neither.
    if (failure == ServiceFailure::CharacteristicWrite || failure == ServiceFailure::Operation) {
        if (QPointer<Characteristic> c = m_pendingWrite.take(uuid))
            tellDelegate([&](PeripheralDelegate* d) { d->peripheralDidWriteValue(this, c, error); });
    }
    if (failure == ServiceFailure::DescriptorWrite || failure == ServiceFailure::Operation) {
        if (QPointer<Characteristic> c = m_pendingNotify.take(uuid))
            tellDelegate([&](PeripheralDelegate* d) { d->peripheralDidUpdateNotificationState(this, c, error); });
    }
}

void AdapterPeripheral::discoverServices(const QList<Uuid>& uuids)
{
    if (state() != State::Connected || !m_link)
        return;
    m_wantedServices = uuids;
    // The queued servicesDiscovered also applies the new wanted list to the services already
    // found.
    if (m_link->servicesKnown()) {
        // The adapter will not discover again: answer from what it found.
        platform::MainQueue::main().runAsync([this] { servicesDiscovered(); }, this);
        return;
    }
    m_link->discoverServices();
}

void AdapterPeripheral::discoverCharacteristics(Service* service)
{
    if (state() != State::Connected || !m_link || !ownService(service))
        return;
    const QUuid uuid = service->uuid().toQUuid();
    // The guard drops the queued answer if the Service is deleted before it runs.
    if (m_link->detailsKnown(uuid)) {
        QPointer<Service> guard(service);
        platform::MainQueue::main().runAsync([this, guard] {
            if (guard)
                characteristicsDiscovered(guard->uuid().toQUuid());
        }, this);
        return;
    }
    m_link->discoverDetails(uuid);
}

void AdapterPeripheral::setNotifyValue(bool enabled, Characteristic* characteristic)
{
    Service* service = characteristic ? ownService(characteristic->service()) : nullptr;
    if (state() != State::Connected || !m_link || !service)
        return;
    const QUuid uuid = service->uuid().toQUuid();
    // The entry is recorded before the call so that a notificationChanged or serviceFailed event
    // finds it. When the link refuses, the queued task removes the entry and reports an error
    // instead.
    m_pendingNotify.insert(uuid, characteristic);
    if (m_link->setNotifying(uuid, characteristic->uuid().toQUuid(), enabled))
        return;
    QPointer<Characteristic> guard(characteristic);
    platform::MainQueue::main().runAsync([this, uuid, guard] {
        m_pendingNotify.remove(uuid);
        if (guard)
            tellDelegate([&](PeripheralDelegate* d) {
                d->peripheralDidUpdateNotificationState(this, guard, QStringLiteral("the characteristic does not notify"));
            });
    }, this);
}

void AdapterPeripheral::writeValue(const QByteArray& value, Characteristic* characteristic)
{
    Service* service = characteristic ? ownService(characteristic->service()) : nullptr;
    if (state() != State::Connected || !m_link || !service)
        return;
    const QUuid uuid = service->uuid().toQUuid();
    // Only one write per service is tracked: a second write on the same service before the answer
    // replaces this entry. The result arrives through written or serviceFailed.
    m_pendingWrite.insert(uuid, characteristic);
    m_link->write(uuid, characteristic->uuid().toQUuid(), value);
}

} // namespace bluetooth
