/*
 * Keeps sets of numbered periodic timers and picks, across the sets attached to one driver, the
 * expiry to handle next. A set and its driver point at each other, and both attaching and
 * detaching update the two sides together. A change to a timer is reported to the driver, which
 * can then ask for the earliest due time again. The driver hands time back through expireNext(),
 * which handles one expiry and makes its due time the current instant for whatever the handler
 * starts.
 */
#include "relaytimers.h"

#include <algorithm>
#include <stdexcept>

namespace kit {

// --- TimerDriver --------------------------------------------------------------

TimerDriver::~TimerDriver()
{
    // The sets may outlive the driver, and their destructors would otherwise detach from a dead
    // one. Calling detach() here would erase from the list being walked.
    for (RelayTimers *timers : attached_)
        timers->driver_ = nullptr;
}

int TimerDriver::runningCount() const
{
    int running = 0;
    for (const RelayTimers *timers : attached_)
        running += timers->runningCount();
    return running;
}

std::optional<Millis> TimerDriver::nextDue() const
{
    std::optional<Millis> earliest;
    for (const RelayTimers *timers : attached_) {
        const std::optional<Millis> due = timers->nextDue();
        if (due && (!earliest || *due < *earliest))
            earliest = due;
    }
    return earliest;
}

RelayTimers *TimerDriver::firstDue(Millis upTo) const
{
    RelayTimers *first = nullptr;
    Millis firstDue = 0;
    for (RelayTimers *timers : attached_) {
        const std::optional<Millis> due = timers->nextDue();
        // Strictly earlier only, so on a tie the set attached first keeps its turn.
        if (due && *due <= upTo && (!first || *due < firstDue)) {
            first = timers;
            firstDue = *due;
        }
    }
    return first;
}

// --- RelayTimers --------------------------------------------------------------

RelayTimers::RelayTimers(int count)
    : timers_(static_cast<std::size_t>(std::max(count, 0))) {}

RelayTimers::RelayTimers(const RelayTimers &other)
    : timers_(other.timers_) {}

RelayTimers::~RelayTimers() { detach(); }

void RelayTimers::attach(TimerDriver &driver)
{
    if (driver_ == &driver)
        return;
    detach();
    driver_ = &driver;
    driver.attached_.push_back(this);
    // A copied set may arrive with timers already running, so the driver has to look at its
    // schedule anew.
    changed();
}

void RelayTimers::detach()
{
    if (!driver_)
        return;
    TimerDriver *driver = driver_;
    std::erase(driver->attached_, this);
    driver_ = nullptr;
    // Told last, when this set is off the list and its due times no longer count.
    driver->scheduleChanged();
}

RelayTimers::Timer &RelayTimers::at(int n)
{
    if (n < 1 || n > count())
        throw std::out_of_range("relay timer number");
    return timers_[static_cast<std::size_t>(n - 1)];
}

const RelayTimers::Timer &RelayTimers::at(int n) const
{
    return const_cast<RelayTimers *>(this)->at(n);
}

void RelayTimers::start(int n)
{
    Timer &timer = at(n);
    if (timer.running)
        return;
    timer.running = true;
    // Inside a handler now() is the handled instant: started by a trip due at 1600, a 600 ms timer
    // is due at 2200 even if the trip was handled late.
    timer.due = now() + timer.interval;
    changed();
}

void RelayTimers::stop(int n)
{
    Timer &timer = at(n);
    if (!timer.running)
        return;
    timer.running = false;
    changed();
}

void RelayTimers::setInterval(int n, int milliseconds)
{
    Timer &timer = at(n);
    if (timer.interval == milliseconds)
        return;
    timer.interval = milliseconds;
    if (timer.running) {
        // The full new interval runs from now: changed from 1000 to 500 at instant 400, the timer
        // is due at 900.
        timer.due = now() + milliseconds;
        changed();
    }
}

int RelayTimers::interval(int n) const { return at(n).interval; }

bool RelayTimers::isRunning(int n) const { return at(n).running; }

Millis RelayTimers::due(int n) const { return at(n).due; }

Millis RelayTimers::now() const
{
    if (handling_)
        return *handling_;
    return driver_ ? driver_->now() : 0;
}

std::optional<Millis> RelayTimers::nextDue() const
{
    std::optional<Millis> earliest;
    for (const Timer &timer : timers_)
        if (timer.running && (!earliest || timer.due < *earliest))
            earliest = timer.due;
    return earliest;
}

int RelayTimers::runningCount() const
{
    return static_cast<int>(std::count_if(timers_.begin(), timers_.end(), [](const Timer &t) { return t.running; }));
}

int RelayTimers::firstDueTimer(Millis upTo) const
{
    int first = 0;
    for (int n = 1; n <= count(); ++n) {
        const Timer &timer = timers_[static_cast<std::size_t>(n - 1)];
        // Strictly earlier only: of two timers due together the lower
        // number stays first.
        if (timer.running && timer.due <= upTo && (first == 0 || timer.due < at(first).due))
            first = n;
    }
    return first;
}

bool RelayTimers::expireNext(Millis upTo)
{
    const int n = firstDueTimer(upTo);
    if (n == 0)
        return false;
    // The reference stays valid through the handler, since timers_ is never resized after
    // construction.
    Timer &timer = at(n);
    const Millis instant = timer.due;
    // A periodic timer re-arms before its handler runs; stopping it in the
    // handler cancels the next round. A zero interval still moves on, so a
    // timer that is never stopped cannot hold the clock at one instant.
    timer.due = instant + std::max(timer.interval, 1);

    // A handler that runs an event loop can bring about another expiry inside this one; the outer
    // handler then gets its own instant back.
    const std::optional<Millis> outer = handling_;
    handling_ = instant;
    if (handler_)
        handler_(n);
    handling_ = outer;
    // The re-arming above wrote the due time directly, so the driver must hear of it even if the
    // handler changed nothing.
    changed();
    return true;
}

void RelayTimers::changed()
{
    if (driver_)
        driver_->scheduleChanged();
}

} // namespace kit
