#pragma once

#include <QString>
#include <QUuid>

namespace bluetooth {

// An attribute UUID. The layer's own type, so that code speaking of services and
// characteristics does not tie the program to a Bluetooth library. A 16-bit assigned number
// stands for its place in the Bluetooth base UUID (0000xxxx-0000-1000-8000-00805F9B34FB).
class Uuid {
public:
    Uuid() = default;
    explicit Uuid(const QUuid& uuid)
        : m_uuid(uuid)
    {
    }
    // The textual form, with or without braces, in any case; a malformed text is the null UUID.
    explicit Uuid(const QString& text)
        : m_uuid(QUuid::fromString(text))
    {
    }
    // The UUID of a 16-bit assigned number.
    static Uuid fromUInt16(quint16 value);

    bool isNull() const { return m_uuid.isNull(); }
    // The 16-bit number when the UUID lies in the base UUID; otherwise 0 with `ok` false.
    quint16 toUInt16(bool* ok = nullptr) const;
    // "{0000ccd1-0000-1000-8000-00805f9b34fb}".
    QString toString() const { return m_uuid.toString(); }
    QUuid toQUuid() const { return m_uuid; }

    friend bool operator==(const Uuid& a, const Uuid& b) { return a.m_uuid == b.m_uuid; }
    friend bool operator!=(const Uuid& a, const Uuid& b) { return !(a == b); }
    friend size_t qHash(const Uuid& uuid, size_t seed = 0) { return qHash(uuid.m_uuid, seed); }

private:
    QUuid m_uuid;
};

} // namespace bluetooth
