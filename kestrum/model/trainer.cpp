/*
 * Keeps the model of a breaker ring and answers operations on it by updating network state,
 * currents, views and journal together. A breaker or fault operation changes the topology or the
 * fault point, computes currents from it and rewrites the ammeter texts. In protection mode those
 * currents decide which relays start a timer. An expiry trips the relay, opens the breaker of the
 * same number and checks other relays against the new currents, so one trip can lead to the next.
 * The order matters: topology before currents, currents before any pickup decision.
 */
#include "trainer.h"

#include "network.h"
#include "numtext.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace kestrum {

namespace jr = kit::journal;

namespace {

void checkRelay(int n, int last = kRelayCount)
{
    if (n < 1 || n > last)
        throw std::out_of_range("relay number");
}

} // namespace

Trainer::Trainer()
{
    journal_.events.setModelClock([this] { return timers_.now(); });
    ammeterTexts_.fill("0");
    timers_.setExpiryHandler([this](int relay) { timerExpired(relay); });
}

// Written out because the clock and expiry handlers capture this: the copy must set its own, or
// they could act on the source. The list leaves out changed_ and journal_, which start from their
// defaults, while switches_ points to the same switches as the source.
Trainer::Trainer(const Trainer &other)
    : state_(other.state_)
    , faultPoint_(other.faultPoint_)
    , faultKind_(other.faultKind_)
    , mode_(other.mode_)
    , protectionAvailable_(other.protectionAvailable_)
    , switches_(other.switches_)
    , timers_(other.timers_)
    , timerStart_(other.timerStart_)
    , ammeterTexts_(other.ammeterTexts_)
    , breakers_(other.breakers_)
    , breakerCommands_(other.breakerCommands_)
    , faultCaptions_(other.faultCaptions_)
    , faultPanel_(other.faultPanel_)
    , marker_(other.marker_)
    , board_(other.board_)
    , relays_(other.relays_)
{
    journal_.events.setModelClock([this] { return timers_.now(); });
    // The copy's timers trip the copy; its window, if any, sets its own
    // callback.
    timers_.setExpiryHandler([this](int relay) { timerExpired(relay); });
}

void Trainer::setSwitches(const RelaySwitches *switches) { switches_ = switches; }

// Without switches every relay counts as in service, while directionalEnabled() answers false, so
// the current alone decides a pickup.
bool Trainer::relayEnabled(int relay) const
{
    return switches_ ? switches_->relayEnabled(relay) : true;
}

bool Trainer::directionalEnabled(int relay) const
{
    if (relay > kDirectionalRelayCount)
        return false;
    return switches_ ? switches_->directionalEnabled(relay) : false;
}

// --- breakers ---------------------------------------------------------------

void Trainer::closeBreaker(int n)
{
    jr::EventLog::Operation operation(journal_.events);
    kit::pressBreakerButton(breakerCommands_[n], BreakerCommand::On);
    applyClosing(n, {});
    recordReading();
}

void Trainer::openBreaker(int n)
{
    jr::EventLog::Operation operation(journal_.events);
    kit::pressBreakerButton(breakerCommands_[n], BreakerCommand::Off);
    applyOpening(n, {});
    recordReading();
}

// Sets lamps, status and topology, then refreshes the currents by one of two paths: an applied
// fault is run again in full, otherwise the breaker's closing rule picks which load currents
// change. In protection mode the first path can also start relays.
void Trainer::applyClosing(int n, Mover by)
{
    BreakerView &view = breakers_[n];
    // The journal tells changes only: "В" on a closed breaker, or a reset
    // that finds it closed, leaves no row.
    if (view.status != BreakerStatus::Closed)
        journal_.events.record(jr::event::breakerClosed(n, by.cause, by.relay ? jr::relay(by.relay) : jr::ObjectRef{}));
    view.closeLampLit = true;
    view.status = BreakerStatus::Closed;
    view.openLampLit = false;
    // Must be set before either path below, since both work out currents from QClosed.
    state_.QClosed[n] = true;

    // The fault follows the new topology through its own button's handler.
    if (faultApplied()) {
        applyFaultAt(faultPoint_);
        return;
    }
    assignLoadCurrents(n, false);
    showRelayCurrents();
}

// Unlike closing, opening can end a fault. A breaker that is no feeder's ends it when faultIsFed()
// finds no supply left; a feeder's breaker ends it only if pointBreakers() lists it for the fault
// point. No timer starts or stops here: tripRelay() sees to that once the new currents are in
// place.
void Trainer::applyOpening(int n, Mover by)
{
    BreakerView &view = breakers_[n];
    if (view.status != BreakerStatus::Open)
        journal_.events.record(jr::event::breakerOpened(n, by.cause, by.relay ? jr::relay(by.relay) : jr::ObjectRef{}));
    state_.QClosed[n] = false;
    view.openLampLit = true;
    view.status = BreakerStatus::Open;
    view.closeLampLit = false;

    if (!feederBreaker(n)) {
        if (faultApplied()) {
            if (faultIsFed(faultPoint_, state_.QClosed)) {
                state_.RelayCurrent = computeFaultCurrents(state_, faultPoint_, faultKind_);
                showRelayCurrents();
                return;
            }
            // With the fault gone the network carries load currents only, so
            // all eight ammeters take them: keeping the currents of a fault
            // that no longer exists would let another relay trip on them.
            clearFault(n);
            state_.RelayCurrent = computeLoadCurrents(state_);
            showRelayCurrents();
            return;
        }
        assignLoadCurrents(n, true);
    } else if (faultApplied() && contains(pointBreakers(faultPoint_), n)) {
        // A fault on this breaker's own feeder is gone with the feeder. The
        // remaining network carries load currents only, so all eight
        // ammeters take them; keeping the old fault currents would let
        // another relay trip with no fault in the network.
        clearFault(n);
        state_.RelayCurrent = computeLoadCurrents(state_);
        state_.RelayCurrent[n] = 0.0;
    } else {
        assignLoadCurrents(n, true);
    }
    showRelayCurrents();
}

// Asks the breaker's rule which relays take new load currents in the present topology. For a pair
// the rule gives the first relay: first = 3 updates relays 3 and 4 and leaves the others at their
// earlier values.
void Trainer::assignLoadCurrents(int handler, bool opening)
{
    const BreakerRow &row = breakerRow(handler);
    const LoadRule rule = opening ? row.opening : row.closing;
    const Assignment assignment = rule(Net(state_.QClosed));
    if (assignment.kind == Assignment::None)
        return;
    const Currents load = computeLoadCurrents(state_);
    if (assignment.kind == Assignment::All) {
        state_.RelayCurrent = load;
        return;
    }
    state_.RelayCurrent[assignment.first] = load[assignment.first];
    state_.RelayCurrent[assignment.first + 1] = load[assignment.first + 1];
}

// --- faults -----------------------------------------------------------------

void Trainer::applyFault(int point)
{
    jr::EventLog::Operation operation(journal_.events);
    applyFaultAt(point);
    recordReading();
}

// Runs for a new fault, and again from applyClosing() for a standing one. The views change first,
// then the currents, and in protection mode the new currents may start relays.
void Trainer::applyFaultAt(int point)
{
    faultText(point); // rejects a point outside 1..8 before anything changes
    // Closing a breaker runs an applied fault's handler again: the same
    // fault, not a new one.
    if (faultPoint_ != point)
        journal_.events.record(jr::event::faultApplied(
            point, faultKind_));
    faultPoint_ = point;
    faultCaptions_[point] = FaultCaption::Applied;
    faultPanel_.enabled = false;
    board_.faultText = std::string(faultText(point));
    // A fault applied without hovering (keyboard, accessibility) still gets
    // its marker; with the mouse it is already standing there.
    marker_.point = point;
    marker_.visible = true;

    const bool protection = mode_ == Mode::Protection;
    if (protection) {
        faultPanel_.resetEnabled = true;
        board_.visible = true;
        faultPanel_.collapsed = true;
        faultPanel_.enabled = true;
        for (BreakerView &view : breakers_)
            view.panelEnabled = false;
    }

    // Must be in state_ before the checks below, because picksUp() reads the currents from there.
    state_.RelayCurrent = computeFaultCurrents(state_, point, faultKind_);
    showRelayCurrents();

    if (protection) {
        const NumberSet directional = directionalAt(point);
        for (int n = 1; n <= kRelayCount; ++n) {
            if (!hasDirectionalElement(n))
                continue;
            // An enabled, idle relay above its pickup current still does not start if it is in the
            // set and its directional element is on; noteBlocked() then records it.
            if (picksUp(n, contains(directional, n)))
                startRelay(n);
            else
                noteBlocked(n, contains(directional, n));
        }
        // A feeder's fault starts its own relay too; it has no directional
        // element.
        if (const int feeder = feederRelay(point))
            if (picksUp(feeder, false))
                startRelay(feeder);
    }
}

// Callers must replace the fault currents themselves, since this leaves RelayCurrent and the
// timers as they were.
void Trainer::clearFault(int byBreaker)
{
    journal_.events.record(jr::event::faultCleared(faultPoint_, byBreaker));
    faultPanel_.enabled = true;
    faultCaptions_[faultPoint_] = FaultCaption::Rest;
    faultPoint_ = kNoFault;
    marker_.visible = false;
}

// Has to follow a change of RelayCurrent, because readings for the journal are taken from these
// texts and not from the numbers.
void Trainer::showRelayCurrents()
{
    for (int n = 1; n <= kRelayCount; ++n)
        ammeterTexts_[n] = common::formatCurrent(state_.RelayCurrent[n], common::display::kRingAmmeter);
}

// --- fault marker -------------------------------------------------------------

void Trainer::hoverFaultButton(int point)
{
    faultText(point); // rejects a point outside 1..8 before anything changes
    for (int k = 1; k <= kFaultPointCount; ++k)
        faultCaptions_[k] = k == point ? FaultCaption::Hovered : FaultCaption::Rest;
    marker_.point = point;
    marker_.visible = true;
}

void Trainer::hoverBackground()
{
    marker_.visible = false;
    faultCaptions_.fill(FaultCaption::Rest);
    if (faultApplied()) {
        faultCaptions_[faultPoint_] = FaultCaption::Applied;
        marker_.visible = true;
    }
}

void Trainer::hoverTwoPhaseButton()
{
    marker_.visible = false;
    // The two-phase button sits right above the first fault button: the
    // mouse comes to it from there, and that button's hover ends.
    faultCaptions_[1] = FaultCaption::Rest;
}

// --- modes --------------------------------------------------------------------

void Trainer::enterMeasurementMode()
{
    jr::EventLog::Operation operation(journal_.events);
    if (mode_ != Mode::Measurement)
        journal_.events.record(jr::event::modeEntered(Mode::Measurement));
    mode_ = Mode::Measurement;
    relays_.look = RelayPanelLook::Rest;
    relays_.lamp.fill(RelayLamp::Off);
    relays_.directionalMarkShown.fill(false);
    recordReading();
}

void Trainer::enterSettingsMode(bool fromMenu)
{
    if (mode_ != Mode::Settings)
        journal_.events.record(jr::event::modeEntered(Mode::Settings));
    mode_ = Mode::Settings;
    relays_.look = fromMenu ? RelayPanelLook::Dimmed : RelayPanelLook::Rest;
    relays_.lamp.fill(RelayLamp::Off);
    relays_.directionalMarkShown.fill(false);
    protectionAvailable_ = false;
}

void Trainer::enterProtectionMode()
{
    jr::EventLog::Operation operation(journal_.events);
    if (mode_ != Mode::Protection)
        journal_.events.record(jr::event::modeEntered(Mode::Protection));
    // Has to precede the closings: with a fault already standing, each of them runs applyFaultAt()
    // again, which starts relays only in this mode.
    mode_ = Mode::Protection;
    relays_.look = RelayPanelLook::Armed;
    relays_.lamp.fill(RelayLamp::Off);
    for (int n = 1; n <= kRelayCount; ++n)
        if (relayEnabled(n))
            relays_.lamp[n] = RelayLamp::Armed;
    relays_.directionalMarkShown.fill(false);
    for (int n = 1; n <= kDirectionalRelayCount; ++n)
        if (directionalEnabled(n))
            relays_.directionalMarkShown[n] = true;
    breakerCommands_.fill(BreakerCommand::On);
    for (int n = 1; n <= kBreakerCount; ++n)
        applyClosing(n, {jr::Cause::ProtectionMode});
}

// --- protection ---------------------------------------------------------------

bool Trainer::picksUp(int relay, bool directional) const
{
    checkRelay(relay);
    // The magnitude counts and must be strictly greater: -0.5 kA against a pickup of 0.4 kA
    // passes, exactly 0.4 kA does not. The negated form also refuses a NaN current.
    if (!(std::fabs(state_.RelayCurrent[relay]) > state_.PickupCurrent[relay]))
        return false;
    if (!relayEnabled(relay))
        return false;
    // The argument tells whether the directional element would hold the relay back in this
    // situation; it does so only when switched on. With the argument false, the element's box
    // makes no difference.
    return !directional || !directionalEnabled(relay);
}

void Trainer::startRelay(int relay)
{
    const bool running = timers_.isRunning(relay);
    const int interval = timers_.interval(relay);
    timers_.setInterval(relay, timerIntervalMs(state_.TripDelay[relay]));
    timers_.start(relay);
    // A new interval restarts a running timer: the relay times afresh.
    if (!running || timers_.interval(relay) != interval) {
        journal_.events.record(
            jr::event::pickedUp(jr::relay(relay), state_.RelayCurrent[relay], state_.PickupCurrent[relay]));
        // The start is worked back from the due time: due at 6600 with an interval of 1600 gives
        // 5000. tripRelay() subtracts it later to find the elapsed time.
        timerStart_[relay] = timers_.due(relay) - timers_.interval(relay);
        journal_.events.record(timerStartedEvent(relay));
    }
}

// Used while a trip is worked through. Unlike startRelay(), it leaves a running timer alone, so a
// relay that still picks up after another one's trip keeps the time already counted. It also takes
// the timer's interval as it stands, without reading TripDelay.
void Trainer::startTimer(int relay)
{
    if (timers_.isRunning(relay))
        return;
    journal_.events.record(
        jr::event::pickedUp(jr::relay(relay), state_.RelayCurrent[relay], state_.PickupCurrent[relay]));
    timers_.start(relay);
    timerStart_[relay] = timers_.due(relay) - timers_.interval(relay);
    journal_.events.record(timerStartedEvent(relay));
}

void Trainer::dropOut(int relay)
{
    if (!timers_.isRunning(relay))
        return;
    timers_.stop(relay);
    const double current = state_.RelayCurrent[relay];
    const double pickup = state_.PickupCurrent[relay];
    // Found by elimination: if no test below matches, the directional element is what held the
    // relay. The cleared fault is tested first, because the currents are then load currents and a
    // low one would otherwise be given as the reason.
    jr::DropReason reason = jr::DropReason::Directional;
    if (!faultApplied())
        reason = jr::DropReason::FaultCleared;
    else if (!relayEnabled(relay))
        reason = jr::DropReason::Disabled;
    else if (!(std::fabs(current) > pickup))
        reason = jr::DropReason::AtOrBelowPickup;
    journal_.events.record(jr::event::droppedOut(jr::relay(relay), reason, current, pickup));
}

// Repeats the conditions of picksUp() so that a row appears only when the directional element
// alone holds the relay back, not when its current is too low or the relay is switched off.
void Trainer::noteBlocked(int relay, bool directional)
{
    const double current = state_.RelayCurrent[relay];
    if (directional && !timers_.isRunning(relay) && std::fabs(current) > state_.PickupCurrent[relay] &&
        relayEnabled(relay) && directionalEnabled(relay))
        journal_.events.record(jr::event::blocked(jr::relay(relay), current));
}

// Journals the trip, opens the breaker, then goes through the relays in this breaker's trip rule,
// judging them by the currents that the opening left. One that picks up starts or keeps timing;
// another may drop out.
void Trainer::tripRelay(int relay)
{
    checkRelay(relay);
    jr::EventLog::Operation operation(journal_.events);
    // A start at 5000 and a trip at 6600 give 1600 ms: a 1.5 s delay plus the breaker's 0.1 s.
    journal_.events.record(jr::event::tripped(jr::relay(relay), static_cast<int>(timers_.now() - timerStart_[relay]),
                                              delaySeconds(relay), kBreakerSeconds));
    timers_.stop(relay);
    applyOpening(relay, {jr::Cause::Protection, relay});
    relays_.lamp[relay] = RelayLamp::Tripped;
    const TripRule &rule = breakerRow(relay).trip;
    board_.title = rule.stopsDropouts ? BoardTitle::Tripped : BoardTitle::TrippedRelay6;
    board_.boxLit[relay] = true;

    for (int i = 0; i < rule.count; ++i) {
        const int m = rule.order[static_cast<std::size_t>(i)];
        const bool directional = contains(rule.directional, m);
        if (picksUp(m, directional)) {
            startTimer(m);
        } else {
            noteBlocked(m, directional);
            // Where the rule does not stop dropouts, a relay that no longer picks up goes on
            // timing and can still trip.
            if (rule.stopsDropouts)
                dropOut(m);
        }
    }
}

void Trainer::timerExpired(int relay)
{
    tripRelay(relay);
    // The callback is empty in a copy and until one is set, and calling an empty std::function
    // throws.
    if (changed_)
        changed_();
}

void Trainer::reset()
{
    jr::EventLog::Operation operation(journal_.events);
    journal_.events.record(jr::event::reset("СБРОС"));
    // Nothing may trip in the restored network.
    for (int n = 1; n <= kRelayCount; ++n) {
        if (timers_.isRunning(n))
            journal_.events.record(jr::event::droppedOut(jr::relay(n), jr::DropReason::Reset));
        timers_.stop(n);
    }
    if (faultApplied())
        journal_.events.record(jr::event::faultCleared(faultPoint_, 0));

    board_.visible = false;
    board_.title = BoardTitle::Rest;
    board_.boxLit.fill(false);
    faultPanel_.collapsed = false;
    // Cleared before the closings below; otherwise applyClosing() would apply the old fault again
    // and, in protection mode, could start its relays.
    faultPoint_ = kNoFault;
    for (BreakerView &view : breakers_)
        view.panelEnabled = true;
    breakerCommands_.fill(BreakerCommand::On);
    for (int n = 1; n <= kBreakerCount; ++n)
        applyClosing(n, {jr::Cause::Reset});
    for (int n = 1; n <= kRelayCount; ++n)
        if (relayEnabled(n))
            relays_.lamp[n] = RelayLamp::Armed;
    marker_.visible = false;
    faultPanel_.resetEnabled = false;
}

// --- settings -----------------------------------------------------------------

void Trainer::setPickupCurrent(int relay, double kA) { state_.PickupCurrent[relay] = kA; }

void Trainer::setTripDelay(int relay, double seconds)
{
    // 1.5 s is stored as 1000 * 1.5 + 100 = 1600 ms, and delaySeconds() reverses it: (1600 - 100)
    // / 1000 = 1.5. The timer keeps its old interval until applyTimerIntervals() or startRelay()
    // passes the new one on.
    state_.TripDelay[relay] = 1000.0 * seconds + kBreakerMs;
}

double Trainer::delaySeconds(int relay) const { return (state_.TripDelay[relay] - kBreakerMs) / 1000.0; }

jr::Event Trainer::timerStartedEvent(int relay) const
{
    return jr::event::timerStarted(jr::relay(relay), timers_.interval(relay), delaySeconds(relay), kBreakerSeconds);
}

void Trainer::applyTimerIntervals()
{
    jr::Setting settings[kRelayCount];
    for (int n = 1; n <= kRelayCount; ++n) {
        // Kept for the comparison below: a running timer whose interval changed begins again, so
        // its start time moves to now.
        const int interval = timers_.interval(n);
        timers_.setInterval(n, timerIntervalMs(state_.TripDelay[n]));
        // A new interval restarts a running timer.
        if (timers_.isRunning(n) && timers_.interval(n) != interval)
            timerStart_[n] = timers_.now();
        settings[n - 1] = {jr::relay(n), state_.PickupCurrent[n], delaySeconds(n),
                           relayEnabled(n), n <= kDirectionalRelayCount && directionalEnabled(n)};
    }
    journal_.events.record(jr::event::settingsHandedOver(settings));
}

void Trainer::applySettings(const OneBased<double, kRelayCount> &pickupKA,
                            const OneBased<double, kRelayCount> &delaySeconds)
{
    for (int n = 1; n <= kRelayCount; ++n)
        setPickupCurrent(n, pickupKA[n]);
    for (int n = 1; n <= kRelayCount; ++n)
        setTripDelay(n, delaySeconds[n]);
    // Comes last, because it turns the stored delays into timer intervals and journals the pickup
    // currents along with them.
    applyTimerIntervals();
}

// --- variant ------------------------------------------------------------------

void Trainer::showBreakersOpen()
{
    breakerCommands_.fill(BreakerCommand::Off);
    for (BreakerView &view : breakers_) {
        view.panelEnabled = true;
        view.openLampLit = true;
        view.status = BreakerStatus::Open;
    }
}

void Trainer::setAllBreakersOpen() { state_.QClosed.fill(false); }

void Trainer::variantAccepted(int number) { journal_.events.record(jr::event::variantAccepted(number)); }

void Trainer::settingsFileLoaded(const std::string &fileName)
{
    journal_.events.record(jr::event::settingsLoaded(fileName));
}

void Trainer::settingsFileSaved(const std::string &fileName)
{
    journal_.events.record(jr::event::settingsSaved(fileName));
}

// Static because the initializer of journal_ calls it while the trainer is still being built, so
// it can use no member.
kit::journal::ReportShape Trainer::reportShape()
{
    jr::ReportShape shape;
    for (int n = 1; n <= kRelayCount; ++n)
        shape.ammeterNames.push_back(jr::objectName(jr::relay(n)));
    shape.breakerCount = kBreakerCount;
    shape.workingHeader = "Включённые выключатели";
    shape.working = {jr::workingRow("Все Q1 … Q8 (замкнутое кольцо)")};
    for (int opened : ringOpenings())
        shape.working.push_back(jr::workingRow("Отключён Q" + std::to_string(opened), {opened}));
    // All points come for the three-phase fault first and then for the two-phase one: 8 points
    // give 16 rows, ahead of the open-ring rows.
    for (FaultKind kind : {FaultKind::ThreePhase, FaultKind::TwoPhase})
        for (int point = 1; point <= kFaultPointCount; ++point)
            shape.faults.push_back(jr::faultRow(point, kind));
    // The open ring: a fault beside the breaker its protection opened first.
    for (int opened : ringOpenings())
        shape.faults.push_back(jr::faultRow(pointAt(opened), FaultKind::ThreePhase, {opened}));
    return shape;
}

bool Trainer::recordReadingByHand()
{
    if (mode_ != Mode::Measurement)
        return false;
    journal_.record(currentReading());
    return true;
}

// The ammeters as they read now fill the report's row of this state, when in
// measurement mode.
void Trainer::recordReading()
{
    if (mode_ == Mode::Measurement)
        journal_.offer(currentReading());
}

kit::journal::Reading Trainer::currentReading() const
{
    jr::Reading reading;
    reading.faultPoint = faultPoint_;
    reading.kind = faultKind_;
    for (int n = 1; n <= kBreakerCount; ++n)
        if (state_.QClosed[n])
            reading.closedBreakers.push_back(n);
    reading.values.assign(ammeterTexts_.begin(), ammeterTexts_.end());
    return reading;
}

void Trainer::deactivateBreakers()
{
    breakerCommands_.fill(BreakerCommand::None);
    for (BreakerView &view : breakers_) {
        view.status = BreakerStatus::Unset;
        view.openLampLit = false;
        view.panelEnabled = false;
    }
}

int timerIntervalMs(double tripDelayMs)
{
    if (!(tripDelayMs > 0)) // also NaN
        return 0;
    // Tested before the cast, since converting a double beyond the range of int is undefined
    // behaviour; infinity ends here too.
    if (tripDelayMs >= static_cast<double>(INT_MAX))
        return INT_MAX;
    // Splitting off the fraction keeps the result independent of the floating-point rounding mode.
    // For 1601.5 the whole part is 1601 and the fraction 0.5; 1601 is odd, so the result is 1602.
    const double whole = std::floor(tripDelayMs);
    const double fraction = tripDelayMs - whole;
    double rounded = whole;
    if (fraction > 0.5)
        rounded = whole + 1;
    else if (fraction == 0.5)
        rounded = std::fmod(whole, 2.0) == 0.0 ? whole : whole + 1;
    // Rounding up can reach the limit from below it: with a 32-bit int, 2147483646.7 becomes
    // 2147483647.
    return rounded >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(rounded);
}

} // namespace kestrum
