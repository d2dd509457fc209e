#pragma once

#include "platform/bluetooth/BluetoothTypes.h"
#include "platform/bluetooth/Service.h"

#include <QObject>
#include <QString>

#include <vector>

namespace bluetooth {

class Peripheral;

// What a peripheral tells its delegate, always on the main thread and never inside the call
// that asked for it. Every method has an empty default.
class PeripheralDelegate {
public:
    virtual ~PeripheralDelegate() = default;
    virtual void peripheralDidDiscoverServices(Peripheral*, const Error&) {}
    virtual void peripheralDidDiscoverCharacteristics(Peripheral*, Service*, const Error&) {}
    virtual void peripheralDidWriteValue(Peripheral*, Characteristic*, const Error&) {}
    virtual void peripheralDidUpdateNotificationState(Peripheral*, Characteristic*, const Error&) {}
    virtual void peripheralDidUpdateValue(Peripheral*, Characteristic*, const Error&) {}
};

// A remote device as the central sees it, owned by the central that found it. GATT calls need
// a connection; made without one they are ignored. There is no RSSI read: Qt's central
// controller offers none.
class Peripheral : public QObject {
public:
    enum class State { Disconnected, Connecting, Connected };

    QString identifier() const { return m_identifier; }
    QString name() const { return m_name; }
    State state() const { return m_state; }

    // Not owned; a delegate that goes away first must unset itself.
    void setDelegate(PeripheralDelegate* delegate) { m_delegate = delegate; }
    PeripheralDelegate* delegate() const { return m_delegate; }

    const std::vector<Service*>& services() const { return m_services; }

    // Services of these UUIDs (all when the list is empty); the services found replace the
    // previous ones.
    virtual void discoverServices(const QList<Uuid>& uuids) = 0;
    virtual void discoverCharacteristics(Service* service) = 0;
    virtual void setNotifyValue(bool enabled, Characteristic* characteristic) = 0;
    // A write with response: the delegate hears of its completion.
    virtual void writeValue(const QByteArray& value, Characteristic* characteristic) = 0;

    // For the central of the same backend.
    void setState(State state) { m_state = state; }

protected:
    Peripheral(const QString& identifier, const QString& name, QObject* parent);

    Service* addService(const Uuid& uuid);
    void clearServices();
    // Calls the delegate, when there is one.
    template <class F>
    void tellDelegate(F&& f)
    {
        if (m_delegate)
            f(m_delegate);
    }

private:
    QString m_identifier;
    QString m_name;
    State m_state = State::Disconnected;
    PeripheralDelegate* m_delegate = nullptr;
    std::vector<Service*> m_services;
};

} // namespace bluetooth
