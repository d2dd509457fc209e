/*
 * Provides a central-manager delegate for tests that records every callback as one text line in
 * events and also keeps each discovery's advertisement and peripheral, index for index. Tests wait
 * on these lists and compare them.
 */
#pragma once

#include "platform/bluetooth/CentralManager.h"

#include <QStringList>

// A central delegate that writes down what it hears, one line per event.
class CentralProbe : public bluetooth::CentralManagerDelegate {
public:
    QStringList events;
    QList<bluetooth::AdvertisementData> advertisements;
    QList<bluetooth::Peripheral*> peripherals;

    void centralManagerDidUpdateState(bluetooth::CentralManager* central) override
    {
        // The state is written as its integer value, so tests compare against strings such as
        // "state 5".
        events << QStringLiteral("state %1").arg(int(central->state()));
    }
    void centralManagerDidDiscoverPeripheral(bluetooth::CentralManager*, bluetooth::Peripheral* p,
                                             const bluetooth::AdvertisementData& a, int) override
    {
        events << QStringLiteral("found ") + p->identifier();
        advertisements << a;
        peripherals << p;
    }
    void centralManagerDidConnectPeripheral(bluetooth::CentralManager*, bluetooth::Peripheral* p) override
    {
        events << QStringLiteral("connected ") + p->identifier();
    }
    void centralManagerDidFailToConnectPeripheral(bluetooth::CentralManager*, bluetooth::Peripheral* p,
                                                  const bluetooth::Error&) override
    {
        events << QStringLiteral("failed ") + p->identifier();
    }
    void centralManagerDidDisconnectPeripheral(bluetooth::CentralManager*, bluetooth::Peripheral* p,
                                               const bluetooth::Error& e) override
    {
        // A disconnect adds " with error" only when the error object tests true.
        events << QStringLiteral("disconnected %1%2").arg(p->identifier(), e ? QStringLiteral(" with error") : QString());
    }
};
