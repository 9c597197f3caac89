#include "trainer.h"

#include "numtext.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace kestrum {

namespace {

using RelaySet = std::uint16_t; // bit n for relay n

constexpr RelaySet R(std::initializer_list<int> numbers)
{
    RelaySet mask = 0;
    for (int n : numbers)
        mask = static_cast<RelaySet>(mask | (1u << n));
    return mask;
}

bool contains(RelaySet set, int relay) { return (set >> relay) & 1u; }

// Relays whose directional element counts when a fault is applied: exactly
// those that can see the fault current flowing from their line into the bus.
const OneBased<RelaySet, kFaultPointCount> kFaultDirectional = [] {
    OneBased<RelaySet, kFaultPointCount> t;
    t[1] = R({3, 5});
    t[2] = R({3, 5});
    t[3] = R({2, 5});
    t[4] = R({2, 5});
    t[5] = R({2, 4});
    t[6] = R({2, 4});
    t[7] = R({2, 3, 5});
    t[8] = R({2, 4, 5});
    return t;
}();

// What a trip re-evaluates. "set" starts the relays that pick up and stops
// those that do not; "start" only starts (relay 6's trip never stops one).
struct TripRule {
    std::array<int, 6> order;
    int count;
    bool stopsDropouts;
    RelaySet directional;
};

const OneBased<TripRule, kRelayCount> kTripRules = [] {
    OneBased<TripRule, kRelayCount> t;
    t[1] = {{6, 5, 4, 3, 2}, 5, true, R({5, 3})};
    t[2] = {{6, 5, 4, 3, 1}, 5, true, R({5, 3})};
    t[3] = {{6, 5, 4, 2, 1}, 5, true, R({5, 2})};
    t[4] = {{6, 5, 3, 2, 1}, 5, true, R({5, 2})};
    t[5] = {{6, 4, 3, 2, 1}, 5, true, R({4, 2})};
    t[6] = {{1, 2, 3, 4, 5}, 5, false, R({2, 4})};
    t[7] = {{6, 5, 4, 3, 2, 1}, 6, true, R({5, 3, 2})};
    t[8] = {{6, 5, 4, 3, 2, 1}, 6, true, R({5, 4, 3, 2})};
    return t;
}();

// The network terms the load-current update rules are written in, taken
// after the operation has set its breaker.
struct Net {
    bool w1, w2, w3; // lines in service
    bool q3, q4, q7, q8;
    explicit Net(const BreakerStates &q)
        : w1(q[1] && q[2]), w2(q[3] && q[4]), w3(q[5] && q[6]),
          q3(q[3]), q4(q[4]), q7(q[7]), q8(q[8]) {}
};

// Which of the eight load currents an operation assigns; the rest keep what
// they held (a load current or a fault current of an earlier operation).
struct Assignment {
    enum Kind { All, Pair, None } kind;
    int first = 0; // Pair: these two relays only
};

constexpr Assignment All{Assignment::All};
constexpr Assignment None{Assignment::None};
constexpr Assignment Pair(int first) { return {Assignment::Pair, first}; }

using Rule = Assignment (*)(const Net &);

const OneBased<Rule, kBreakerCount> kClosingRules = [] {
    OneBased<Rule, kBreakerCount> t;
    t[1] = t[2] = [](const Net &n) { return n.w1 && (n.q7 || (n.w2 && n.q8)) ? All : None; };
    t[3] = [](const Net &n) { return n.w1 && n.w2 && n.w3 && (n.q7 || n.q8) ? All : !n.q4 ? Pair(3) : None; };
    t[4] = [](const Net &n) { return n.w1 && n.w2 && n.w3 && (n.q7 || n.q8) ? All : !n.q3 ? Pair(3) : None; };
    t[5] = t[6] = [](const Net &n) { return n.w3 && (n.q8 || (n.w2 && n.q7)) ? All : None; };
    t[7] = [](const Net &n) { return n.w1 || (n.w2 && n.w3 && n.q8) ? All : None; };
    t[8] = [](const Net &n) { return n.w3 || (n.w1 && n.w2) ? All : None; };
    return t;
}();

const OneBased<Rule, kBreakerCount> kOpeningRules = [] {
    OneBased<Rule, kBreakerCount> t;
    t[1] = [](const Net &n) { return n.w3 && !n.q8 && !(n.w2 && n.q7) ? Pair(1) : All; };
    t[2] = [](const Net &n) { return n.w2 && n.q8 && !n.w3 ? Pair(1) : All; };
    t[3] = t[4] = [](const Net &) { return All; };
    t[5] = t[6] = [](const Net &n) { return n.w1 && !n.q7 && !(n.w2 && n.q8) ? Pair(5) : All; };
    t[7] = [](const Net &n) { return !n.q8 || n.w3 || (n.w1 && n.w2) ? All : None; };
    t[8] = [](const Net &n) { return !n.q7 || n.w1 || (n.w2 && n.w3) ? All : None; };
    return t;
}();

void checkRelay(int n, int last = kRelayCount)
{
    if (n < 1 || n > last)
        throw std::out_of_range("relay number");
}

} // namespace

Trainer::Trainer()
{
    ammeterTexts_.fill("0");
    faultCaptions_.fill(rgb::Grey);
}

void Trainer::SetSwitches(const RelaySwitches *switches) { switches_ = switches; }

void Trainer::AttachTimers(const std::array<RelayTimer *, kRelayCount> &timers) { timers_ = timers; }

void Trainer::ConnectTimersToTrips(std::function<void(int relay)> afterTrip)
{
    for (int n = 1; n <= kRelayCount; ++n)
        if (RelayTimer *timer = Timer(n))
            timer->setOnExpired([this, n, afterTrip] {
                TripRelay(n);
                if (afterTrip)
                    afterTrip(n);
            });
}

RelayTimer *Trainer::Timer(int relay) const
{
    checkRelay(relay);
    return timers_[static_cast<std::size_t>(relay - 1)];
}

bool Trainer::RelayEnabled(int relay) const
{
    return switches_ ? switches_->relayEnabled(relay) : true;
}

bool Trainer::DirectionalEnabled(int relay) const
{
    if (relay > kDirectionalRelayCount)
        return false;
    return switches_ ? switches_->directionalEnabled(relay) : false;
}

// --- breakers ---------------------------------------------------------------

void Trainer::CloseBreaker(int n)
{
    BreakerView &view = breakers_[n];
    view.closeLamp = rgb::Lime;
    view.symbol = rgb::Green;
    view.openLamp = rgb::Silver;
    state_.QClosed[n] = true;

    // The fault follows the new topology through its own button's handler.
    if (faultApplied()) {
        ApplyFault(faultPoint_);
        return;
    }
    AssignLoadCurrents(n, false);
    ShowRelayCurrents();
}

void Trainer::OpenBreaker(int n)
{
    BreakerView &view = breakers_[n];
    state_.QClosed[n] = false;
    view.openLamp = rgb::Red;
    view.symbol = rgb::DarkRed;
    view.closeLamp = rgb::Silver;

    if (n <= 6) {
        if (faultApplied()) {
            if (FaultIsFed(faultPoint_, state_.QClosed)) {
                state_.RelayCurrent = ComputeFaultCurrents(state_, faultPoint_, faultKind_);
                ShowRelayCurrents();
                return;
            }
            // With the fault gone the network carries load currents only, so
            // all eight ammeters take them: keeping the currents of a fault
            // that no longer exists would let another relay trip on them.
            ClearFault();
            state_.RelayCurrent = ComputeLoadCurrents(state_);
            ShowRelayCurrents();
            return;
        }
        AssignLoadCurrents(n, true);
    } else if (faultPoint_ == n) {
        // A fault on this breaker's own feeder is gone with the feeder. The
        // remaining network carries load currents only, so all eight
        // ammeters take them; keeping the old fault currents would let
        // another relay trip with no fault in the network.
        ClearFault();
        state_.RelayCurrent = ComputeLoadCurrents(state_);
        state_.RelayCurrent[n] = 0.0;
    } else {
        AssignLoadCurrents(n, true);
    }
    ShowRelayCurrents();
}

void Trainer::AssignLoadCurrents(int handler, bool opening)
{
    const Rule rule = opening ? kOpeningRules[handler] : kClosingRules[handler];
    const Assignment assignment = rule(Net(state_.QClosed));
    if (assignment.kind == Assignment::None)
        return;
    const Currents load = ComputeLoadCurrents(state_);
    if (assignment.kind == Assignment::All) {
        state_.RelayCurrent = load;
        return;
    }
    state_.RelayCurrent[assignment.first] = load[assignment.first];
    state_.RelayCurrent[assignment.first + 1] = load[assignment.first + 1];
}

// --- faults -----------------------------------------------------------------

void Trainer::ApplyFault(int point)
{
    FaultText(point); // rejects a point outside 1..8 before anything changes
    faultPoint_ = point;
    faultCaptions_[point] = rgb::Red;
    faultPanel_.enabled = false;
    board_.faultText = std::string(FaultText(point));
    // A fault applied without hovering (keyboard, accessibility) still gets
    // its marker; with the mouse it is already standing there.
    marker_.position = MarkerPosition(point);
    marker_.visible = true;

    const bool protection = mode_ == Mode::Protection;
    if (protection) {
        faultPanel_.resetEnabled = true;
        board_.visible = true;
        faultPanel_.height = FaultPanelView::kShrunkHeight;
        faultPanel_.enabled = true;
        for (BreakerView &view : breakers_)
            view.panelEnabled = false;
    }

    state_.RelayCurrent = ComputeFaultCurrents(state_, point, faultKind_);
    ShowRelayCurrents();

    if (protection) {
        const RelaySet directional = kFaultDirectional[point];
        for (int n = 1; n <= 6; ++n)
            if (PicksUp(n, contains(directional, n)))
                StartRelay(n);
        if (point == 7 || point == 8)
            if (PicksUp(point, false))
                StartRelay(point);
    }
}

void Trainer::ClearFault()
{
    faultPanel_.enabled = true;
    faultCaptions_[faultPoint_] = rgb::Grey;
    faultPoint_ = kNoFault;
    marker_.visible = false;
}

void Trainer::ShowRelayCurrents()
{
    for (int n = 1; n <= kRelayCount; ++n)
        ammeterTexts_[n] = common::formatCurrent(state_.RelayCurrent[n]);
}

// --- fault marker -------------------------------------------------------------

void Trainer::HoverFaultButton(int point)
{
    const Point position = MarkerPosition(point);
    for (int k = 1; k <= kFaultPointCount; ++k)
        faultCaptions_[k] = k == point ? rgb::Navy : rgb::Grey;
    marker_.position = position;
    marker_.visible = true;
}

void Trainer::HoverBackground()
{
    marker_.visible = false;
    faultCaptions_.fill(rgb::Grey);
    if (faultApplied()) {
        faultCaptions_[faultPoint_] = rgb::Red;
        marker_.visible = true;
    }
}

void Trainer::HoverTwoPhaseButton()
{
    marker_.visible = false;
    faultCaptions_[1] = rgb::Grey;
}

// --- modes --------------------------------------------------------------------

void Trainer::EnterMeasurementMode()
{
    mode_ = Mode::Measurement;
    relays_.panelColour = rgb::RelayPanelRest;
    relays_.captionColour = rgb::Grey;
    relays_.lamp.fill(rgb::Silver);
    relays_.directionalMarkShown.fill(false);
}

void Trainer::EnterSettingsMode(bool fromMenu)
{
    mode_ = Mode::Settings;
    relays_.panelColour = fromMenu ? rgb::Grey : rgb::RelayPanelRest;
    relays_.captionColour = fromMenu ? rgb::Silver : rgb::Grey;
    relays_.lamp.fill(rgb::Silver);
    relays_.directionalMarkShown.fill(false);
    protectionAvailable_ = false;
}

void Trainer::EnterProtectionMode()
{
    mode_ = Mode::Protection;
    relays_.panelColour = rgb::RelayPanelProtection;
    relays_.captionColour = rgb::Maroon;
    relays_.lamp.fill(rgb::Silver);
    for (int n = 1; n <= kRelayCount; ++n)
        if (RelayEnabled(n))
            relays_.lamp[n] = rgb::Lime;
    relays_.directionalMarkShown.fill(false);
    for (int n = 1; n <= kDirectionalRelayCount; ++n)
        if (DirectionalEnabled(n))
            relays_.directionalMarkShown[n] = true;
    for (int n = 1; n <= kBreakerCount; ++n)
        CloseBreaker(n);
}

// --- protection ---------------------------------------------------------------

bool Trainer::PicksUp(int relay, bool directional) const
{
    checkRelay(relay);
    if (!(std::fabs(state_.RelayCurrent[relay]) > state_.PickupCurrent[relay]))
        return false;
    if (!RelayEnabled(relay))
        return false;
    return !directional || !DirectionalEnabled(relay);
}

void Trainer::StartRelay(int relay)
{
    if (RelayTimer *timer = Timer(relay)) {
        timer->setInterval(TimerIntervalMs(state_.TripDelay[relay]));
        timer->start();
    }
}

void Trainer::TripRelay(int relay)
{
    checkRelay(relay);
    if (RelayTimer *timer = Timer(relay))
        timer->stop();
    OpenBreaker(relay);
    relays_.lamp[relay] = rgb::Red;
    board_.titleColour = relay == 6 ? rgb::Yellow : rgb::Aqua;
    board_.boxLit[relay] = true;

    const TripRule &rule = kTripRules[relay];
    for (int i = 0; i < rule.count; ++i) {
        const int m = rule.order[static_cast<std::size_t>(i)];
        RelayTimer *timer = Timer(m);
        if (!timer)
            continue;
        if (PicksUp(m, contains(rule.directional, m)))
            timer->start();
        else if (rule.stopsDropouts)
            timer->stop();
    }
}

void Trainer::Reset()
{
    // Nothing may trip in the restored network.
    for (int n = 1; n <= kRelayCount; ++n)
        if (RelayTimer *timer = Timer(n))
            timer->stop();

    board_.visible = false;
    board_.titleColour = rgb::Silver;
    board_.boxLit.fill(false);
    faultPanel_.height = FaultPanelView::kFullHeight;
    faultPoint_ = kNoFault;
    for (BreakerView &view : breakers_)
        view.panelEnabled = true;
    for (int n = 1; n <= kBreakerCount; ++n)
        CloseBreaker(n);
    for (int n = 1; n <= kRelayCount; ++n)
        if (RelayEnabled(n))
            relays_.lamp[n] = rgb::Lime;
    marker_.visible = false;
    faultPanel_.resetEnabled = false;
}

// --- settings -----------------------------------------------------------------

void Trainer::SetPickupCurrent(int relay, double kA) { state_.PickupCurrent[relay] = kA; }

void Trainer::SetTripDelay(int relay, double seconds) { state_.TripDelay[relay] = 1000.0 * seconds + 100.0; }

void Trainer::ApplyTimerIntervals()
{
    for (int n = 1; n <= kRelayCount; ++n)
        if (RelayTimer *timer = Timer(n))
            timer->setInterval(TimerIntervalMs(state_.TripDelay[n]));
}

void Trainer::ApplySettings(const OneBased<double, kRelayCount> &pickupKA,
                            const OneBased<double, kRelayCount> &delaySeconds)
{
    for (int n = 1; n <= kRelayCount; ++n)
        SetPickupCurrent(n, pickupKA[n]);
    for (int n = 1; n <= kRelayCount; ++n)
        SetTripDelay(n, delaySeconds[n]);
    ApplyTimerIntervals();
}

// --- variant ------------------------------------------------------------------

void Trainer::ShowBreakersOpen()
{
    for (BreakerView &view : breakers_) {
        view.panelEnabled = true;
        view.openLamp = rgb::Red;
        view.symbol = rgb::DarkRed;
    }
}

void Trainer::SetAllBreakersOpen() { state_.QClosed.fill(false); }

void Trainer::DeactivateBreakers()
{
    for (BreakerView &view : breakers_) {
        view.symbol = rgb::Silver;
        view.openLamp = rgb::Silver;
        view.panelEnabled = false;
    }
}

} // namespace kestrum
