#include "virtualclock.h"

#include <algorithm>

namespace kit {

void VirtualClock::advance(Millis milliseconds)
{
    const Millis target = now_ + std::max<Millis>(milliseconds, 0);
    while (RelayTimers *timers = firstDue(target)) {
        // A set attached with a timer already overdue is handled now.
        now_ = std::max(now_, *timers->nextDue());
        timers->expireNext(now_);
    }
    now_ = target;
}

void VirtualClock::advanceUntilIdle(Millis limit)
{
    const Millis end = now_ + std::max<Millis>(limit, 0);
    while (const std::optional<Millis> due = nextDue()) {
        if (*due > end)
            break;
        advance(*due - now_);
    }
}

} // namespace kit
