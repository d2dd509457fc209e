#pragma once

#include <QDateTime>

namespace platform {

// The time source shared by the main queue, the repeat-tap guard and every date rule, so that
// tests can replace it with a clock they advance by hand.
class Clock {
public:
    virtual ~Clock() = default;

    // Seconds on a monotonic scale; only differences mean anything.
    virtual double now() const = 0;
    // The wall clock, in local time.
    virtual QDateTime currentDateTime() const = 0;
    // True when the clock follows real time, so the main queue may wake itself with a real
    // timer; a manual clock returns false and fires due work only when it is advanced.
    virtual bool followsRealTime() const { return true; }

    // The installed clock: the system clock unless a test installed another.
    static Clock& current();
    // Installs a clock (not owned); nullptr restores the system clock.
    static void install(Clock* clock);
};

class SystemClock final : public Clock {
public:
    double now() const override;
    QDateTime currentDateTime() const override;
};

} // namespace platform
