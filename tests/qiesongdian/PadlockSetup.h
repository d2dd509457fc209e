#pragma once

#include "app/qiesongdian/PowerCodeScans.h"
#include "platform/foundation/Settings.h"
#include "support/ManualClock.h"
#include "support/ScreenProbes.h"
#include "support/WaitProbes.h"

#include <functional>

// The padlock side of the power tests: the client set up as the simulated padlocks expect it,
// codes as the scanner hands them over, and waiting on the radio.

// Simulated radio, the lock constants the simulated padlocks share, a 60-second run time-out.
inline void configureSimulatedLocks()
{
    auto& s = platform::Settings::shared();
    s.set(QStringLiteral("bluetooth.backend"), QStringLiteral("simulated"));
    s.set(QStringLiteral("lock.cipherKey"), QStringLiteral("9C4D0E73A5F26B18D3E7094C6AF15B82"));
    s.set(QStringLiteral("lock.commandCode"), QStringLiteral("5A3C96E1"));
    s.set(QStringLiteral("lock.associatedData"), QStringLiteral("OA-PADLOCK-v01"));
    s.set(QStringLiteral("lock.nonceSelection"), QStringLiteral("15,2,9,4,11,0,13,6,1,8,3,12"));
    s.set(QStringLiteral("lock.runTimeoutSeconds"), QStringLiteral("60"));
}

inline scan::ScanResult scannedCode(const QString& text)
{
    scan::ScanResult result;
    result.text = text;
    return result;
}

// Waits for `condition` while letting the main queue's due work run: the radio answers there.
inline bool untilDue(ManualClock& clock, const std::function<bool()>& condition,
                     int timeoutMs = probes::kWaitCeilingMs)
{
    return probes::waitUntil(
        [&] {
            clock.advance(0);
            return condition();
        },
        timeoutMs);
}
