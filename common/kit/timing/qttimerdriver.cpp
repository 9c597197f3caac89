#include "qttimerdriver.h"

#include <climits>

namespace kit {

namespace {

constexpr qint64 kNsPerMs = 1000000;

} // namespace

QtTimerDriver::QtTimerDriver()
{
    clock_.start();
    wake_.setTimerType(Qt::PreciseTimer);
    wake_.setSingleShot(true);
    QObject::connect(&wake_, &QTimer::timeout, &wake_, [this] { wake(); });
}

QtTimerDriver::~QtTimerDriver() { wake_.stop(); }

Millis QtTimerDriver::now() const { return (clock_.nsecsElapsed() + kNsPerMs - 1) / kNsPerMs; }

double QtTimerDriver::preciseNow() const { return static_cast<double>(clock_.nsecsElapsed()) / kNsPerMs; }

void QtTimerDriver::scheduleChanged() { arm(); }

void QtTimerDriver::arm()
{
    const std::optional<Millis> due = nextDue();
    if (!due) {
        wake_.stop();
        return;
    }
    const qint64 leftNs = *due * kNsPerMs - clock_.nsecsElapsed();
    const qint64 leftMs = leftNs <= 0 ? 0 : (leftNs + kNsPerMs - 1) / kNsPerMs;
    // A wake-up beyond a Qt timer's range only comes early and re-arms.
    wake_.start(static_cast<int>(std::min<qint64>(leftMs, INT_MAX)));
}

void QtTimerDriver::wake()
{
    // One expiry per wake-up: the next one, even if already due, comes as
    // an event of its own.
    const Millis passed = clock_.nsecsElapsed() / kNsPerMs;
    if (RelayTimers *timers = firstDue(passed))
        timers->expireNext(passed);
    arm();
}

} // namespace kit
