/*
 * Drives one peripheral in the central role: connect, discover its services, open service objects,
 * discover their characteristics, switch notifications and write values. Controller and service
 * signals come back as the Events callbacks. The controller is made on the first connectToDevice
 * and reused. Open services are kept by UUID from openService until closeServices or destruction,
 * and each reports its events with that UUID. Calls made before their step (services before
 * discovery, characteristics before discoverDetails) return false or an empty list, or do nothing.
 */
#include "QtLink.h"

#include <QLowEnergyController>
#include <QLowEnergyService>

namespace bluetooth::adapter {

namespace {

// Codes without a case of their own carry their number: an error of value 5 reads "service error
// 5".
QString serviceErrorText(QLowEnergyService::ServiceError error)
{
    switch (error) {
    case QLowEnergyService::CharacteristicWriteError: return QStringLiteral("characteristic write failed");
    case QLowEnergyService::DescriptorWriteError: return QStringLiteral("descriptor write failed");
    case QLowEnergyService::CharacteristicReadError: return QStringLiteral("characteristic read failed");
    case QLowEnergyService::DescriptorReadError: return QStringLiteral("descriptor read failed");
    case QLowEnergyService::OperationError: return QStringLiteral("operation not possible now");
    default: return QStringLiteral("service error %1").arg(int(error));
    }
}

// Read errors fall into Other along with unknown ones; only write and operation errors get a kind
// of their own.
ServiceFailure failureOf(QLowEnergyService::ServiceError error)
{
    switch (error) {
    case QLowEnergyService::CharacteristicWriteError: return ServiceFailure::CharacteristicWrite;
    case QLowEnergyService::DescriptorWriteError: return ServiceFailure::DescriptorWrite;
    case QLowEnergyService::OperationError: return ServiceFailure::Operation;
    default: return ServiceFailure::Other;
    }
}

} // namespace

QtLink::QtLink(const QBluetoothDeviceInfo& info, Events events)
    : m_info(info)
    , m_events(std::move(events))
{
}

QtLink::~QtLink()
{
    // Nothing reaches the layer once its peripheral lets the link go.
    for (QLowEnergyService* remote : std::as_const(m_remote))
        remote->disconnect(this);
    // The controller is silenced as well, so a disconnect it reports while being deleted reaches
    // no callback.
    if (m_controller)
        m_controller->disconnect(this);
    qDeleteAll(m_remote);
    delete m_controller;
}

void QtLink::connectToDevice()
{
    if (!m_controller) {
        // Parented to this link and kept, so reconnecting reuses it and the signal hookups are
        // made once.
        m_controller = QLowEnergyController::createCentral(m_info, this);
        QObject::connect(m_controller, &QLowEnergyController::connected, this, [this] {
            if (m_events.connected)
                m_events.connected();
        });
        QObject::connect(m_controller, &QLowEnergyController::disconnected, this, [this] {
            if (m_events.disconnected)
                m_events.disconnected();
        });
        // The error text is read from the controller when the signal arrives.
        QObject::connect(m_controller, &QLowEnergyController::errorOccurred, this, [this] {
            if (m_events.failed)
                m_events.failed(m_controller->errorString());
        });
        QObject::connect(m_controller, &QLowEnergyController::discoveryFinished, this, [this] {
            if (m_events.servicesDiscovered)
                m_events.servicesDiscovered();
        });
    }
    // Runs on every call, so after a disconnect the same controller connects again.
    m_controller->connectToDevice();
}

void QtLink::disconnectFromDevice()
{
    if (m_controller)
        m_controller->disconnectFromDevice();
}

bool QtLink::servicesKnown() const
{
    // Only DiscoveredState counts; once the controller drops back after a disconnect, services
    // must be discovered again.
    return m_controller && m_controller->state() == QLowEnergyController::DiscoveredState;
}

void QtLink::discoverServices()
{
    if (m_controller)
        m_controller->discoverServices();
}

QList<QUuid> QtLink::services() const
{
    QList<QUuid> list;
    // Without a controller, or before discovery, the list is empty.
    if (m_controller)
        for (const QBluetoothUuid& uuid : m_controller->services())
            list.append(uuid);
    return list;
}

// Service signals are cut before deletion so teardown reaches no callback. The controller stays,
// so services can be opened again afterwards.
void QtLink::closeServices()
{
    for (QLowEnergyService* remote : std::as_const(m_remote))
        remote->disconnect(this);
    qDeleteAll(m_remote);
    m_remote.clear();
}

bool QtLink::openService(const QUuid& service)
{
    // An open service gives true again without a second object; with no controller an unopened
    // service gives false.
    if (!m_controller || m_remote.contains(service))
        return m_remote.contains(service);
    // Qt gives null for a UUID the controller did not discover, so open only after
    // servicesDiscovered.
    QLowEnergyService* remote = m_controller->createServiceObject(QBluetoothUuid(service), this);
    if (!remote)
        return false;
    m_remote.insert(service, remote);
    watch(remote, service);
    return true;
}

bool QtLink::detailsKnown(const QUuid& service) const
{
    // value() gives null for a service that is not open, so this is false then.
    const QLowEnergyService* remote = m_remote.value(service);
    return remote && remote->state() == QLowEnergyService::RemoteServiceDiscovered;
}

void QtLink::discoverDetails(const QUuid& service)
{
    if (QLowEnergyService* remote = m_remote.value(service))
        remote->discoverDetails();
}

QList<CharacteristicInfo> QtLink::characteristics(const QUuid& service) const
{
    QList<CharacteristicInfo> list;
    if (const QLowEnergyService* remote = m_remote.value(service))
        for (const QLowEnergyCharacteristic& c : remote->characteristics())
            list.append({c.uuid(), int(c.properties())});
    return list;
}

bool QtLink::setNotifying(const QUuid& service, const QUuid& characteristic, bool enabled)
{
    QLowEnergyService* remote = m_remote.value(service);
    if (!remote)
        return false;
    // An unknown characteristic yields an invalid one, and its descriptor is invalid too. So false
    // covers both an unknown characteristic and one without a client configuration descriptor.
    const QLowEnergyDescriptor configuration = remote->characteristic(QBluetoothUuid(characteristic))
                                                   .descriptor(QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration);
    if (!configuration.isValid())
        return false;
    // True means only that the write was started; the outcome comes later as notificationChanged,
    // or as serviceFailed with DescriptorWrite.
    remote->writeDescriptor(configuration, enabled ? QLowEnergyCharacteristic::CCCDEnableNotification
                                                   : QLowEnergyCharacteristic::CCCDDisable);
    return true;
}

void QtLink::write(const QUuid& service, const QUuid& characteristic, const QByteArray& value)
{
    if (QLowEnergyService* remote = m_remote.value(service))
        remote->writeCharacteristic(remote->characteristic(QBluetoothUuid(characteristic)), value,
                                    QLowEnergyService::WriteWithResponse);
}

void QtLink::watch(QLowEnergyService* remote, const QUuid& uuid)
{
    // The service UUID is captured per connection, so every callback says which open service it
    // concerns.
    QObject::connect(remote, &QLowEnergyService::stateChanged, this, [this, uuid](QLowEnergyService::ServiceState s) {
        if (s == QLowEnergyService::RemoteServiceDiscovered && m_events.detailsDiscovered)
            m_events.detailsDiscovered(uuid);
    });
    QObject::connect(remote, &QLowEnergyService::characteristicChanged, this,
                     [this, uuid](const QLowEnergyCharacteristic& c, const QByteArray& value) {
        if (m_events.valueChanged)
            m_events.valueChanged(uuid, c.uuid(), value);
    });
    QObject::connect(remote, &QLowEnergyService::characteristicWritten, this, [this, uuid] {
        if (m_events.written)
            m_events.written(uuid);
    });
    QObject::connect(remote, &QLowEnergyService::descriptorWritten, this,
                     [this, uuid](const QLowEnergyDescriptor&, const QByteArray& value) {
        // Any value other than the disable value, notification or indication, reports notifying as
        // on.
        if (m_events.notificationChanged)
            m_events.notificationChanged(uuid, value != QLowEnergyCharacteristic::CCCDDisable);
    });
    QObject::connect(remote, &QLowEnergyService::errorOccurred, this, [this, uuid](QLowEnergyService::ServiceError e) {
        if (m_events.serviceFailed)
            m_events.serviceFailed(uuid, failureOf(e), serviceErrorText(e));
    });
}

} // namespace bluetooth::adapter
