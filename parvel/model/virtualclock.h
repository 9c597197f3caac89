#pragma once

// A clock that only moves when a test says so. Timers made by it expire
// during advance(), in the order of their due times (timers due at the same
// moment in the order they were started), so a trip cascade runs in
// microseconds and always the same way.

#include "relaytimer.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace parvel {

class VirtualClock : public TimerFactory {
public:
    VirtualClock() = default;
    VirtualClock(const VirtualClock &) = delete;
    VirtualClock &operator=(const VirtualClock &) = delete;

    std::unique_ptr<RelayTimer> createTimer(std::function<void()> onExpiry) override
    {
        return std::make_unique<Timer>(*this, std::move(onExpiry));
    }

    std::int64_t now() const { return now_; }

    // Moves the clock forward, firing every expiry that falls within the
    // step. An expiry handler may start or stop any timer, itself included.
    void advance(std::int64_t milliseconds)
    {
        const std::int64_t target = now_ + std::max<std::int64_t>(0, milliseconds);
        while (Timer *next = earliestDue(target)) {
            now_ = next->due_;
            // Periodic: the next expiry is scheduled before the handler runs,
            // so a handler that does not stop its timer gets called again.
            next->due_ += std::max(1, next->interval_);
            next->order_ = ++sequence_;
            next->onExpiry_();
        }
        now_ = target;
    }

    // Number of timers that are running now.
    int activeCount() const
    {
        return static_cast<int>(std::count_if(timers_.begin(), timers_.end(),
                                              [](const Timer *t) { return t->active_; }));
    }

private:
    class Timer : public RelayTimer {
    public:
        Timer(VirtualClock &clock, std::function<void()> onExpiry)
            : clock_(clock), onExpiry_(std::move(onExpiry))
        {
            clock_.timers_.push_back(this);
        }
        ~Timer() override { std::erase(clock_.timers_, this); }

        void setInterval(int milliseconds) override { interval_ = milliseconds; }
        int interval() const override { return interval_; }
        void start() override
        {
            if (active_)
                return;
            active_ = true;
            due_ = clock_.now_ + std::max(1, interval_);
            order_ = ++clock_.sequence_;
        }
        void stop() override { active_ = false; }
        bool isActive() const override { return active_; }

    private:
        friend class VirtualClock;
        VirtualClock &clock_;
        std::function<void()> onExpiry_;
        int interval_ = 0;
        bool active_ = false;
        std::int64_t due_ = 0;
        std::uint64_t order_ = 0;
    };

    Timer *earliestDue(std::int64_t target) const
    {
        Timer *best = nullptr;
        for (Timer *t : timers_) {
            if (!t->active_ || t->due_ > target)
                continue;
            if (!best || t->due_ < best->due_ || (t->due_ == best->due_ && t->order_ < best->order_))
                best = t;
        }
        return best;
    }

    std::vector<Timer *> timers_;
    std::int64_t now_ = 0;
    std::uint64_t sequence_ = 0;
};

} // namespace parvel
