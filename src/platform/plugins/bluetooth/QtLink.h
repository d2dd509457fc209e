/*
 * Declares the Qt link that the adapter hands out. The forward declarations keep the QtBluetooth
 * low-energy headers out of every file that includes this one.
 */
#pragma once

#include "platform/bluetooth/BluetoothAdapter.h"

#include <QBluetoothDeviceInfo>
#include <QHash>
#include <QObject>

class QLowEnergyController;
class QLowEnergyService;

namespace bluetooth::adapter {

// A link over QLowEnergyController (central role); each open service keeps its
// QLowEnergyService. Notifications are switched through the client configuration descriptor.
class QtLink final : public QObject, public Link {
public:
    QtLink(const QBluetoothDeviceInfo& info, Events events);
    ~QtLink() override;

    void connectToDevice() override;
    void disconnectFromDevice() override;
    bool servicesKnown() const override;
    void discoverServices() override;
    QList<QUuid> services() const override;
    void closeServices() override;
    bool openService(const QUuid& service) override;
    bool detailsKnown(const QUuid& service) const override;
    void discoverDetails(const QUuid& service) override;
    QList<CharacteristicInfo> characteristics(const QUuid& service) const override;
    bool setNotifying(const QUuid& service, const QUuid& characteristic, bool enabled) override;
    void write(const QUuid& service, const QUuid& characteristic, const QByteArray& value) override;

private:
    void watch(QLowEnergyService* remote, const QUuid& uuid);

    // The scan's info, kept so that the controller can be made when the link first connects.
    QBluetoothDeviceInfo m_info;
    Events m_events;
    // Null until the first connectToDevice; methods that need it check for null first.
    QLowEnergyController* m_controller = nullptr;
    // Owned here: filled by openService, and emptied with deletion by closeServices and the
    // destructor.
    QHash<QUuid, QLowEnergyService*> m_remote;
};

} // namespace bluetooth::adapter
