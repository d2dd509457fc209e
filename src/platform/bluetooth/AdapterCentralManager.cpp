/*
 * Drives a Bluetooth adapter that lives in a separately loaded module. The constructor looks up
 * the module's entry point, hands it callbacks bound to this object, and queues the first state
 * report. The adapter's events come back as powerChanged, deviceSeen and scan failures. deviceSeen
 * applies the service filter, reports each identifier once per scan, and keeps one
 * AdapterPeripheral per identifier in m_peripherals. Peripherals get their links through link()
 * and report outcomes back through peripheralConnected, peripheralFailed and
 * peripheralDisconnected; each of these tells the delegate only on its expected state transition.
 */
#include "platform/bluetooth/AdapterCentralManager.h"

#include "platform/bluetooth/AdapterPeripheral.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/Plugin.h"

namespace bluetooth {

namespace {

// The company id is put back in front of each manufacturer payload: key 0x004C with payload {0x02}
// becomes the entry {0x4C, 0x00, 0x02}.
AdvertisementData advertisementOf(const adapter::Device& device)
{
    AdvertisementData data;
    data.manufacturerData = manufacturerEntries(device.manufacturerData);
    for (const QUuid& uuid : device.serviceUuids)
        data.serviceUuids.append(Uuid(uuid));
    data.localName = device.name;
    return data;
}

} // namespace

AdapterCentralManager::AdapterCentralManager(CentralManagerDelegate* delegate, QObject* parent)
    : CentralManager(delegate, parent)
{
    QString error;
    // On failure make is null and error holds the reason, which is logged below.
    auto* make = platform::Plugin::entryAs<adapter::MakeAdapter>(QString::fromLatin1(adapter::kModuleName),
                                                                 adapter::kEntryPoint, &error);
    if (make) {
        adapter::Adapter::Events events;
        // Every callback captures this and goes into the adapter held by m_adapter, which this
        // object owns.
        events.powerChanged = [this] { powerChanged(); };
        events.deviceSeen = [this](const adapter::Device& device) { deviceSeen(device); };
        events.scanFailed = [this](const QString& text) {
            platform::log::warning(QStringLiteral("Bluetooth discovery: %1").arg(text));
            // A failed scan only clears the scanning flag; the delegate hears nothing of it.
            setScanning(false);
        };
        m_adapter.reset(make(std::move(events)));
    }
    // This covers both a module that did not load and an entry point that returned null: either
    // way currentState() gives Unsupported and isComponentMissing() is true.
    if (!m_adapter)
        platform::log::warning(QStringLiteral("Bluetooth unavailable, its module could not be loaded: %1").arg(error));
    // The delegate must not hear of the state inside the constructor, so the report is queued; if
    // powerChanged reports first, the queued report does nothing.
    reportStateLater(currentState());
}

AdapterCentralManager::~AdapterCentralManager()
{
    // The peripherals' links go before the adapter they came from.
    for (const auto& p : std::as_const(m_peripherals))
        delete p.data();
    if (m_adapter)
        m_adapter->stopScan();
}

ManagerState AdapterCentralManager::currentState() const
{
    if (!m_adapter)
        return ManagerState::Unsupported;
    // Any power value outside the three cases falls through to Unknown.
    switch (m_adapter->power()) {
    case adapter::Adapter::Power::NoAdapter: return ManagerState::Unsupported;
    case adapter::Adapter::Power::Off: return ManagerState::PoweredOff;
    case adapter::Adapter::Power::On: return ManagerState::PoweredOn;
    }
    return ManagerState::Unknown;
}

void AdapterCentralManager::powerChanged()
{
    const ManagerState now = currentState();
    // On leaving PoweredOn, scanning stops and each live peripheral is cancelled. A connecting
    // peripheral is reported disconnected on a later turn; a connected one is reported when its
    // link sends disconnected.
    if (now != ManagerState::PoweredOn) {
        stopScan();
        for (const auto& p : std::as_const(m_peripherals))
            if (p)
                cancelPeripheralConnection(p);
    }
    // updateState is silent when the state is unchanged and was already reported.
    updateState(now);
}

void AdapterCentralManager::scanForPeripherals(const QList<Uuid>& services)
{
    // Clearing m_reported lets every device be reported once more in the new scan.
    if (state() != ManagerState::PoweredOn || !m_adapter)
        return;
    m_scanServices = services;
    m_reported.clear();
    setScanning(true);
    m_adapter->startScan();
}

void AdapterCentralManager::stopScan()
{
    setScanning(false);
    if (m_adapter)
        m_adapter->stopScan();
}

void AdapterCentralManager::deviceSeen(const adapter::Device& device)
{
    // The adapter may report a device many times; m_reported limits each identifier to one
    // delegate call per scan. Devices seen after stopScan are dropped.
    if (!isScanning() || m_reported.contains(device.identifier))
        return;
    // An empty filter accepts every device. Otherwise the device must advertise at least one
    // listed UUID, compared with sameUuid so short and full forms match.
    if (!m_scanServices.isEmpty()) {
        bool offers = false;
        for (const QUuid& uuid : device.serviceUuids)
            offers = offers || containsUuid(m_scanServices, Uuid(uuid));
        if (!offers)
            return;
    }
    m_reported.insert(device.identifier);
    // operator[] inserts a null QPointer for a new identifier, and an entry whose peripheral was
    // deleted is null too; in both cases a new peripheral is made. Otherwise the same object is
    // reused across scans.
    auto& slot = m_peripherals[device.identifier];
    if (!slot)
        slot = new AdapterPeripheral(device.identifier, device.name, this);
    AdapterPeripheral* peripheral = slot;
    const AdvertisementData advertisement = advertisementOf(device);
    const int rssi = device.rssi;
    // The lambda captures locals by reference, which holds because tellDelegate calls it before
    // returning.
    tellDelegate([&](CentralManagerDelegate* d) {
        d->centralManagerDidDiscoverPeripheral(this, peripheral, advertisement, rssi);
    });
}

std::unique_ptr<adapter::Link> AdapterCentralManager::link(const QString& identifier, adapter::Link::Events events)
{
    // Null when there is no adapter, or when the adapter does not know the identifier.
    return m_adapter ? m_adapter->link(identifier, std::move(events)) : nullptr;
}

void AdapterCentralManager::connectPeripheral(Peripheral* peripheral)
{
    auto* p = dynamic_cast<AdapterPeripheral*>(peripheral);
    // Only a Disconnected peripheral of this backend starts connecting, and only while powered on;
    // anything else is ignored. Connecting is set before the link call because peripheralConnected
    // and peripheralFailed accept only that state.
    if (!p || state() != ManagerState::PoweredOn || p->state() != Peripheral::State::Disconnected)
        return;
    p->setState(Peripheral::State::Connecting);
    p->connectToDevice();
}

void AdapterCentralManager::cancelPeripheralConnection(Peripheral* peripheral)
{
    auto* p = dynamic_cast<AdapterPeripheral*>(peripheral);
    if (!p || p->state() == Peripheral::State::Disconnected)
        return;
    // A connected peripheral's report comes later, from the link's disconnected event through
    // peripheralDisconnected; an attempt in progress has no such event.
    const bool wasConnected = p->state() == Peripheral::State::Connected;
    p->disconnectFromDevice();
    if (!wasConnected) {
        // An attempt in progress ends without a word from the adapter; report it here.
        p->setState(Peripheral::State::Disconnected);
        // The guard skips the queued report if the peripheral is deleted before it runs.
        QPointer<AdapterPeripheral> guard(p);
        platform::MainQueue::main().runAsync([this, guard] {
            if (guard)
                tellDelegate([&](CentralManagerDelegate* d) { d->centralManagerDidDisconnectPeripheral(this, guard, std::nullopt); });
        }, this);
    }
}

void AdapterCentralManager::peripheralConnected(AdapterPeripheral* peripheral)
{
    // A connected event that arrives after a cancel has set Disconnected is ignored.
    if (peripheral->state() != Peripheral::State::Connecting)
        return;
    peripheral->setState(Peripheral::State::Connected);
    tellDelegate([&](CentralManagerDelegate* d) { d->centralManagerDidConnectPeripheral(this, peripheral); });
}

void AdapterCentralManager::peripheralFailed(AdapterPeripheral* peripheral, const QString& error)
{
    // The link's failed event covers both a failed attempt and a broken connection. Connected
    // takes the disconnect path and carries the error; Connecting becomes a failure to connect;
    // any other state is ignored.
    if (peripheral->state() == Peripheral::State::Connected) {
        peripheralDisconnected(peripheral, error);
        return;
    }
    if (peripheral->state() != Peripheral::State::Connecting)
        return;
    peripheral->setState(Peripheral::State::Disconnected);
    tellDelegate([&](CentralManagerDelegate* d) { d->centralManagerDidFailToConnectPeripheral(this, peripheral, error); });
}

void AdapterCentralManager::peripheralDisconnected(AdapterPeripheral* peripheral, const Error& error)
{
    // Only Connected to Disconnected is reported, so a repeated disconnect event reaches the
    // delegate once.
    if (peripheral->state() != Peripheral::State::Connected)
        return;
    peripheral->setState(Peripheral::State::Disconnected);
    tellDelegate([&](CentralManagerDelegate* d) { d->centralManagerDidDisconnectPeripheral(this, peripheral, error); });
}

} // namespace bluetooth
