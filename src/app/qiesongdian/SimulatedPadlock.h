#pragma once

#include "app/qiesongdian/LockProtocol.h"
#include "platform/bluetooth/SimulatedDevice.h"

namespace app {

// A padlock on the simulated radio that speaks the sealed protocol with the same constants as
// the phone: it advertises service CCD0 and manufacturer data (company id, nonce bytes, its MAC
// at bytes 9 to L - 8), opens on a valid sealed open command written to "CCD2" and notifies a
// sealed "open" on "CCD1", and notifies "closed" when its shackle is pressed.
class SimulatedPadlock : public bluetooth::SimulatedDevice {
public:
    // `mac`: 12 hex digits (6 bytes).
    SimulatedPadlock(const QString& mac, const LockConstants& constants, QObject* parent = nullptr);

    static constexpr quint16 kCompanyId = 0xFFFF;  // the id reserved for tests

    QString mac() const { return m_mac; }
    QByteArray manufacturerData() const { return m_manufacturerData; }
    bool isOpen() const { return m_open; }
    void setOpen(bool open) { m_open = open; }
    int battery() const { return m_battery; }
    void setBattery(int percent) { m_battery = percent; }

    // The shackle pressed shut: the lock closes and says so.
    void press();

    // What its replies look like.
    enum class ReplyStyle { Sealed, Tampered, Short, None };
    void setReplyStyle(ReplyStyle style) { m_replyStyle = style; }
    // Sends this status now, whatever the lock's state (a stray or repeated reply).
    void sendStatus(bool open);
    // Sends raw bytes on "CCD1".
    void sendRaw(const QByteArray& bytes);

    // The demo: a connected central that subscribed and has written nothing for this long gets
    // a press (someone closing the lock by hand). Zero turns it off.
    void setPressAfterSubscription(double seconds) { m_pressAfter = seconds; }

    // Open commands accepted and refused so far.
    int acceptedCommands() const { return m_accepted; }
    int refusedCommands() const { return m_refused; }

    bluetooth::Error receiveWrite(const bluetooth::Uuid& characteristic, const QByteArray& value) override;
    void subscriptionChanged(const bluetooth::Uuid& characteristic, bool enabled) override;

private:
    LockConstants m_constants;
    QString m_mac;
    QByteArray m_manufacturerData;
    bool m_open = false;
    int m_battery = 80;
    ReplyStyle m_replyStyle = ReplyStyle::Sealed;
    double m_pressAfter = 0;
    int m_writesSeen = 0;
    int m_accepted = 0;
    int m_refused = 0;
};

} // namespace app
