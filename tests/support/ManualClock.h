#pragma once

#include "platform/foundation/Clock.h"

#include <QDateTime>

// A clock that moves only when a test moves it. Constructing one installs it; destroying it
// restores the previous clock and drops whatever the main queue still holds.
class ManualClock final : public platform::Clock {
public:
    ManualClock();
    ~ManualClock() override;
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    double now() const override;
    QDateTime currentDateTime() const override;
    bool followsRealTime() const override { return false; }

    // Moves time forward, firing the main queue's work in due order: each piece runs with the
    // clock standing at its own due time.
    void advance(double seconds);
    // Sets the wall clock; the monotonic time is unchanged.
    void setDateTime(const QDateTime& dateTime);

private:
    // Whole microseconds, so that ten steps of 0.1 s make exactly one second. The start lies
    // well away from zero, so that "never happened" markers of 0 do not look recent.
    qint64 m_micros = 1'000'000'000;
    qint64 m_wallBaseMicros = 1'000'000'000;
    QDateTime m_wallBase;
    platform::Clock* m_previous = nullptr;
};
