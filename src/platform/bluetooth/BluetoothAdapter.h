#pragma once

#include <QByteArray>
#include <QList>
#include <QMultiHash>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

// The local Bluetooth LE adapter as the module "bluetooth" (oa-bluetooth.so) offers it to the
// layer's central. The module alone links the Bluetooth library, so the program maps it only
// once a screen makes a central; the layer keeps the central's rules (scan filter, reporting
// each peripheral once, states of a connection, answers on a later turn) and the module only
// passes the adapter's calls and signals through. Every callback comes on the main thread.
namespace bluetooth::adapter {

// A device heard while scanning.
struct Device {
    // The address, or the platform's UUID for a device whose address is hidden.
    QString identifier;
    QString name;
    int rssi = 0;
    QList<QUuid> serviceUuids;
    // Manufacturer data by company id, the id's two bytes removed.
    QMultiHash<quint16, QByteArray> manufacturerData;
};

// A characteristic found in a service: its UUID and its property bits (read 0x02, write
// without response 0x04, write 0x08, notify 0x10, indicate 0x20, as on the air).
struct CharacteristicInfo {
    QUuid uuid;
    int properties = 0;
};

// What failed on a service, so that the layer knows which waiting operation the error ends.
enum class ServiceFailure { CharacteristicWrite, DescriptorWrite, Operation, Other };

// One device's LE connection, and its remote services by UUID.
class Link {
public:
    struct Events {
        std::function<void()> connected;
        std::function<void()> disconnected;
        // The connection failed, or broke with an error.
        std::function<void(const QString& error)> failed;
        std::function<void()> servicesDiscovered;
        std::function<void(const QUuid& service)> detailsDiscovered;
        std::function<void(const QUuid& service, const QUuid& characteristic, const QByteArray& value)> valueChanged;
        std::function<void(const QUuid& service)> written;
        // The client configuration descriptor of a characteristic of the service was written:
        // notifications are now on or off.
        std::function<void(const QUuid& service, bool notifying)> notificationChanged;
        std::function<void(const QUuid& service, ServiceFailure failure, const QString& error)> serviceFailed;
    };

    virtual ~Link() = default;

    virtual void connectToDevice() = 0;
    virtual void disconnectFromDevice() = 0;

    // Discovers the device's services, unless done already (servicesKnown): then the adapter
    // would not discover again and `servicesDiscovered` does not come.
    virtual bool servicesKnown() const = 0;
    virtual void discoverServices() = 0;
    virtual QList<QUuid> services() const = 0;

    // The remote services in use: closing drops them all; opening one makes it usable by
    // UUID, false when the device has no such service.
    virtual void closeServices() = 0;
    virtual bool openService(const QUuid& service) = 0;

    // Discovers an open service's characteristics, unless known already (detailsKnown).
    virtual bool detailsKnown(const QUuid& service) const = 0;
    virtual void discoverDetails(const QUuid& service) = 0;
    virtual QList<CharacteristicInfo> characteristics(const QUuid& service) const = 0;

    // Writes the characteristic's client configuration descriptor; false, and nothing sent,
    // when the characteristic has none (it cannot notify).
    virtual bool setNotifying(const QUuid& service, const QUuid& characteristic, bool enabled) = 0;
    // A write with response.
    virtual void write(const QUuid& service, const QUuid& characteristic, const QByteArray& value) = 0;
};

class Adapter {
public:
    enum class Power { NoAdapter, Off, On };

    struct Events {
        std::function<void()> powerChanged;
        std::function<void(const Device& device)> deviceSeen;
        std::function<void(const QString& error)> scanFailed;
    };

    virtual ~Adapter() = default;

    virtual Power power() const = 0;
    // Scans until stopped; each device may be reported many times.
    virtual void startScan() = 0;
    virtual void stopScan() = 0;
    // A link to a device seen by a scan, or null for an unknown identifier.
    virtual std::unique_ptr<Link> link(const QString& identifier, Link::Events events) = 0;
};

// The module's entry point.
using MakeAdapter = Adapter*(Adapter::Events events);
inline constexpr const char* kModuleName = "bluetooth";
inline constexpr const char* kEntryPoint = "oaBluetoothAdapter";

} // namespace bluetooth::adapter
