/*
 * Reports the local radio's power, runs a Bluetooth LE scan that reports each device found or
 * updated, and makes links to devices the scan has reported. The discovery agent is made on the
 * first startScan and kept for later scans. Each sighting overwrites the stored
 * QBluetoothDeviceInfo under its identifier, so link() finds only identifiers a scan has
 * delivered, and uses their latest info. The exported function at the end returns a new adapter
 * with no Qt parent, so whoever calls it deletes it.
 */
#include "QtAdapter.h"

#include "QtLink.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothLocalDevice>

namespace bluetooth::adapter {

QtAdapter::QtAdapter(Events events)
    : m_events(std::move(events))
    , m_local(new QBluetoothLocalDevice(this))
{
    QObject::connect(m_local, &QBluetoothLocalDevice::hostModeStateChanged, this, [this] {
        if (m_events.powerChanged)
            m_events.powerChanged();
    });
}

// Disconnecting before stop() keeps any signal raised during teardown from reaching callbacks of a
// layer that is letting the adapter go.
QtAdapter::~QtAdapter()
{
    if (m_agent) {
        m_agent->disconnect(this);
        m_agent->stop();
    }
    m_local->disconnect(this);
}

Adapter::Power QtAdapter::power() const
{
    // An invalid local device means there is no adapter at all, and its host mode means nothing
    // then.
    if (!m_local->isValid())
        return Power::NoAdapter;
    // Any mode other than powered off, connectable or discoverable, counts as on.
    return m_local->hostMode() == QBluetoothLocalDevice::HostPoweredOff ? Power::Off : Power::On;
}

void QtAdapter::startScan()
{
    if (!m_agent) {
        // Made once and bound to the local adapter's address; the signal hookups below therefore
        // run only once.
        m_agent = new QBluetoothDeviceDiscoveryAgent(m_local->address(), this);
        // Zero: discover until stopped, as the phone's scan does.
        m_agent->setLowEnergyDiscoveryTimeout(0);
        QObject::connect(m_agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this,
                         [this](const QBluetoothDeviceInfo& info) { seen(info); });
        QObject::connect(m_agent, &QBluetoothDeviceDiscoveryAgent::deviceUpdated, this,
                         [this](const QBluetoothDeviceInfo& info) { seen(info); });
        QObject::connect(m_agent, &QBluetoothDeviceDiscoveryAgent::errorOccurred, this, [this] {
            if (m_events.scanFailed)
                m_events.scanFailed(m_agent->errorString());
        });
    }
    // Calling startScan while a scan runs leaves that scan alone rather than restarting it.
    if (!m_agent->isActive())
        m_agent->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
}

void QtAdapter::stopScan()
{
    if (m_agent && m_agent->isActive())
        m_agent->stop();
}

void QtAdapter::seen(const QBluetoothDeviceInfo& info)
{
    Device device;
    // When the platform reports no address, the device UUID serves as the identifier, and link()
    // must be given that same string.
    device.identifier = info.address().isNull() ? info.deviceUuid().toString() : info.address().toString();
    device.name = info.name();
    device.rssi = info.rssi();
    for (const QBluetoothUuid& uuid : info.serviceUuids())
        device.serviceUuids.append(uuid);
    device.manufacturerData = info.manufacturerData();
    // A later sighting of the same identifier replaces the earlier info; entries are never
    // removed.
    m_devices.insert(device.identifier, info);
    if (m_events.deviceSeen)
        m_events.deviceSeen(device);
}

std::unique_ptr<Link> QtAdapter::link(const QString& identifier, Link::Events events)
{
    const auto it = m_devices.constFind(identifier);
    // Only devices this adapter's scan has reported can be linked; any other identifier gets null.
    if (it == m_devices.cend())
        return nullptr;
    return std::make_unique<QtLink>(it.value(), std::move(events));
}

} // namespace bluetooth::adapter

extern "C" __attribute__((visibility("default"))) bluetooth::adapter::Adapter*
oaBluetoothAdapter(bluetooth::adapter::Adapter::Events events)
{
    return new bluetooth::adapter::QtAdapter(std::move(events));
}
