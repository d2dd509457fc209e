/*
 * Turns a QtBluetooth device record into the platform's advertisement data. Each manufacturer
 * payload becomes its own entry through manufacturerEntry, ordered by company id. Service UUIDs
 * and the local name are copied across unchanged.
 */
#include "platform/bluetooth/QtAdvertisement.h"

#include <QBluetoothDeviceInfo>

#include <algorithm>

namespace bluetooth {

QList<QByteArray> manufacturerEntries(const QMultiHash<quint16, QByteArray>& byCompany)
{
    // The multi-hash has no defined order, so its pairs are copied out to be sorted.
    QList<std::pair<quint16, QByteArray>> sorted;
    sorted.reserve(byCompany.size());
    for (auto it = byCompany.cbegin(); it != byCompany.cend(); ++it)
        sorted.append({it.key(), it.value()});
    // The comparison looks only at the company id, and the sort is stable. Ids 0x004C and 0x0059
    // come out 0x004C first, and payloads that share one id keep the order the hash yielded them.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<QByteArray> entries;
    entries.reserve(sorted.size());
    for (const auto& [id, payload] : sorted)
        entries.append(manufacturerEntry(id, payload));
    return entries;
}

AdvertisementData advertisementFrom(const QBluetoothDeviceInfo& info)
{
    AdvertisementData data;
    data.manufacturerData = manufacturerEntries(info.manufacturerData());
    for (const QBluetoothUuid& uuid : info.serviceUuids())
        data.serviceUuids.append(Uuid(uuid));
    data.localName = info.name();
    return data;
}

} // namespace bluetooth
