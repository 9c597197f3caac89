#pragma once

// The trip timers of the protection sets, behind an interface so the model
// needs no toolkit and tests can run a trip cascade on a virtual clock.
//
// A relay timer is periodic, used one-shot: its expiry handler stops it.
// Unlike a plain toolkit timer it keeps running when started again, and
// setting the interval it already has changes nothing.

#include <functional>
#include <memory>

namespace parvel {

class RelayTimer {
public:
    virtual ~RelayTimer() = default;

    // Setting the interval the timer already has does nothing; another
    // interval takes effect from the next start.
    virtual void setInterval(int milliseconds) = 0;
    virtual int interval() const = 0;

    // Starting a running timer does not restart it.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

class TimerFactory {
public:
    virtual ~TimerFactory() = default;

    // A stopped timer that calls onExpiry every time its interval runs out
    // while it is active. The factory outlives every timer it makes.
    virtual std::unique_ptr<RelayTimer> createTimer(std::function<void()> onExpiry) = 0;
};

} // namespace parvel
