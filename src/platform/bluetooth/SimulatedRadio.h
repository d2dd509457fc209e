#pragma once

#include "platform/bluetooth/BluetoothTypes.h"

#include <QList>
#include <QPointer>

namespace bluetooth {

class SimulatedCentralManager;
class SimulatedDevice;

// The air around the simulated backend: the adapter's state and the devices in range. Scripts
// (tests, the demo) add devices and switch the adapter; every simulated central follows.
class SimulatedRadio {
public:
    static SimulatedRadio& shared();

    ManagerState state() const { return m_state; }
    // Every simulated central reports the new state; leaving powered-on stops their scans and
    // drops their connections.
    void setState(ManagerState state);
    Authorization authorization() const { return m_authorization; }
    void setAuthorization(Authorization authorization) { m_authorization = authorization; }

    // Not owned. A device added while a central scans is found by that scan.
    void addDevice(SimulatedDevice* device);
    void removeDevice(SimulatedDevice* device);
    QList<SimulatedDevice*> devices() const;
    SimulatedDevice* device(const QString& identifier) const;

    // Back to powered-on with no devices (between tests).
    void reset();

    // For the simulated centrals.
    void attach(SimulatedCentralManager* central);
    void detach(SimulatedCentralManager* central);
    QList<SimulatedCentralManager*> centrals() const;

private:
    ManagerState m_state = ManagerState::PoweredOn;
    Authorization m_authorization = Authorization::AllowedAlways;
    QList<QPointer<SimulatedDevice>> m_devices;
    QList<SimulatedCentralManager*> m_centrals;
};

} // namespace bluetooth
