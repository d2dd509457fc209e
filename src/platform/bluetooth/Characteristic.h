#pragma once

#include "platform/bluetooth/Uuid.h"
#include <QByteArray>
#include <QObject>

namespace bluetooth {

class Service;

// A characteristic of a discovered service, owned by its service. The backends set its value
// and notifying state before they tell the peripheral's delegate.
class Characteristic : public QObject {
public:
    enum Property { Read = 0x02, WriteWithoutResponse = 0x04, Write = 0x08, Notify = 0x10, Indicate = 0x20 };
    Q_DECLARE_FLAGS(Properties, Property)

    Characteristic(const Uuid& uuid, Properties properties, Service* service);

    Uuid uuid() const { return m_uuid; }
    Properties properties() const { return m_properties; }
    Service* service() const;
    // The last value read or notified.
    QByteArray value() const { return m_value; }
    bool isNotifying() const { return m_notifying; }

    void setValue(const QByteArray& value) { m_value = value; }
    void setNotifying(bool notifying) { m_notifying = notifying; }

private:
    Uuid m_uuid;
    Properties m_properties;
    QByteArray m_value;
    bool m_notifying = false;
};

} // namespace bluetooth

Q_DECLARE_OPERATORS_FOR_FLAGS(bluetooth::Characteristic::Properties)
