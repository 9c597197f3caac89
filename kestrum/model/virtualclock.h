#pragma once

// A clock that only moves when a test says so, and relay timers that run on
// it. advance(ms) fires every expiry due within the step in time order (ties
// in the order the timers were created), each handler seeing the clock at its
// own expiry time; a timer that its handler does not stop fires again one
// interval later, as a periodic timer does.

#include "relaytimer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kestrum {

class VirtualTimer;

class VirtualClock {
public:
    VirtualClock() = default;
    VirtualClock(const VirtualClock &) = delete;
    VirtualClock &operator=(const VirtualClock &) = delete;

    std::int64_t now() const { return now_; }

    inline void advance(std::int64_t milliseconds);

    // Runs until no timer is due any more or `limit` ms have passed.
    void advanceUntilIdle(std::int64_t limit = 24 * 3600 * 1000)
    {
        const std::int64_t end = now_ + limit;
        while (true) {
            const VirtualTimer *next = nextDue(end);
            if (!next)
                break;
            advance(dueOf(next) - now_);
        }
    }

private:
    friend class VirtualTimer;
    inline const VirtualTimer *nextDue(std::int64_t end) const;
    inline static std::int64_t dueOf(const VirtualTimer *timer);

    void enrol(VirtualTimer *timer) { timers_.push_back(timer); }
    void withdraw(VirtualTimer *timer) { std::erase(timers_, timer); }

    std::int64_t now_ = 0;
    std::vector<VirtualTimer *> timers_; // creation order
};

class VirtualTimer final : public RelayTimer {
public:
    explicit VirtualTimer(VirtualClock &clock) : clock_(clock) { clock_.enrol(this); }
    ~VirtualTimer() override { clock_.withdraw(this); }
    VirtualTimer(const VirtualTimer &) = delete;
    VirtualTimer &operator=(const VirtualTimer &) = delete;

    void start() override
    {
        if (running_)
            return;
        running_ = true;
        due_ = clock_.now() + interval_;
        ++starts_;
    }
    void stop() override { running_ = false; }
    void setInterval(int milliseconds) override
    {
        if (milliseconds == interval_)
            return;
        interval_ = milliseconds;
        if (running_)
            due_ = clock_.now() + interval_;
    }
    int interval() const override { return interval_; }
    bool isRunning() const override { return running_; }

    // When a running timer runs out, on the virtual clock.
    std::int64_t due() const { return due_; }
    // How many times the timer went from stopped to running.
    int starts() const { return starts_; }

private:
    friend class VirtualClock;
    void fire()
    {
        // A periodic timer re-arms before its handler runs; stopping it in
        // the handler cancels the next round.
        due_ = clock_.now() + std::max(interval_, 1);
        expired();
    }

    VirtualClock &clock_;
    bool running_ = false;
    int interval_ = 0;
    std::int64_t due_ = 0;
    int starts_ = 0;
};

const VirtualTimer *VirtualClock::nextDue(std::int64_t end) const
{
    const VirtualTimer *best = nullptr;
    for (const VirtualTimer *timer : timers_)
        if (timer->running_ && timer->due_ <= end && (!best || timer->due_ < best->due_))
            best = timer;
    return best;
}

std::int64_t VirtualClock::dueOf(const VirtualTimer *timer) { return timer->due_; }

void VirtualClock::advance(std::int64_t milliseconds)
{
    const std::int64_t end = now_ + std::max<std::int64_t>(milliseconds, 0);
    while (const VirtualTimer *next = nextDue(end)) {
        now_ = next->due_;
        const_cast<VirtualTimer *>(next)->fire();
    }
    now_ = end;
}

} // namespace kestrum
