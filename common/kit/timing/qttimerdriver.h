#pragma once

// Relay timers on the real clock: one precise Qt timer wakes the attached
// relay timers when the first of them is due. Expiries arrive as ordinary
// events of the user-interface thread, one per event, so the window repaints
// between two trips that are due together.

#include "relaytimers.h"

#include <QElapsedTimer>
#include <QTimer>

namespace kit {

class QtTimerDriver final : public TimerDriver {
public:
    QtTimerDriver();
    ~QtTimerDriver() override;

    // Whole milliseconds since the driver was made, rounded up, so that a
    // delay measured from now() never ends early.
    Millis now() const override;
    // The same clock to the nanosecond, in milliseconds; for measuring.
    double preciseNow() const;

    // The Qt timer that wakes the relay timers (for tests: its type and
    // when it fires next).
    const QTimer &wakeUp() const { return wake_; }

private:
    void scheduleChanged() override;
    void arm();
    void wake();

    QElapsedTimer clock_;
    QTimer wake_;
};

} // namespace kit
