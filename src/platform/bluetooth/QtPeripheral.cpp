/*
 * Implements a peripheral over one QLowEnergyController, created on the first connect, with
 * signals routed back to the central. Service discovery builds a Service for each remote
 * QLowEnergyService it keeps, maps the two both ways, and watches the remote service's signals.
 * Writes and notification changes record the characteristic waiting on each remote service in a
 * pending map. The completion or error signal takes that entry out to tell the delegate. Results
 * that Qt already holds are delivered through the main queue, so the delegate is never called
 * inside the request.
 */
#include "platform/bluetooth/QtPeripheral.h"

#include "platform/bluetooth/QtCentralManager.h"
#include "platform/foundation/MainQueue.h"

#include <QLowEnergyController>
#include <QLowEnergyService>

namespace bluetooth {

namespace {

// Turns Qt's service error codes into text for the delegate. Codes without a case of their own
// show their number, such as "service error 1".
QString serviceErrorText(QLowEnergyService::ServiceError error)
{
    switch (error) {
    case QLowEnergyService::CharacteristicWriteError: return QStringLiteral("characteristic write failed");
    case QLowEnergyService::DescriptorWriteError: return QStringLiteral("descriptor write failed");
    case QLowEnergyService::CharacteristicReadError: return QStringLiteral("characteristic read failed");
    case QLowEnergyService::DescriptorReadError: return QStringLiteral("descriptor read failed");
    case QLowEnergyService::OperationError: return QStringLiteral("operation not possible now");
    // Codes without a case of their own show their number, such as "service error 1".
    default: return QStringLiteral("service error %1").arg(int(error));
    }
}

} // namespace

// Uses the same identifier rule as QtCentralManager::deviceSeen, so the central's map key and
// identifier() agree.
QtPeripheral::QtPeripheral(const QBluetoothDeviceInfo& info, QtCentralManager* central)
    : Peripheral(info.address().isNull() ? info.deviceUuid().toString() : info.address().toString(),
                 info.name(), central)
    , m_central(central)
    , m_info(info)
{
}

QtPeripheral::~QtPeripheral() = default;

void QtPeripheral::connectToDevice()
{
    // The controller is made once and reused for reconnects. Its connect, disconnect and error
    // signals go to the central, which owns the state changes.
    if (!m_controller) {
        m_controller = QLowEnergyController::createCentral(m_info, this);
        QObject::connect(m_controller, &QLowEnergyController::connected, this,
                         [this] { m_central->peripheralConnected(this); });
        QObject::connect(m_controller, &QLowEnergyController::disconnected, this,
                         [this] { m_central->peripheralDisconnected(this, std::nullopt); });
        QObject::connect(m_controller, &QLowEnergyController::errorOccurred, this,
                         [this] { m_central->peripheralFailed(this, m_controller->errorString()); });
        QObject::connect(m_controller, &QLowEnergyController::discoveryFinished, this,
                         [this] { servicesDiscovered(); });
    }
    m_controller->connectToDevice();
}

void QtPeripheral::servicesDiscovered()
{
    // Each discovery replaces all Service objects and the remote service objects behind them.
    // Pointers from an earlier discovery become invalid.
    clearServices();
    qDeleteAll(m_remote);
    m_remote.clear();
    for (const QBluetoothUuid& uuid : m_controller->services()) {
        // An empty wanted list keeps every service the controller found.
        if (!m_wantedServices.isEmpty() && !containsUuid(m_wantedServices, Uuid(uuid)))
            continue;
        QLowEnergyService* remote = m_controller->createServiceObject(uuid, this);
        // A UUID that Qt cannot turn into a service object is skipped, so it gets no Service
        // either.
        if (!remote)
            continue;
        m_remote.insert(addService(Uuid(uuid)), remote);
        watch(remote);
    }
    tellDelegate([this](PeripheralDelegate* d) { d->peripheralDidDiscoverServices(this, std::nullopt); });
}

void QtPeripheral::characteristicsDiscovered(QLowEnergyService* remote)
{
    Service* service = serviceFor(remote);
    if (!service)
        return;
    // Rediscovery rebuilds the characteristics. QPointers in the pending maps that point at
    // deleted ones read as null afterwards, and their completions are dropped.
    service->clearCharacteristics();
    for (const QLowEnergyCharacteristic& c : remote->characteristics())
        service->addCharacteristic(Uuid(c.uuid()), Characteristic::Properties(int(c.properties())));
    tellDelegate([&](PeripheralDelegate* d) { d->peripheralDidDiscoverCharacteristics(this, service, std::nullopt); });
}

void QtPeripheral::disconnectFromDevice()
{
    if (m_controller)
        m_controller->disconnectFromDevice();
    // Notification flags are cleared right away, so isNotifying reads false from the moment of the
    // disconnect.
    for (Service* s : services())
        for (Characteristic* c : s->characteristics())
            c->setNotifying(false);
}

QLowEnergyService* QtPeripheral::remoteService(const Service* service) const
{
    // QHash::value needs the non-const key type. The const_cast is only used for the lookup.
    return m_remote.value(const_cast<Service*>(service));
}

Service* QtPeripheral::serviceFor(const QLowEnergyService* remote) const
{
    // A linear reverse lookup over the few services of one peripheral.
    for (auto it = m_remote.cbegin(); it != m_remote.cend(); ++it)
        if (it.value() == remote)
            return it.key();
    return nullptr;
}

void QtPeripheral::watch(QLowEnergyService* remote)
{
    // Qt reports that characteristics are found through a state change, not a signal of its own.
    QObject::connect(remote, &QLowEnergyService::stateChanged, this, [this, remote](QLowEnergyService::ServiceState s) {
        if (s == QLowEnergyService::RemoteServiceDiscovered)
            characteristicsDiscovered(remote);
    });
    QObject::connect(remote, &QLowEnergyService::characteristicChanged, this,
                     [this, remote](const QLowEnergyCharacteristic& c, const QByteArray& value) {
        Service* service = serviceFor(remote);
        // A characteristic missing from our list, for example before details are discovered, is
        // ignored.
        Characteristic* ours = service ? service->characteristic(Uuid(c.uuid())) : nullptr;
        if (!ours)
            return;
        ours->setValue(value);
        tellDelegate([&](PeripheralDelegate* d) { d->peripheralDidUpdateValue(this, ours, std::nullopt); });
    });
    QObject::connect(remote, &QLowEnergyService::characteristicWritten, this, [this, remote] {
        // There is one pending write per remote service. take removes it, so a completion is
        // reported once.
        QPointer<Characteristic> c = m_pendingWrite.take(remote);
        if (c)
            tellDelegate([&](PeripheralDelegate* d) { d->peripheralDidWriteValue(this, c, std::nullopt); });
    });
    QObject::connect(remote, &QLowEnergyService::descriptorWritten, this,
                     [this, remote](const QLowEnergyDescriptor&, const QByteArray& value) {
        QPointer<Characteristic> c = m_pendingNotify.take(remote);
        if (!c)
            return;
        // Any written value other than the disable value counts as notifying.
        c->setNotifying(value != QLowEnergyCharacteristic::CCCDDisable);
        tellDelegate([&](PeripheralDelegate* d) { d->peripheralDidUpdateNotificationState(this, c, std::nullopt); });
    });
    QObject::connect(remote, &QLowEnergyService::errorOccurred, this, [this, remote](QLowEnergyService::ServiceError e) {
        const Error error = serviceErrorText(e);
        // OperationError cannot be tied to one operation, so it fails both the pending write and
        // the pending notification change on this service.
        if (e == QLowEnergyService::CharacteristicWriteError || e == QLowEnergyService::OperationError) {
            if (QPointer<Characteristic> c = m_pendingWrite.take(remote))
                tellDelegate([&](PeripheralDelegate* d) { d->peripheralDidWriteValue(this, c, error); });
        }
        if (e == QLowEnergyService::DescriptorWriteError || e == QLowEnergyService::OperationError) {
            if (QPointer<Characteristic> c = m_pendingNotify.take(remote))
                tellDelegate([&](PeripheralDelegate* d) { d->peripheralDidUpdateNotificationState(this, c, error); });
        }
    });
}

void QtPeripheral::discoverServices(const QList<Uuid>& uuids)
{
    // A peripheral that is not connected, or has no controller yet, ignores the call and does not
    // answer.
    if (state() != State::Connected || !m_controller)
        return;
    m_wantedServices = uuids;
    // The filter is stored first, because servicesDiscovered applies it on either path.
    if (m_controller->state() == QLowEnergyController::DiscoveredState) {
        // Already discovered: Qt will not discover again, so answer from what it found.
        platform::MainQueue::main().runAsync([this] { servicesDiscovered(); }, this);
        return;
    }
    m_controller->discoverServices();
}

void QtPeripheral::discoverCharacteristics(Service* service)
{
    QLowEnergyService* remote = remoteService(service);
    if (state() != State::Connected || !remote)
        return;
    // Details that are already discovered are answered through the main queue. The guard skips the
    // answer if the remote service is deleted first.
    if (remote->state() == QLowEnergyService::RemoteServiceDiscovered) {
        QPointer<QLowEnergyService> guard(remote);
        platform::MainQueue::main().runAsync([this, guard] {
            if (guard)
                characteristicsDiscovered(guard);
        }, this);
        return;
    }
    remote->discoverDetails();
}

void QtPeripheral::setNotifyValue(bool enabled, Characteristic* characteristic)
{
    QLowEnergyService* remote = characteristic ? remoteService(characteristic->service()) : nullptr;
    if (state() != State::Connected || !remote)
        return;
    const QLowEnergyCharacteristic c = remote->characteristic(QBluetoothUuid(characteristic->uuid().toQUuid()));
    const QLowEnergyDescriptor configuration =
        c.descriptor(QBluetoothUuid::DescriptorType::ClientCharacteristicConfiguration);
    // This is recorded before the check, so the failure path below and the descriptorWritten or
    // error handlers all find and remove the same entry.
    m_pendingNotify.insert(remote, characteristic);
    // Without a client configuration descriptor nothing can be written. The failure is reported
    // through the main queue with an error text.
    if (!configuration.isValid()) {
        QPointer<Characteristic> guard(characteristic);
        platform::MainQueue::main().runAsync([this, remote, guard] {
            m_pendingNotify.remove(remote);
            if (guard)
                tellDelegate([&](PeripheralDelegate* d) {
                    d->peripheralDidUpdateNotificationState(this, guard, QStringLiteral("the characteristic does not notify"));
                });
        }, this);
        return;
    }
    remote->writeDescriptor(configuration, enabled ? QLowEnergyCharacteristic::CCCDEnableNotification
                                                   : QLowEnergyCharacteristic::CCCDDisable);
}

void QtPeripheral::writeValue(const QByteArray& value, Characteristic* characteristic)
{
    QLowEnergyService* remote = characteristic ? remoteService(characteristic->service()) : nullptr;
    if (state() != State::Connected || !remote)
        return;
    // The entry is recorded before the write, so a completion or error signal finds it.
    m_pendingWrite.insert(remote, characteristic);
    remote->writeCharacteristic(remote->characteristic(QBluetoothUuid(characteristic->uuid().toQUuid())), value,
                                QLowEnergyService::WriteWithResponse);
}

} // namespace bluetooth
