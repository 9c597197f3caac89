#pragma once

// A clock that only moves when a test says so: relay timers attached to it
// expire during advance(), one at a time by the rule of RelayTimers, each
// handler seeing the clock at its own expiry instant. A trip cascade runs in
// microseconds and always the same way.

#include "relaytimers.h"

namespace kit {

class VirtualClock final : public TimerDriver {
public:
    // A clock may start at any instant, e.g. the time of a model that was
    // copied in the middle of a cascade.
    explicit VirtualClock(Millis start = 0)
        : now_(start) {}

    Millis now() const override { return now_; }

    // Moves the clock forward, handling every expiry due within the step.
    // A handler may start or stop any timer, itself included.
    void advance(Millis milliseconds);
    // Runs until no timer is due within `limit` ms any more.
    void advanceUntilIdle(Millis limit = 24LL * 3600 * 1000);

private:
    Millis now_;
};

} // namespace kit
