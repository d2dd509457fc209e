#include "platform/bluetooth/Uuid.h"

namespace bluetooth {

namespace {

// The Bluetooth base UUID, 00000000-0000-1000-8000-00805F9B34FB, with the number in data1.
QUuid inBase(quint32 value)
{
    return QUuid(value, 0x0000, 0x1000, 0x80, 0x00, 0x00, 0x80, 0x5F, 0x9B, 0x34, 0xFB);
}

} // namespace

Uuid Uuid::fromUInt16(quint16 value)
{
    return Uuid(inBase(value));
}

quint16 Uuid::toUInt16(bool* ok) const
{
    const bool isShort = m_uuid.data1 <= 0xFFFF && m_uuid == inBase(m_uuid.data1);
    if (ok)
        *ok = isShort;
    return isShort ? quint16(m_uuid.data1) : 0;
}

} // namespace bluetooth
