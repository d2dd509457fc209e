#pragma once

#include "platform/bluetooth/BluetoothTypes.h"
#include "platform/bluetooth/Peripheral.h"

#include <QObject>

namespace bluetooth {

class CentralManager;

// What a central tells its delegate, always on the main thread and never inside the call that
// asked for it.
class CentralManagerDelegate {
public:
    virtual ~CentralManagerDelegate() = default;
    // Once after the central is made, then on every change.
    virtual void centralManagerDidUpdateState(CentralManager* central) = 0;
    virtual void centralManagerDidDiscoverPeripheral(CentralManager*, Peripheral*,
                                                     const AdvertisementData&, int /*rssi*/) {}
    virtual void centralManagerDidConnectPeripheral(CentralManager*, Peripheral*) {}
    virtual void centralManagerDidFailToConnectPeripheral(CentralManager*, Peripheral*, const Error&) {}
    virtual void centralManagerDidDisconnectPeripheral(CentralManager*, Peripheral*, const Error&) {}
    virtual void centralManagerWillRestoreState(CentralManager*) {}
};

// The phone's Bluetooth LE central. Two backends: the local adapter, through the module
// "bluetooth" (loaded when the first such central is made, so that starting the program does
// not map the Bluetooth library), or the simulated radio (tests, the demo, machines without an
// adapter); the setting "bluetooth.backend" ("qt" by default, or "simulated") picks one.
//
// Scanning reports each peripheral once per scan. A central that leaves the powered-on state
// stops scanning and drops its connections (the delegate hears of each).
class CentralManager : public QObject {
public:
    static CentralManager* create(CentralManagerDelegate* delegate, QObject* parent = nullptr);
    ~CentralManager() override;

    ManagerState state() const { return m_state; }
    virtual Authorization authorization() const { return Authorization::AllowedAlways; }
    // The adapter's module could not be loaded (the reason is in the log): the central stays
    // unsupported, and only installing the program again helps.
    virtual bool isComponentMissing() const { return false; }

    // Not owned; a delegate that goes away first must unset itself.
    void setDelegate(CentralManagerDelegate* delegate) { m_delegate = delegate; }
    CentralManagerDelegate* delegate() const { return m_delegate; }

    // Peripherals advertising any of these services (all when the list is empty). Ignored
    // unless powered on.
    virtual void scanForPeripherals(const QList<Uuid>& services) = 0;
    virtual void stopScan() = 0;
    bool isScanning() const { return m_scanning; }
    virtual void connectPeripheral(Peripheral* peripheral) = 0;
    // Also ends a connection attempt; the delegate hears of the disconnection.
    virtual void cancelPeripheralConnection(Peripheral* peripheral) = 0;

protected:
    CentralManager(CentralManagerDelegate* delegate, QObject* parent);

    // Records the state and tells the delegate when it changed (or was never reported).
    void updateState(ManagerState state);
    // Takes the state found at creation and reports it on a later turn of the main queue.
    void reportStateLater(ManagerState current);
    void setScanning(bool scanning) { m_scanning = scanning; }
    template <class F>
    void tellDelegate(F&& f)
    {
        if (m_delegate)
            f(m_delegate);
    }

private:
    CentralManagerDelegate* m_delegate = nullptr;
    ManagerState m_state = ManagerState::Unknown;
    bool m_reported = false;
    bool m_scanning = false;
};

} // namespace bluetooth
