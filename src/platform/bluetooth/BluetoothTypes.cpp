/*
 * Holds the UUID and manufacturer-data helpers: sameUuid underlies containsUuid, and
 * manufacturerEntry underlies manufacturerEntries.
 */
#include "platform/bluetooth/BluetoothTypes.h"

#include <algorithm>

namespace bluetooth {

Uuid uuid16(quint16 value)
{
    return Uuid::fromUInt16(value);
}

bool sameUuid(const Uuid& a, const Uuid& b)
{
    bool shortA = false;
    bool shortB = false;
    // The flag is set when a UUID reduces to a 16-bit number; if only one of the two reduces, ==
    // decides.
    const quint16 valueA = a.toUInt16(&shortA);
    const quint16 valueB = b.toUInt16(&shortB);
    if (shortA && shortB)
        return valueA == valueB;
    return a == b;
}

bool containsUuid(const QList<Uuid>& list, const Uuid& uuid)
{
    return std::any_of(list.begin(), list.end(), [&](const Uuid& u) { return sameUuid(u, uuid); });
}

QByteArray manufacturerEntry(quint16 companyId, const QByteArray& payload)
{
    QByteArray entry;
    entry.reserve(payload.size() + 2);
    // The low byte goes first, so 0x004C gives 0x4C, 0x00.
    entry.append(char(companyId & 0xFF));
    entry.append(char(companyId >> 8));
    entry.append(payload);
    return entry;
}

QList<QByteArray> manufacturerEntries(const QMultiHash<quint16, QByteArray>& byCompany)
{
    QList<std::pair<quint16, QByteArray>> sorted;
    sorted.reserve(byCompany.size());
    for (auto it = byCompany.cbegin(); it != byCompany.cend(); ++it)
        sorted.append({it.key(), it.value()});
    // Ids come out in ascending order; stable_sort keeps the hash's order among payloads that
    // share an id.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<QByteArray> entries;
    entries.reserve(sorted.size());
    for (const auto& [id, payload] : sorted)
        entries.append(manufacturerEntry(id, payload));
    return entries;
}

} // namespace bluetooth
