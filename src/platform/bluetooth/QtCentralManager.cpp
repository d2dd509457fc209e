/*
 * Implements the central on QtBluetooth. The adapter's host mode decides the manager state, and a
 * single discovery agent, created lazily, feeds deviceSeen, which filters each device, reports it
 * once per scan and reuses its QtPeripheral. connectPeripheral and cancelPeripheralConnection move
 * a peripheral's state. The QtPeripherals then call back into peripheralConnected,
 * peripheralFailed and peripheralDisconnected. Those callbacks check the current state, so each
 * transition is reported to the delegate once.
 */
#include "platform/bluetooth/QtCentralManager.h"

#include "platform/bluetooth/QtAdvertisement.h"
#include "platform/bluetooth/QtPeripheral.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothLocalDevice>

namespace bluetooth {

QtCentralManager::QtCentralManager(CentralManagerDelegate* delegate, QObject* parent)
    : CentralManager(delegate, parent)
    , m_local(new QBluetoothLocalDevice(this))
{
    // When the adapter leaves the powered-on state, scanning stops and every live peripheral is
    // cancelled before the new state is reported. Attempts still connecting get their disconnect
    // report queued. Connected links wait for the controller's disconnected signal.
    QObject::connect(m_local, &QBluetoothLocalDevice::hostModeStateChanged, this, [this] {
        const ManagerState now = currentState();
        if (now != ManagerState::PoweredOn) {
            stopScan();
            // The map holds QPointers, so peripherals that were already deleted show up as null
            // and are skipped.
            for (const auto& p : m_peripherals)
                if (p)
                    cancelPeripheralConnection(p);
        }
        updateState(now);
    });
    reportStateLater(currentState());
}

QtCentralManager::~QtCentralManager()
{
    if (m_agent)
        m_agent->stop();
}

ManagerState QtCentralManager::currentState() const
{
    // A QBluetoothLocalDevice that is not valid means there is no usable adapter. Any host mode
    // other than powered off counts as powered on.
    if (!m_local->isValid())
        return ManagerState::Unsupported;
    return m_local->hostMode() == QBluetoothLocalDevice::HostPoweredOff ? ManagerState::PoweredOff
                                                                         : ManagerState::PoweredOn;
}

void QtCentralManager::scanForPeripherals(const QList<Uuid>& services)
{
    // Scan requests are ignored unless powered on, and nothing is reported back.
    if (state() != ManagerState::PoweredOn)
        return;
    m_scanServices = services;
    // Clearing this set lets every device be reported again, once, in the new scan.
    m_reported.clear();
    // The agent is created on the first scan and reused after that. So its signal connections are
    // made only once.
    if (!m_agent) {
        m_agent = new QBluetoothDeviceDiscoveryAgent(m_local->address(), this);
        // Zero: discover until stopped, as the phone's scan does.
        m_agent->setLowEnergyDiscoveryTimeout(0);
        QObject::connect(m_agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this,
                         [this](const QBluetoothDeviceInfo& info) { deviceSeen(info); });
        QObject::connect(m_agent, &QBluetoothDeviceDiscoveryAgent::deviceUpdated, this,
                         [this](const QBluetoothDeviceInfo& info) { deviceSeen(info); });
        // A discovery error only clears the scanning flag. The agent is kept, and the next scan
        // starts it again.
        QObject::connect(m_agent, &QBluetoothDeviceDiscoveryAgent::errorOccurred, this, [this] {
            platform::log::warning(QStringLiteral("Bluetooth discovery: %1").arg(m_agent->errorString()));
            setScanning(false);
        });
    }
    setScanning(true);
    // If the agent is already running, a new scan only swaps the filter and the reported set.
    if (!m_agent->isActive())
        m_agent->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
}

void QtCentralManager::stopScan()
{
    setScanning(false);
    if (m_agent && m_agent->isActive())
        m_agent->stop();
}

void QtCentralManager::deviceSeen(const QBluetoothDeviceInfo& info)
{
    // deviceUpdated keeps firing after stopScan until the agent stops, so those late sightings are
    // dropped here.
    if (!isScanning())
        return;
    // Uses the same rule as the QtPeripheral constructor: the address, or the device UUID when the
    // address is null. The map key and the peripheral's identifier therefore match.
    const QString id = info.address().isNull() ? info.deviceUuid().toString() : info.address().toString();
    if (m_reported.contains(id))
        return;
    // The agent gets no service filter, so it is applied here. One advertised UUID that is in the
    // list is enough to pass.
    if (!m_scanServices.isEmpty()) {
        bool offers = false;
        for (const QBluetoothUuid& uuid : info.serviceUuids())
            offers = offers || containsUuid(m_scanServices, Uuid(uuid));
        if (!offers)
            return;
    }
    m_reported.insert(id);
    // The slot is a QPointer, so a peripheral that was deleted reads as null and is created again.
    // Otherwise the same object comes back in every scan.
    auto& slot = m_peripherals[id];
    if (!slot)
        slot = new QtPeripheral(info, this);
    QtPeripheral* peripheral = slot;
    const AdvertisementData advertisement = advertisementFrom(info);
    const int rssi = info.rssi();
    tellDelegate([&](CentralManagerDelegate* d) {
        d->centralManagerDidDiscoverPeripheral(this, peripheral, advertisement, rssi);
    });
}

void QtCentralManager::connectPeripheral(Peripheral* peripheral)
{
    auto* p = dynamic_cast<QtPeripheral*>(peripheral);
    // Connecting is only allowed from Disconnected, so a second call while connecting or connected
    // does nothing.
    if (!p || state() != ManagerState::PoweredOn || p->state() != Peripheral::State::Disconnected)
        return;
    p->setState(Peripheral::State::Connecting);
    p->connectToDevice();
}

void QtCentralManager::cancelPeripheralConnection(Peripheral* peripheral)
{
    auto* p = dynamic_cast<QtPeripheral*>(peripheral);
    if (!p || p->state() == Peripheral::State::Disconnected)
        return;
    const bool wasConnected = p->state() == Peripheral::State::Connected;
    p->disconnectFromDevice();
    if (!wasConnected) {
        // An attempt in progress ends without a signal from the controller; report it here.
        p->setState(Peripheral::State::Disconnected);
        // The QPointer guard drops the queued report if the peripheral is deleted before the call
        // runs.
        QPointer<QtPeripheral> guard(p);
        platform::MainQueue::main().runAsync([this, guard] {
            if (guard)
                tellDelegate([&](CentralManagerDelegate* d) { d->centralManagerDidDisconnectPeripheral(this, guard, std::nullopt); });
        }, this);
    }
}

void QtCentralManager::peripheralConnected(QtPeripheral* peripheral)
{
    // Drops a connected signal that arrives after a cancel has already set the state to
    // Disconnected.
    if (peripheral->state() != Peripheral::State::Connecting)
        return;
    peripheral->setState(Peripheral::State::Connected);
    tellDelegate([&](CentralManagerDelegate* d) { d->centralManagerDidConnectPeripheral(this, peripheral); });
}

void QtCentralManager::peripheralFailed(QtPeripheral* peripheral, const QString& error)
{
    // A controller error on a live link is reported as a disconnect that carries the error text,
    // not as a failed connect.
    if (peripheral->state() == Peripheral::State::Connected) {
        peripheralDisconnected(peripheral, error);
        return;
    }
    // Errors in Disconnected, for example after a cancel during connecting, produce no second
    // report.
    if (peripheral->state() != Peripheral::State::Connecting)
        return;
    peripheral->setState(Peripheral::State::Disconnected);
    tellDelegate([&](CentralManagerDelegate* d) { d->centralManagerDidFailToConnectPeripheral(this, peripheral, error); });
}

void QtCentralManager::peripheralDisconnected(QtPeripheral* peripheral, const Error& error)
{
    // Only a Connected link reports here. A cancel during Connecting has already set Disconnected
    // and reported it, so the controller's later signal is ignored.
    if (peripheral->state() != Peripheral::State::Connected)
        return;
    peripheral->setState(Peripheral::State::Disconnected);
    tellDelegate([&](CentralManagerDelegate* d) { d->centralManagerDidDisconnectPeripheral(this, peripheral, error); });
}

} // namespace bluetooth
