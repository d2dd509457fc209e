#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace platform {

// A scheduled block that can be cancelled. Held by whoever may want to invalidate it; the
// queue keeps the work alive until it fires or is invalidated.
class Timer {
public:
    void invalidate();
    bool isValid() const { return m_valid; }
    double interval() const { return m_interval; }
    bool repeats() const { return m_repeats; }

private:
    friend class MainQueue;
    bool m_valid = true;
    double m_interval = 0;
    bool m_repeats = false;
};

// The main thread's queue of work, timed by Clock::current(). In the program it runs on Qt's
// event loop; under a manual clock, due work fires when the clock is advanced, in time order
// (ties in the order they were scheduled).
class MainQueue {
public:
    static MainQueue& main();

    // Runs the block on a later turn of the event loop. A block with a context is dropped when
    // the context is destroyed first.
    void runAsync(std::function<void()> block, QObject* context = nullptr);
    // Runs the block once, `seconds` from now. Not cancellable, as on the phone.
    void runAfter(double seconds, std::function<void()> block, QObject* context = nullptr);
    // The cancellable form: a timer that fires once, `seconds` from now.
    std::shared_ptr<Timer> scheduleOnce(double seconds, std::function<void()> block,
                                        QObject* context = nullptr);
    // A timer that fires every `seconds` until it is invalidated or its context goes.
    std::shared_ptr<Timer> scheduleRepeating(double seconds, std::function<void()> block,
                                             QObject* context = nullptr);

    // Runs the block only the first time `token` is seen in this process. Callers are
    // serialised on one recursive lock, so a block may itself call once() with another token.
    static void once(const QString& token, const std::function<void()>& block);

    // Fires every block due at the clock's current time, in order. Work that a block schedules
    // waits for a later drain (the next turn of the event loop), so nothing runs nested inside
    // the block that queued it. A repeating timer's next due time is its previous due time plus
    // its interval. The event loop calls this; a manual clock calls it after each step.
    void drainDue();
    // The earliest due time of pending work, or +infinity when nothing is pending.
    double nextDueTime() const;
    // Pending blocks and live timers (for tests and leak checks).
    std::size_t pendingCount() const;
    // Drops every pending block (between tests).
    void reset();
    // Re-arms the wake-up after a clock change.
    void clockChanged();

private:
    friend class Timer;
    enum class Repeat { Once, Every };
    MainQueue();
    std::shared_ptr<Timer> schedule(double seconds, Repeat repeat, std::function<void()> block,
                                    QObject* context);
    struct Impl;
    Impl* d;
};

} // namespace platform
