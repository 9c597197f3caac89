#pragma once

// The relay timers of a trainer, numbered 1..N, and the one rule by which
// their expiries are handled. A model owns its RelayTimers by value (a copy
// of the model copies the running timers with their due times); a
// TimerDriver moves their time: the virtual clock in tests, Qt's precise
// timer in the programs (qttimerdriver.h).
//
// Semantics, whatever the driver:
//  - a timer is periodic; the trainers use it one-shot by stopping it in
//    the expiry handler;
//  - start() on a running timer does not restart it; stop() on a stopped
//    timer does nothing;
//  - setInterval() with the interval the timer already has does nothing; a
//    new interval restarts a running timer with it and is kept by a stopped
//    one;
//  - expiries are handled one at a time, the earliest due first; expiries
//    due at the same instant are handled in timer order (relay 2 before
//    relay 4), never in the order the timers happened to be started;
//  - while an expiry is handled, now() is the instant it was due, so a timer
//    started by the handler runs from that instant: two relays started by
//    the same trip are due together, however late the trip was handled.
//
// Times are whole milliseconds of the driver's clock.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kit {

using Millis = std::int64_t;

class RelayTimers;

// What moves the time of relay timers. A driver may serve several sets of
// timers; expiries due at the same instant in different sets are handled in
// the order the sets were attached.
class TimerDriver {
public:
    TimerDriver() = default;
    TimerDriver(const TimerDriver &) = delete;
    TimerDriver &operator=(const TimerDriver &) = delete;
    virtual ~TimerDriver();

    virtual Millis now() const = 0;

    // Timers of every attached set that are running now.
    int runningCount() const;
    // The earliest due time of any attached set, if a timer runs.
    std::optional<Millis> nextDue() const;

protected:
    // The attached set holding the expiry to handle first among those due
    // by `upTo`, or null.
    RelayTimers *firstDue(Millis upTo) const;

    // A timer of an attached set started, stopped or changed its interval.
    virtual void scheduleChanged() {}

private:
    friend class RelayTimers;
    std::vector<RelayTimers *> attached_;
};

class RelayTimers {
public:
    explicit RelayTimers(int count);
    // The copy has the same timers, running or not, with the same due
    // times; it is attached to no driver and has no expiry handler.
    RelayTimers(const RelayTimers &other);
    RelayTimers &operator=(const RelayTimers &) = delete;
    ~RelayTimers();

    int count() const { return static_cast<int>(timers_.size()); }

    // Due times are in the driver's time: attach before starting a timer.
    void attach(TimerDriver &driver);
    void detach();
    TimerDriver *driver() const { return driver_; }

    // Called with the timer's number on every expiry.
    void setExpiryHandler(std::function<void(int timer)> handler) { handler_ = std::move(handler); }

    // n is 1..count(); any other number throws std::out_of_range.
    void start(int n);
    void stop(int n);
    void setInterval(int n, int milliseconds);
    int interval(int n) const;
    bool isRunning(int n) const;
    // When a running timer runs out next.
    Millis due(int n) const;

    // The instant of the expiry being handled, else the driver's time
    // (0 without a driver).
    Millis now() const;
    std::optional<Millis> nextDue() const;
    int runningCount() const;

    // Handles the expiry due first by `upTo` (earliest, then lowest timer
    // number): re-arms that timer one interval later, then calls the
    // handler. False when nothing is due. Drivers call this.
    bool expireNext(Millis upTo);

private:
    friend class TimerDriver;
    struct Timer {
        int interval = 0;
        bool running = false;
        Millis due = 0;
    };

    Timer &at(int n);
    const Timer &at(int n) const;
    int firstDueTimer(Millis upTo) const; // 0: none
    void changed();

    std::vector<Timer> timers_;
    TimerDriver *driver_ = nullptr;
    std::function<void(int)> handler_;
    std::optional<Millis> handling_;
};

} // namespace kit
