/*
 * Runs the trainer: user actions and expiring trip timers change the breaker, fault and display
 * state by walking the rule tables. The public methods check their input, open a journal operation
 * where they record a chain of events, and hand the work to a short-lived Impl that works on the
 * trainer's own state. A fault goes through its row to the protection script, which may open
 * breakers at once or start timers that open them later. Opening a breaker can in turn recompute
 * Iw1 and Iw2 or clear the fault. Display texts are formatted from the stored currents, so
 * currents must be assigned before a pattern is shown.
 */
#include "trainer.h"

#include "network.h"
#include "rules.h"

#include <cmath>
#include <utility>

namespace parvel {

using namespace rules;
namespace jr = kit::journal;

namespace {

// Covers the load breaker too. The per-breaker arrays are indexed by this number directly, so it
// has to be checked before they are touched.
bool validBreaker(int n) { return n >= 1 && n <= kBreakerCount; }

// Whether `point` (kNoFault: none) is a fault on the element: a line, or the
// load feeder.
bool faultOn(int point, int element) { return point != kNoFault && lineOf(point) == element; }

// Arming opens line by line, both ends of each, then the load feeder.
std::vector<int> armingOrder()
{
    // The order matters because each opening applies its rule to the state the previous one left.
    // Q1 and Q3 share a line, as do Q2 and Q4, so both ends of one line are open before the other
    // line is touched.
    std::vector<int> order;
    for (int line = 1; line <= kLineCount; ++line)
        for (int n : breakersOfLine(line))
            order.push_back(n);
    for (int n = 1; n <= kBreakerCount; ++n)
        if (!isLine(breaker(n).line))
            order.push_back(n);
    return order;
}

// Who moves a breaker, for the journal.
struct Mover {
    // The default describes a click: close() and open() called without a Mover are journaled as
    // moved by hand with no acting set.
    jr::Cause cause = jr::Cause::Hand;
    int set = 0; // the acting protection set, 0: none
};

} // namespace

// The rules themselves, with access to the model's state and timers.
struct Trainer::Impl {
    // Only references are held, so building an Impl for a single call is cheap and everything it
    // changes stays in the trainer.
    Trainer &m;
    ParallelLineState &s;

    void record(jr::Event e) { m.journal_.events.record(std::move(e)); }

    // The view refers to the live state instead of copying it, so a condition tested after a
    // change sees that change.
    View view() const { return View{s}; }
    double k() const { return kf(s.FaultKind); }

    // Computed afresh from the network data and the fault kind. TwiceIw1 is not multiplied by k()
    // because the stored Iw1 already contains that factor; multiplying again would apply it twice.
    double current(Cur c) const
    {
        const NetworkData d = s.network();
        switch (c) {
        case Cur::Zero: return 0;
        case Cur::Ik0: return k() * Ik0(d);
        case Cur::Ik02: return k() * Ik(d, 0.2);
        case Cur::Ik04: return k() * Ik(d, 0.4);
        case Cur::Ik06: return k() * Ik(d, 0.6);
        case Cur::Ik08: return k() * Ik(d, 0.8);
        case Cur::Inear: return k() * Inear(d);
        case Cur::Ifar: return k() * Ifar(d);
        case Cur::Iext: return k() * Iext(d);
        case Cur::TwiceIw1: return 2 * s.Iw1;
        }
        return 0;
    }

    void assign(Cur iw1, Cur iw2)
    {
        // Iw1 has to come first, since iw2 may be TwiceIw1. If Iw1 was 1 and becomes 3, Iw2 gets
        // 6; in the opposite order it would get 2.
        s.Iw1 = current(iw1);
        s.Iw2 = current(iw2);
    }

    // Texts are formatted once, from the values held now. A later change of Iw1 or Iw2 does not
    // reach a display until another pattern is shown.
    void show(const Pattern &p)
    {
        for (int i = 0; i < kDisplayCount; ++i) {
            std::string &text = s.displays[i];
            switch (p[i]) {
            case Txt::Keep: break;
            case Txt::Zero: text = "0"; break;
            case Txt::F0: text = F(0); break;
            case Txt::FIw1: text = F(s.Iw1); break;
            case Txt::FIw2: text = F(s.Iw2); break;
            case Txt::FIw1mIw2: text = F(s.Iw1 - s.Iw2); break;
            case Txt::FIw2mIw1: text = F(s.Iw2 - s.Iw1); break;
            case Txt::F2Iw1: text = F(2 * s.Iw1); break;
            case Txt::F2Iw2: text = F(2 * s.Iw2); break;
            case Txt::SLoad: text = S(s.Iload); break;
            case Txt::SHalfLoad: text = S(s.Iload / 2); break;
            case Txt::FLoad: text = F(s.Iload); break;
            }
        }
    }

    // Undoes the lock that applyFaultAt sets: both fault kinds can be chosen again and the fault
    // buttons respond.
    void unlockFaultPanel()
    {
        s.threePhaseEnabled = true;
        s.twoPhaseEnabled = true;
        s.faultPanelEnabled = true;
    }

    void clearLineFault(int line, int byBreaker)
    {
        if (faultOn(s.FaultPoint, line)) {
            // Recorded before the reset below, because the event needs the number of the point
            // that is being cleared.
            record(jr::event::faultCleared(s.FaultPoint, byBreaker));
            s.FaultPoint = kNoFault;
        }
        // Runs even if no fault was found on the line, so a rule that clears twice in a row does
        // no harm: the second call records nothing and unlocks what is already unlocked.
        unlockFaultPanel();
        if (faultOn(s.faultButtonDown, line))
            s.faultButtonDown = kNoFault;
    }

    // --- Breakers ----------------------------------------------------------

    void close(int n, Mover by = {})
    {
        // The journal tells changes only: "В" on a closed breaker leaves no row.
        if (s.QStatus[n] != BreakerStatus::Closed)
            record(jr::event::breakerClosed(n, by.cause, by.set ? jr::protectionSet(by.set) : jr::ObjectRef{}));
        // Status and lamps are set before the rows are tried, because the conditions have to see
        // this breaker as closed.
        s.QStatus[n] = BreakerStatus::Closed;
        s.closeLampLit[n] = true;
        s.openLampLit[n] = false;

        const int partner = partnerOf(n);
        // Only the first matching row counts, so the order of the rows is part of the rule.
        // Closing picks display texts but does not recompute Iw1 or Iw2.
        for (const ClosingRow &row : closingRule(n)) {
            if (row.when(view(), partner)) {
                show(row.show);
                return;
            }
        }
    }

    void open(int n, Mover by = {})
    {
        // Only the journal entry depends on a real change. The opening rule below also runs for a
        // breaker that is already open, and can still recompute currents or clear a fault.
        if (s.QStatus[n] != BreakerStatus::Open)
            record(jr::event::breakerOpened(n, by.cause, by.set ? jr::protectionSet(by.set) : jr::ObjectRef{}));
        // The command switch QCommand is left alone here: a click sets it beforehand, arming sets
        // it afterwards, and a trip by protection leaves it as it was. The rules can therefore
        // tell a tripped breaker from one switched off.
        s.QStatus[n] = BreakerStatus::Open;
        s.closeLampLit[n] = false;
        s.openLampLit[n] = true;

        if (const LoadOpeningRule *load = loadOpeningRule(n)) {
            // Returning here skips the clearing below as well, so a fault beyond the load breaker
            // stays applied while this condition holds.
            if (load->keepsWhen(view()))
                return;
            show(load->show);
            // The fault beyond the load breaker, on its own feeder, goes.
            const int feeder = breaker(n).line;
            if (faultOn(s.FaultPoint, feeder)) {
                record(jr::event::faultCleared(s.FaultPoint, n));
                s.FaultPoint = kNoFault;
                // Unlike clearLineFault, this unlocks the panel only when a fault was really
                // cleared; a fault elsewhere keeps it locked.
                unlockFaultPanel();
                if (faultOn(s.faultButtonDown, feeder))
                    s.faultButtonDown = kNoFault;
            }
            return;
        }

        // The dereference relies on every valid breaker having one of the two rules: no load
        // opening rule means that a line rule exists.
        const OpeningRule &r = *openingRule(n);
        const int ownLine = breaker(n).line;
        const int parallel = otherLine(ownLine);

        if (faultOn(s.FaultPoint, ownLine)) {
            // Read before the clear steps, which may reset FaultPoint and with it the way to look
            // the place up.
            const int place = faultPoint(s.FaultPoint).place;
            // Both steps are tried even if the first one clears the fault, so when both conditions
            // hold the pattern of the second is written over that of the first.
            for (const ClearStep &c : r.ownClear) {
                if (c.when(view())) {
                    clearLineFault(ownLine, n);
                    show(c.show);
                }
            }
            // A fault that is still fed ends the opening here with recomputed currents. One that
            // was cleared, or is applied but no longer fed, goes on to the final step.
            if (s.FaultPoint != kNoFault && r.ownStillFed(view())) {
                const Recompute &f = r.ownFault[place];
                assign(f.iw1, f.iw2);
                show(f.show);
                return;
            }
        }
        // Only one fault is applied at a time, so this branch is never taken after the one above
        // has found a fault on the breaker's own line.
        if (faultOn(s.FaultPoint, parallel)) {
            if (r.otherClear.when(view())) {
                clearLineFault(parallel, n);
                show(r.otherClear.show);
            }
            // The clear step may have removed the fault. If not, its currents are recomputed
            // without a further condition, unlike a fault on the own line.
            if (s.FaultPoint != kNoFault) {
                const Recompute &f = r.otherFault[faultPoint(s.FaultPoint).place];
                assign(f.iw1, f.iw2);
                show(f.show);
                return;
            }
        }
        // Reached when no fault needed recomputing. If neither condition holds, the displays keep
        // their texts, including those a clear step has just written.
        const View v = view();
        if (r.final.zeroAll(v))
            show(ZeroAll);
        else if (r.final.load(v))
            show(r.final.loadPattern);
    }

    // --- Faults and protection ---------------------------------------------

    void applyFaultAt(int point)
    {
        // The event is recorded before any consequence, so the journal lists the fault ahead of
        // the pickups and openings it leads to.
        record(jr::event::faultApplied(point, s.FaultKind));
        s.FaultPoint = point;
        // Locks the fault buttons and the kind that is not in use. This precedes the protection
        // step on purpose: a breaker opened there may clear the fault and unlock the panel, and a
        // later lock would undo that.
        s.faultPanelEnabled = false;
        if (s.FaultKind == FaultKind::ThreePhase)
            s.twoPhaseEnabled = false;
        else
            s.threePhaseEnabled = false;

        // The first row that holds is the only one applied. If none holds, the fault is still
        // applied and the panel locked, but currents and displays stay as they are.
        for (const FaultRow &row : faultRows(point)) {
            if (!row.when(view()))
                continue;
            if (row.assigns)
                assign(row.iw1, row.iw2);
            // Shown before protection runs, so whatever the script writes replaces these texts,
            // and displays it keeps go on showing them.
            show(row.show);
            switch (row.next) {
            case Next::End:
                break;
            case Next::Protect:
                protect(point);
                break;
            case Next::ProtectThenSets:
                // Outside protection mode protect() returns false, so the set currents are shown
                // then too. A script that reaches EndHandler, as K1 does with both sets,
                // suppresses this. The texts use Iw1 and Iw2 as the script left them.
                if (!protect(point))
                    show({Txt::FIw1, Txt::FIw2, Keep, Keep, Keep, Keep});
                break;
            }
            return;
        }
    }

    // Reads the stored currents at the moment of comparison, so an opening or assignment earlier
    // in the script changes what the next set sees. Differences keep their sign here; picksUp
    // decides whether it counts.
    double seen(Seen what) const
    {
        switch (what) {
        case Seen::Iw1: return s.Iw1;
        case Seen::Iw2: return s.Iw2;
        case Seen::Iw1mIw2: return s.Iw1 - s.Iw2;
        case Seen::Iw2mIw1: return s.Iw2 - s.Iw1;
        case Seen::TwiceIw1: return 2 * s.Iw1;
        case Seen::TwiceIw2: return 2 * s.Iw2;
        }
        return 0;
    }

    // A current equal to the setting picks up. With Iw1 = 1, Iw2 = 3 and a setting of 2, the
    // difference Iw1 − Iw2 = −2 picks up by magnitude but not when the signed value is compared.
    bool picksUp(const Step &step)
    {
        const double i = step.magnitude ? std::fabs(seen(step.seen)) : seen(step.seen);
        const double setting = step.n == 1 ? s.Iset1 : s.Iset2;
        if (i < setting)
            return false;
        // The journal gets the signed current even when the magnitude was compared, so a recorded
        // value may be negative and still have picked up.
        record(jr::event::pickedUp(jr::protectionSet(step.n), seen(step.seen), setting));
        return true;
    }

    // Runs a protection script; true when it ends the fault button's handler.
    // `set` is the set whose pickup the steps follow (0: none), the one that
    // opens a breaker or starts a timer.
    bool run(const std::vector<Step> &steps, int set = 0)
    {
        for (const Step &step : steps) {
            switch (step.op) {
            case Op::When:
                // A condition passes on the set it was reached with, while a pickup below replaces
                // it with its own. In both cases a true result is returned at once, so EndHandler
                // inside a nested body also stops the outer scripts.
                if (step.when(view()) && run(step.body, set))
                    return true;
                break;
            case Op::Picks:
                if (picksUp(step) && run(step.body, step.n))
                    return true;
                break;
            case Op::Open:
                // Without an acting set there is nothing to name as tripped. At K7 Q5 opens this
                // way: the opening is journaled with protection as its cause but with no set.
                if (set)
                    record(jr::event::tripped(jr::protectionSet(set), 0, 0, 0));
                // The full opening rule runs here, so Iw1, Iw2, the displays and even the fault
                // may have changed before the next step of the script.
                open(step.n, {jr::Cause::Protection, set});
                break;
            case Op::Tripped: s.RZ[step.n] = SetLamp::Tripped; break;
            case Op::Start: startTimer(step.n, set); break;
            case Op::SetIw1: s.Iw1 = current(step.cur); break;
            case Op::SetIw2: s.Iw2 = current(step.cur); break;
            case Op::Show: show(step.show); break;
            case Op::ShowReset: s.sbrosVisible = true; break;
            case Op::EndHandler: return true;
            }
        }
        return false;
    }

    // The protection step of a fault point, with the sets in service at this
    // moment. Returns true when it ends the fault button's handler.
    bool protect(int point)
    {
        if (s.mode != Mode::Protection)
            return false;
        // Which sets are in service is read from the settings at each fault, whereas the pickup
        // values compared are those copied at the last arming.
        const auto *script = protectionScript(point, m.settings_.set1Enabled(), m.settings_.set2Enabled());
        // No script and a script that runs to its end both give false; only EndHandler gives true.
        return script && run(*script);
    }

    void startTimer(int timer, int set)
    {
        // A running timer keeps running from its first start.
        if (m.timers_.isRunning(timer))
            return;
        m.timers_.start(timer);
        // Stored only on a real start, so a later request by another set cannot change which set
        // the expiry is credited to.
        m.timerSet_[timer] = set;
        // The instant the timer counts from, which its expiry is measured
        // against, even when the clock moved on while the click was handled.
        m.timerStart_[timer] = m.timers_.due(timer) - m.timers_.interval(timer);
        // The cascade timer is the whole delay: the sets' breakers add no time.
        record(jr::event::timerStarted(jr::protectionSet(set), m.timers_.interval(timer),
                                       m.timers_.interval(timer) / 1000.0, 0));
    }

    void arm(jr::Cause cause)
    {
        // A trip still pending from before would open a breaker of the
        // freshly armed network; the reset is meant to start clean.
        for (int t = 1; t <= kTripTimerCount; ++t)
            m.timers_.stop(t);

        // Only sets in service are shown as armed; the lamp of a set out of service keeps its
        // state.
        if (m.settings_.set1Enabled())
            s.RZ[1] = SetLamp::Armed;
        if (m.settings_.set2Enabled())
            s.RZ[2] = SetLamp::Armed;
        for (int n : armingOrder()) {
            // Opening by the full rule also clears faults and updates displays. The switch goes
            // off only afterwards, so each rule sees this breaker's command as it was before, and
            // those of the breakers already handled as off.
            open(n, {cause});
            s.QCommand[n] = BreakerCommand::Off;
        }
        // The sets compare against these copies, so a newly stored setting takes effect at the
        // next arming.
        s.Iset1 = m.settings_.storedPickup1();
        s.Iset2 = m.settings_.storedPickup2();
    }
};

Trainer::Trainer(const ProtectionSettings &settings)
    : settings_(settings)
{
    // The callback captures this object, so it is tied to its address; the copy constructor has to
    // install its own.
    journal_.events.setModelClock([this] { return timers_.now(); });
    for (int t = 1; t <= kTripTimerCount; ++t)
        timers_.setInterval(t, kTripIntervalMs);
    timers_.setExpiryHandler([this](int timer) { timerExpired(timer); });
}

// The journal and the changed callback are not taken over: the copy records its own events and
// notifies nobody until a callback is set. Running timers are copied together with the sets and
// start times their expiry needs.
Trainer::Trainer(const Trainer &other)
    : settings_(other.settings_)
    , state_(other.state_)
    , timers_(other.timers_)
    , timerSet_(other.timerSet_)
    , timerStart_(other.timerStart_)
{
    journal_.events.setModelClock([this] { return timers_.now(); });
    // The copy's timers open the copy's breakers; its window, if any, sets
    // its own callback.
    timers_.setExpiryHandler([this](int timer) { timerExpired(timer); });
}

Trainer::~Trainer() = default;

// Called after a timer expiry only, the one change that no caller has asked for. Methods called
// directly do not report back through it.
void Trainer::setChangedCallback(std::function<void()> callback) { changed_ = std::move(callback); }

void Trainer::closeBreaker(int breaker)
{
    if (!validBreaker(breaker))
        return;
    // Lives until the function returns, so the closing and everything that follows from it are
    // recorded within one operation.
    jr::EventLog::Operation operation(journal_.events);
    // The button comes before the closing because the rules also test the command switches, not
    // only the breaker status.
    kit::pressBreakerButton(state_.QCommand[breaker], BreakerCommand::On);
    applyClosing(breaker);
    recordReading();
}

void Trainer::openBreaker(int breaker)
{
    if (!validBreaker(breaker))
        return;
    jr::EventLog::Operation operation(journal_.events);
    kit::pressBreakerButton(state_.QCommand[breaker], BreakerCommand::Off);
    applyOpening(breaker);
    // Comes last, when the opening rule has finished with the displays; taken earlier, the reading
    // would pair new breaker positions with old texts.
    recordReading();
}

void Trainer::applyFault(int point)
{
    // The panel is disabled while a fault is applied, so a second fault cannot be put on top of
    // the first.
    if (point < 1 || point > kFaultPointCount || !state_.faultPanelEnabled)
        return;
    jr::EventLog::Operation operation(journal_.events);
    // Set before the fault is applied, because a breaker that protection opens may clear the fault
    // and release the button again.
    state_.faultButtonDown = state_.faultButtonDown == point ? 0 : point;
    applyFaultAt(point);
    recordReading();
}

// A request for a locked kind is ignored. As the other kind is locked while a fault is applied,
// the factor in its currents cannot change under it.
void Trainer::setFaultKind(FaultKind kind)
{
    const bool enabled = kind == FaultKind::ThreePhase ? state_.threePhaseEnabled : state_.twoPhaseEnabled;
    if (enabled)
        state_.FaultKind = kind;
}

void Trainer::hoverFaultButton(int point)
{
    // A number outside the fault points removes the preview instead of being ignored.
    state_.previewPoint = point >= 1 && point <= kFaultPointCount ? point : kNoFault;
}

void Trainer::hoverBackground() { state_.previewPoint = kNoFault; }

// Leaves breakers, faults and running timers untouched, so a trip that is already pending still
// happens in this mode. The present readings are offered to the journal at once.
void Trainer::enterMeasurementMode()
{
    if (state_.mode == Mode::Measurement)
        return;
    jr::EventLog::Operation operation(journal_.events);
    state_.mode = Mode::Measurement;
    journal_.events.record(jr::event::modeEntered(Mode::Measurement));
    recordReading();
}

void Trainer::enterProtectionMode()
{
    // The radio button reports a click only when it becomes checked.
    if (state_.mode == Mode::Protection)
        return;
    jr::EventLog::Operation operation(journal_.events);
    state_.mode = Mode::Protection;
    journal_.events.record(jr::event::modeEntered(Mode::Protection));
    // The mode is recorded first, so the openings caused by arming follow it in the journal. No
    // reading is taken, since readings count in measurement mode only.
    Impl{*this, state_}.arm(jr::Cause::ProtectionMode);
}

// Arms in either mode; the mode itself does not change.
void Trainer::reset()
{
    jr::EventLog::Operation operation(journal_.events);
    journal_.events.record(jr::event::reset("Сброс"));
    Impl{*this, state_}.arm(jr::Cause::Reset);
    // Only the reset button takes itself away; arming by "Защита" leaves a
    // shown "Сброс" in place.
    state_.sbrosVisible = false;
}

void Trainer::settingsAccepted()
{
    // Puts out armed and tripped lamps alike; they light again when the network is armed or a set
    // trips.
    state_.RZ.fill(SetLamp::Off);
}

void Trainer::settingsStored()
{
    const jr::Setting sets[] = {{jr::protectionSet(1), settings_.storedPickup1(), {}, settings_.set1Enabled(), false},
                                {jr::protectionSet(2), settings_.storedPickup2(), {}, settings_.set2Enabled(), false}};
    // Both sets are handed over, including one out of service, each with its enabled flag.
    journal_.events.record(jr::event::settingsHandedOver(sets));
}

// Stores the value only. Currents and displays already computed stay as they are until a rule next
// uses the network data.
void Trainer::setVariantValue(VariantField field, double value)
{
    switch (field) {
    case VariantField::Unom: state_.Unom = value; break;
    case VariantField::Xs: state_.Xs = value; break;
    case VariantField::L: state_.L = value; break;
    case VariantField::Iload: state_.Iload = value; break;
    }
}

// Writes the state directly instead of calling open(), so no opening rule runs, no fault is
// cleared and nothing is journaled.
void Trainer::showBreakersOpen()
{
    for (int n = 1; n <= kBreakerCount; ++n) {
        state_.QStatus[n] = BreakerStatus::Open;
        state_.openLampLit[n] = true;
        state_.QCommand[n] = BreakerCommand::Off;
    }
}

// Does not write to the journal; variantAccepted records the acceptance separately.
void Trainer::acceptVariant(const NetworkData &data)
{
    setVariantValue(VariantField::Unom, data.Unom);
    setVariantValue(VariantField::Xs, data.Xs);
    setVariantValue(VariantField::L, data.L);
    setVariantValue(VariantField::Iload, data.Iload);
    showBreakersOpen();
}

void Trainer::variantAccepted(int number)
{
    journal_.events.record(jr::event::variantAccepted(number));
}

void Trainer::timerExpired(int timer)
{
    // An expiry that arrives for a timer stopped in the meantime, for example by arming, is
    // dropped here and opens nothing.
    if (timer < 1 || timer > kTripTimerCount || !timers_.isRunning(timer))
        return;
    jr::EventLog::Operation operation(journal_.events);
    const TimerAction t = timerAction(timer);
    const int set = timerSet_[timer];
    // Records the time really elapsed beside the nominal delay in seconds. A timer with an
    // interval of 500 that is handled 520 after its start gives 520 and 0.5.
    journal_.events.record(jr::event::tripped(jr::protectionSet(set),
                                              static_cast<int>(timers_.now() - timerStart_[timer]),
                                              timers_.interval(timer) / 1000.0, 0));
    if (t.stopFirst)
        timers_.stop(timer);
    if (validBreaker(t.breaker))
        Impl{*this, state_}.open(t.breaker, {jr::Cause::Protection, set});
    // Relay timers are periodic, so without this a timer that was not stopped first would expire
    // again and repeat the trip.
    timers_.stop(timer);
    recordReading();
    if (changed_)
        changed_();
}

// Applies the closing rule alone: the command switch stays as it is and no reading is taken. The
// number is checked here as well because Impl indexes arrays with it.
void Trainer::applyClosing(int breaker)
{
    if (validBreaker(breaker))
        Impl{*this, state_}.close(breaker);
}

void Trainer::applyOpening(int breaker)
{
    if (validBreaker(breaker))
        Impl{*this, state_}.open(breaker);
}

// Skips the panel lock and the button state that applyFault handles, so it also applies a fault
// while the panel is disabled.
void Trainer::applyFaultAt(int point)
{
    if (point >= 1 && point <= kFaultPointCount)
        Impl{*this, state_}.applyFaultAt(point);
}

kit::journal::ReportShape Trainer::reportShape()
{
    jr::ReportShape shape;
    // These names must stay in display order, because a reading copies the display texts by
    // position.
    shape.ammeterNames = {"1 пк", "2 пк", "Q1", "Q2", "Q3", "Q4"};
    shape.breakerCount = kBreakerCount;
    shape.workingHeader = "Режим сети";
    shape.working = {jr::workingRow("Обе линии в работе")};
    for (int line = 1; line <= kLineCount; ++line)
        shape.working.push_back(jr::workingRow("Отключена линия " + std::to_string(line), breakersOfLine(line)));
    // Gives one row per point and kind, all three-phase rows first: seven points make fourteen
    // rows.
    for (FaultKind kind : {FaultKind::ThreePhase, FaultKind::TwoPhase})
        for (int point = 1; point <= kFaultPointCount; ++point)
            shape.faults.push_back(jr::faultRow(point, kind));
    // One end of the damaged line open: the currents of the cascade.
    for (int point = 1; point <= kFaultPointCount; ++point)
        if (const int open = faultPoint(point).cascadeOpened)
            shape.faults.push_back(jr::faultRow(point, FaultKind::ThreePhase, {open}));
    return shape;
}

// Records on request, where the automatic path merely offers a reading. The result tells the
// caller whether the mode allowed it.
bool Trainer::recordReadingByHand()
{
    if (state_.mode != Mode::Measurement)
        return false;
    journal_.record(currentReading());
    return true;
}

// The displays as they read now fill the report's row of this state, when in
// measurement mode.
void Trainer::recordReading()
{
    // Callers need not check the mode themselves: in protection mode this does nothing.
    if (state_.mode == Mode::Measurement)
        journal_.offer(currentReading());
}

// A snapshot that owns its data, so later changes of the state do not alter it. Closed breakers
// are listed in ascending order, and the values are the display texts as shown, not the currents
// behind them.
kit::journal::Reading Trainer::currentReading() const
{
    jr::Reading reading;
    reading.faultPoint = state_.FaultPoint;
    reading.kind = state_.FaultKind;
    for (int n = 1; n <= kBreakerCount; ++n)
        if (state_.QStatus[n] == BreakerStatus::Closed)
            reading.closedBreakers.push_back(n);
    reading.values.assign(state_.displays.begin(), state_.displays.end());
    return reading;
}

} // namespace parvel
