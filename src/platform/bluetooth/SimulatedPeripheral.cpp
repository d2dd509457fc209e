/*
 * One central's view of a SimulatedDevice, resolved by identifier through SimulatedRadio::shared()
 * on every use rather than held. Each request (discovery, subscription, write) goes through
 * later(), which schedules a block on the main queue and runs it only if the link still stands and
 * the device is not Silent, then answers the delegate from inside that block. Notifications enter
 * through deliverNotification() from the device, and dropLink() from the central ends the link and
 * clears every subscription.
 */
#include "platform/bluetooth/SimulatedPeripheral.h"

#include "platform/bluetooth/SimulatedDevice.h"
#include "platform/bluetooth/SimulatedRadio.h"
#include "platform/foundation/MainQueue.h"

#include <QPointer>

namespace bluetooth {

SimulatedPeripheral::SimulatedPeripheral(const QString& identifier, const QString& name, QObject* parent)
    : Peripheral(identifier, name, parent)
{
}

SimulatedDevice* SimulatedPeripheral::linkedDevice() const
{
    // Only a connected peripheral has a device; a connected one whose device has left the radio
    // also gets null.
    if (state() != State::Connected)
        return nullptr;
    return SimulatedRadio::shared().device(identifier());
}

void SimulatedPeripheral::later(std::function<void(SimulatedDevice*)> block, double delay)
{
    // Not connected: nothing is scheduled and the delegate never hears of the request.
    if (!linkedDevice())
        return;
    platform::MainQueue::main().runAfter(delay, [this, block = std::move(block)] {
        // Checked again because the link may have dropped or the device gone during the delay.
        SimulatedDevice* device = linkedDevice();
        // Under Silent the block is skipped, so the request gets no answer at all, not even an
        // error.
        if (device && device->fault() != SimulatedDevice::Fault::Silent)
            block(device);
    }, this);
}

void SimulatedPeripheral::discoverServices(const QList<Uuid>& uuids)
{
    later([this, uuids](SimulatedDevice* device) {
        // Cleared first so that discovering again replaces the list instead of adding duplicates.
        clearServices();
        // NoServices still reports success, with an empty list; an empty `uuids` takes every
        // service of the device.
        if (device->fault() != SimulatedDevice::Fault::NoServices)
            for (const auto& entry : device->services())
                if (uuids.isEmpty() || containsUuid(uuids, entry.uuid))
                    addService(entry.uuid);
        tellDelegate([this](PeripheralDelegate* d) { d->peripheralDidDiscoverServices(this, std::nullopt); });
    });
}

void SimulatedPeripheral::discoverCharacteristics(Service* service)
{
    // The service may be gone by the time the block runs; the guard then reads null and the call
    // is dropped without a delegate answer.
    QPointer<Service> guard(service);
    later([this, guard](SimulatedDevice* device) {
        if (!guard)
            return;
        guard->clearCharacteristics();
        for (const auto& entry : device->services())
            if (sameUuid(entry.uuid, guard->uuid()))
                for (const auto& c : entry.characteristics)
                    guard->addCharacteristic(c.uuid, c.properties);
        tellDelegate([&](PeripheralDelegate* d) { d->peripheralDidDiscoverCharacteristics(this, guard, std::nullopt); });
    });
}

void SimulatedPeripheral::setNotifyValue(bool enabled, Characteristic* characteristic)
{
    QPointer<Characteristic> guard(characteristic);
    later([this, guard, enabled](SimulatedDevice* device) {
        if (!guard)
            return;
        Error error;
        // Only a characteristic that notifies or indicates can subscribe; otherwise its notifying
        // state stays as it was, the device is not told, and the delegate gets the error.
        if (guard->properties() & (Characteristic::Notify | Characteristic::Indicate)) {
            guard->setNotifying(enabled);
            device->subscriptionChanged(guard->uuid(), enabled);
        } else {
            error = QStringLiteral("the characteristic does not notify");
        }
        tellDelegate([&](PeripheralDelegate* d) { d->peripheralDidUpdateNotificationState(this, guard, error); });
    });
}

// The delay is the device's writeLatency read now, at the call; 0 when not connected, in which
// case later() schedules nothing anyway.
void SimulatedPeripheral::writeValue(const QByteArray& value, Characteristic* characteristic)
{
    QPointer<Characteristic> guard(characteristic);
    later([this, guard, value](SimulatedDevice* device) {
        if (!guard)
            return;
        Error error;
        // WriteFails: the device neither records nor sees the value.
        if (device->fault() == SimulatedDevice::Fault::WriteFails) {
            error = QStringLiteral("write failed");
        } else {
            // Recorded before the device answers, so writes() also holds values that receiveWrite
            // rejects.
            device->recordWrite(value);
            error = device->receiveWrite(guard->uuid(), value);
        }
        tellDelegate([&](PeripheralDelegate* d) { d->peripheralDidWriteValue(this, guard, error); });
    }, linkedDevice() ? linkedDevice()->writeLatency() : 0);
}

void SimulatedPeripheral::deliverNotification(const Uuid& uuid, const QByteArray& value, const Error& error)
{
    // Sent only to a connected, subscribed central; but once on the air it arrives, even when
    // the central drops the link before its turn comes (as a real stack's queued callback does).
    SimulatedDevice* device = linkedDevice();
    if (!device)
        return;
    QPointer<Characteristic> target;
    // The first characteristic with that UUID that is notifying, across all services; no
    // subscribed one means nothing is delivered.
    for (Service* service : services()) {
        Characteristic* c = service->characteristic(uuid);
        if (c && c->isNotifying()) {
            target = c;
            break;
        }
    }
    if (!target)
        return;
    // Connection is not checked again on arrival, only that the characteristic still exists.
    platform::MainQueue::main().runAfter(device->notifyLatency(), [this, target, value, error] {
        if (!target)
            return;
        // An error leaves the characteristic's value unchanged.
        if (!error)
            target->setValue(value);
        tellDelegate([&](PeripheralDelegate* d) { d->peripheralDidUpdateValue(this, target, error); });
    }, this);
}

void SimulatedPeripheral::dropLink()
{
    setState(State::Disconnected);
    // Clearing every subscription means later notifications find no target, even after
    // reconnecting, until the central subscribes again.
    for (Service* service : services())
        for (Characteristic* c : service->characteristics())
            c->setNotifying(false);
}

} // namespace bluetooth
