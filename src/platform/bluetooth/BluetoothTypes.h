#pragma once

#include "platform/bluetooth/Uuid.h"
#include <QByteArray>
#include <QList>
#include <QMultiHash>
#include <QString>

#include <optional>

namespace bluetooth {

// What went wrong in an operation, in words for the console; nothing when it went well.
using Error = std::optional<QString>;

// The central's view of the local adapter.
enum class ManagerState { Unknown, Resetting, Unsupported, Unauthorized, PoweredOff, PoweredOn };
// Whether the user let the app use Bluetooth. The desktop has no such permission, so the Qt
// backend always answers AllowedAlways.
enum class Authorization { NotDetermined, Restricted, Denied, AllowedAlways };

// The attribute UUID of a 16-bit assigned number ("CCD1" is 0xCCD1 in the base UUID).
Uuid uuid16(quint16 value);
// Two UUIDs name the same attribute when both reduce to the same 16-bit number, or are equal.
// Strings are never compared: "ccd1", "CCD1" and the full form are one attribute.
bool sameUuid(const Uuid& a, const Uuid& b);
bool containsUuid(const QList<Uuid>& list, const Uuid& uuid);

// One advertisement as the phone reports it.
struct AdvertisementData {
    // Each manufacturer-specific entry on its own, in the phone's layout: the 2-byte company id
    // first (little-endian), then the payload.
    QList<QByteArray> manufacturerData;
    QList<Uuid> serviceUuids;
    QString localName;
};

// The phone's layout of a manufacturer entry: the company id little-endian, then the payload.
QByteArray manufacturerEntry(quint16 companyId, const QByteArray& payload);
// Adapters key manufacturer data by company id and drop the id's two bytes; the phone hands the
// whole field over. This puts the id back in front, little-endian, so that offsets into the data
// mean what they mean on the phone. Several entries stay apart, ordered by id.
QList<QByteArray> manufacturerEntries(const QMultiHash<quint16, QByteArray>& byCompany);

} // namespace bluetooth
