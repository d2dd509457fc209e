/*
 * Simulates one padlock on the simulated Bluetooth radio. The constructor builds its manufacturer
 * data and advertisement and declares a notify and a write characteristic under the lock service.
 * receiveWrite checks each command on the write characteristic with isLockOpenCommand against that
 * manufacturer data; a valid one opens the lock and sends a sealed status. subscriptionChanged can
 * schedule a press that closes the lock. sendStatus seals the status and shapes it by the reply
 * style before sendRaw notifies it.
 */
#include "app/qiesongdian/SimulatedPadlock.h"

#include "app/qiesongdian/LockSession.h"
#include "platform/bluetooth/BluetoothTypes.h"
#include "platform/foundation/MainQueue.h"

#include <QPointer>
#include <QRandomGenerator>

namespace app {

SimulatedPadlock::SimulatedPadlock(const QString& mac, const LockConstants& constants, QObject* parent)
    : SimulatedDevice(QStringLiteral("padlock-") + mac, parent)
    , m_constants(constants)
    , m_mac(mac)
{
    // Bytes 2-8: fresh bytes per padlock, so each one's nonces differ; 9-14: the MAC;
    // 15-21: the firmware's tail (zero here).
    QByteArray payload(20, '\0');
    // Payload bytes 0-6 are random for each padlock.
    for (int i = 0; i < 7; ++i)
        payload[i] = char(QRandomGenerator::global()->bounded(256));
    // The MAC's six bytes go to payload bytes 7-12; leftJustified pads a shorter value with zeros
    // and truncates a longer one to six, and bytes 13-19 stay zero.
    payload.replace(7, 6, QByteArray::fromHex(mac.toLatin1()).leftJustified(6, '\0', true));
    m_manufacturerData = bluetooth::manufacturerEntry(kCompanyId, payload);

    // Named after the MAC's last four hex digits, so "a1b2c3d4e5f6" advertises as "Padlock e5f6".
    setName(QStringLiteral("Padlock ") + mac.right(4));
    bluetooth::AdvertisementData advertisement;
    advertisement.manufacturerData = {m_manufacturerData};
    advertisement.serviceUuids = {LockSession::serviceUuid()};
    advertisement.localName = name();
    setAdvertisement(advertisement);
    using bluetooth::Characteristic;
    setServices({{LockSession::serviceUuid(),
                  {{LockSession::notifyCharacteristicUuid(), Characteristic::Notify},
                   {LockSession::writeCharacteristicUuid(), Characteristic::Write}}}});
}

bluetooth::Error SimulatedPadlock::receiveWrite(const bluetooth::Uuid& characteristic, const QByteArray& value)
{
    // Every write is counted, even a refused one, which cancels any press already scheduled by
    // subscriptionChanged.
    ++m_writesSeen;
    if (!bluetooth::sameUuid(characteristic, LockSession::writeCharacteristicUuid()))
        return QStringLiteral("not writable");
    if (!isLockOpenCommand(m_constants, value, m_manufacturerData)) {
        // A padlock answers a command it cannot read with silence, not with an error.
        ++m_refused;
        return std::nullopt;
    }
    ++m_accepted;
    // The state changes before the status is sent, so isOpen() is already true when the reply goes
    // out, whatever the reply style.
    m_open = true;
    sendStatus(true);
    return std::nullopt;
}

void SimulatedPadlock::subscriptionChanged(const bluetooth::Uuid& characteristic, bool enabled)
{
    // Only turning on the notify subscription with a positive delay schedules a press.
    if (!enabled || m_pressAfter <= 0 || !bluetooth::sameUuid(characteristic, LockSession::notifyCharacteristicUuid()))
        return;
    const int writesBefore = m_writesSeen;
    QPointer<SimulatedPadlock> self(this);
    platform::MainQueue::main().runAfter(m_pressAfter, [self, writesBefore] {
        // Presses only if the padlock still exists, nothing was written since the subscription,
        // and a central is still connected.
        if (self && self->m_writesSeen == writesBefore && self->connectionCount() > 0)
            self->press();
    }, this);
}

void SimulatedPadlock::press()
{
    m_open = false;
    sendStatus(false);
}

void SimulatedPadlock::sendStatus(bool open)
{
    QByteArray reply = sealLockStatus(m_constants, m_manufacturerData, open, m_battery);
    switch (m_replyStyle) {
    case ReplyStyle::Sealed:
        break;
    case ReplyStyle::Tampered:
        // Flips bit 0x20 of byte 5 and keeps the length.
        reply[5] = char(reply[5] ^ 0x20);
        break;
    case ReplyStyle::Short:
        // Drops the last byte.
        reply.chop(1);
        break;
    case ReplyStyle::None:
        // Sends nothing, though press or receiveWrite has already changed m_open.
        return;
    }
    sendRaw(reply);
}

void SimulatedPadlock::sendRaw(const QByteArray& bytes)
{
    notify(LockSession::notifyCharacteristicUuid(), bytes);
}

} // namespace app
