#pragma once

#include "platform/bluetooth/BluetoothTypes.h"

#include <QMultiHash>

class QBluetoothDeviceInfo;

namespace bluetooth {

// QtBluetooth keys manufacturer data by company id and drops the id's two bytes; the phone
// hands the whole field over. These put the id back in front, little-endian, so that offsets
// into the data mean what they mean on the phone. Several entries stay apart, ordered by id.
QList<QByteArray> manufacturerEntries(const QMultiHash<quint16, QByteArray>& byCompany);
AdvertisementData advertisementFrom(const QBluetoothDeviceInfo& info);

} // namespace bluetooth
