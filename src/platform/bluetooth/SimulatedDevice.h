#pragma once

#include "platform/bluetooth/BluetoothTypes.h"
#include "platform/bluetooth/Characteristic.h"

#include <QObject>
#include <QString>

namespace bluetooth {

// A device of the simulated radio: what it advertises, its GATT table and its answers. A
// subclass gives it behaviour (receiveWrite) and speaks through notify(). Centrals of the
// simulated backend reach it once it is added to SimulatedRadio::shared().
class SimulatedDevice : public QObject {
public:
    struct CharacteristicEntry {
        Uuid uuid;
        Characteristic::Properties properties;
    };
    struct ServiceEntry {
        Uuid uuid;
        QList<CharacteristicEntry> characteristics;
    };
    // Misbehaviour on demand.
    enum class Fault {
        None,
        ConnectFails,       // every connection attempt fails
        Unreachable,        // connection attempts never complete
        NoServices,         // service discovery finds nothing
        WriteFails,         // writes complete with an error, and the device never sees them
        NotificationFails,  // notifications arrive as errors
        Silent,             // connected, but answers no request at all
    };

    explicit SimulatedDevice(const QString& identifier, QObject* parent = nullptr);
    ~SimulatedDevice() override;

    QString identifier() const { return m_identifier; }
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    AdvertisementData advertisement() const { return m_advertisement; }
    void setAdvertisement(const AdvertisementData& advertisement) { m_advertisement = advertisement; }
    int rssi() const { return m_rssi; }
    void setRssi(int rssi) { m_rssi = rssi; }
    QList<ServiceEntry> services() const { return m_services; }
    void setServices(const QList<ServiceEntry>& services) { m_services = services; }
    Fault fault() const { return m_fault; }
    void setFault(Fault fault) { m_fault = fault; }
    // How long a write takes to reach the device and complete (seconds; 0: the next turn).
    double writeLatency() const { return m_writeLatency; }
    void setWriteLatency(double seconds) { m_writeLatency = seconds; }
    // How long a notification is on the air (seconds; 0: the next turn). One sent while the
    // central was connected arrives even if the central has dropped the link meanwhile.
    double notifyLatency() const { return m_notifyLatency; }
    void setNotifyLatency(double seconds) { m_notifyLatency = seconds; }

    // Centrals connected to this device now.
    int connectionCount() const;
    // Every value written to the device, oldest first.
    const QList<QByteArray>& writes() const { return m_writes; }

    // The device's answer to a write with response: nothing when accepted, else its error.
    virtual Error receiveWrite(const Uuid& characteristic, const QByteArray& value);
    // A connected central switched notifications of a characteristic on or off.
    virtual void subscriptionChanged(const Uuid& characteristic, bool enabled);
    // Sends a value to every connected central that subscribed to the characteristic; they
    // receive it on a later turn of the main queue.
    void notify(const Uuid& characteristic, const QByteArray& value);

    // The simulated peripheral's side (not for scripts).
    void recordWrite(const QByteArray& value) { m_writes.append(value); }

private:
    QString m_identifier;
    QString m_name;
    AdvertisementData m_advertisement;
    int m_rssi = -60;
    QList<ServiceEntry> m_services;
    Fault m_fault = Fault::None;
    double m_writeLatency = 0;
    double m_notifyLatency = 0;
    QList<QByteArray> m_writes;
};

} // namespace bluetooth
