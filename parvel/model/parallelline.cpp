/*
 * Simulates two parallel lines with their breakers, fault points and two protection sets, all kept
 * in one shared state_. Public calls check their arguments; those that switch breakers, apply
 * faults or arm build a short-lived Impl on that state, which picks rules and table rows by the
 * present breaker positions and writes currents and display texts. In protection mode a fault also
 * runs a script that may open breakers at once or start a trip timer, whose expiry comes back
 * through timerExpired() and the same opening rules. Currents have to be assigned before texts are
 * shown, since the texts are formatted from them.
 */
#include "parallelline.h"

#include "rules.h"

#include <cmath>
#include <utility>

namespace parvel {

using namespace rules;

namespace {

bool validBreaker(int n) { return n >= 1 && n <= kBreakers; }

// The two buttons of a breaker panel form a group in which the button that
// is down comes up again when clicked.
void press(Command &position, Command button)
{
    // With On down, a click on On gives None, while a click on Off moves straight to Off.
    position = position == button ? Command::None : button;
}

} // namespace

// The rules themselves, with access to the model's state and timers.
struct ParallelLine::Impl {
    // Just references: an Impl lives for a single call, so whatever must outlast that call has to
    // be written to s or m.
    ParallelLine &m;
    ParallelLineState &s;

    View view() const { return View{s}; }
    double k() const { return kf(s.FaultKind); }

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
        // Doubles the stored current instead of computing one from the network, so k() is not
        // applied a second time here.
        case Cur::TwiceIw1: return 2 * s.Iw1;
        }
        return 0;
    }

    void assign(Cur iw1, Cur iw2)
    {
        // Iw1 goes first because Cur::TwiceIw1 reads it back: with a new Iw1 of 1.375, an Iw2
        // given as TwiceIw1 becomes 2.75. Swapped, it would double the previous fault's current.
        s.Iw1 = current(iw1);
        s.Iw2 = current(iw2);
    }

    void show(const Pattern &p)
    {
        // Texts are fixed at this moment from Iw1, Iw2 and Iload; a later change of those values
        // does not reach a display until another pattern is shown. Keep leaves whatever text an
        // earlier pattern put there.
        for (int i = 0; i < 6; ++i) {
            std::string &text = s.displays[i];
            switch (p[i]) {
            case Txt::Keep: break;
            case Txt::Lit0: text = "0"; break;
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

    void unlockFaultPanel()
    {
        s.threePhaseEnabled = true;
        s.twoPhaseEnabled = true;
        s.faultPanelEnabled = true;
    }

    void clearLineFault(int line)
    {
        // The fault and the pressed button are tested separately, as a fault can be applied
        // without any button being down. The panel is unlocked in both cases.
        if (lineOf(s.FaultPoint) == line)
            s.FaultPoint = 0;
        unlockFaultPanel();
        if (lineOf(s.faultButtonDown) == line)
            s.faultButtonDown = 0;
    }

    // --- Breakers ----------------------------------------------------------

    void close(int n)
    {
        // The new position is stored before the view is taken, so the rules below judge the
        // network with this breaker already closed.
        s.QStatus[n] = Status::Closed;
        s.closeLampLit[n] = true;
        s.openLampLit[n] = false;

        const View v = view();
        const Closing closing = closingRule(n);
        const int p = closing.partner;
        switch (closing.rule) {
        case CloseRule::LineOne:
            if (v.On(p) && v.On(5))
                show(v.On(2) && v.On(4) ? LoadBoth : LoadLine1);
            else if (!(v.On(2) && v.On(4)))
                show(ZeroAll);
            break;
        case CloseRule::LineTwo:
            if (v.On(p) && v.On(5) && !(v.On(1) && v.On(3))) {
                show(LoadLine2);
            } else if (!v.On(p) && v.On(5) && v.On(1) && v.On(3)) {
                show(LoadLine1);
            } else {
                if (v.On(p) && v.On(5) && v.On(1) && v.On(3))
                    show(LoadBoth);
                // Not an else of the test above, and both can fail: with Q5 off but the partner,
                // Q1 and Q3 on, neither pattern is shown and the old texts remain.
                if ((!v.On(p) && !v.On(5)) || !v.On(1) || (!v.On(3) && !v.On(5)))
                    show(ZeroBreakers);
            }
            break;
        case CloseRule::Load: {
            // A fault on a line owns the displays, so closing Q5 then changes just its position
            // and lamps.
            if (lineOf(s.FaultPoint) != 0)
                return;
            const bool line1 = v.On(1) && v.On(3);
            const bool line2 = v.On(2) && v.On(4);
            if (line1 && line2)
                show(LoadBothAmmeters);
            else if (line1)
                show(LoadLine1);
            else if (line2)
                show(LoadLine2);
            else
                show(ZeroAll);
            break;
        }
        }
    }

    void open(int n)
    {
        s.QStatus[n] = Status::Open;
        s.closeLampLit[n] = false;
        s.openLampLit[n] = true;

        if (n == 5) {
            // While a line fault stands, Q5 moves but neither the displays nor the fault change. A
            // fault at point 7 is handled below, where opening Q5 removes it.
            if (lineOf(s.FaultPoint) != 0)
                return;
            show(ZeroAll);
            if (s.FaultPoint == 7) {
                s.FaultPoint = 0;
                unlockFaultPanel();
                if (s.faultButtonDown == 7)
                    s.faultButtonDown = 0;
            }
            return;
        }

        const OpeningRule &r = openingRule(n);
        // Lines are 1 and 2, so 3 minus one gives the other: 3 - 1 = 2 and 3 - 2 = 1.
        const int otherLine = 3 - r.ownLine;
        const int firstPoint[3] = {0, 1, 4};

        if (lineOf(s.FaultPoint) == r.ownLine) {
            // Saved because a clearing step may set s.FaultPoint to 0, while the table index below
            // needs the original point.
            const int point = s.FaultPoint;
            // There is no break: each step is tested against a fresh view, and if several match,
            // the texts of the last one win.
            for (const ClearStep &c : r.ownClear) {
                if (c.when(view())) {
                    clearLineFault(r.ownLine);
                    show(c.show);
                }
            }
            // Reached with the fault still present only if no step cleared it. If this line no
            // longer feeds it, control falls through to the final rule instead of recomputing
            // currents.
            if (s.FaultPoint != 0 && r.ownStillFed(view())) {
                const Recompute &f = r.ownFault[point - firstPoint[r.ownLine]];
                assign(f.iw1, f.iw2);
                show(f.show);
                return;
            }
        }
        if (lineOf(s.FaultPoint) == otherLine) {
            if (r.otherClear.when(view())) {
                clearLineFault(otherLine);
                show(r.otherClear.show);
            }
            // Opening a breaker on one line shifts the currents of a fault on the other, so they
            // are recomputed unless the step above has just cleared it.
            if (s.FaultPoint != 0) {
                const Recompute &f = r.otherFault[s.FaultPoint - firstPoint[otherLine]];
                assign(f.iw1, f.iw2);
                show(f.show);
                return;
            }
        }
        const View v = view();
        // If neither condition holds, the displays keep what the steps above or an earlier action
        // left.
        if (r.final.zeroAll(v))
            show(ZeroAll);
        else if (r.final.load(v))
            show(r.final.loadPattern);
    }

    // --- Faults and protection ---------------------------------------------

    void applyFault(int point)
    {
        s.FaultPoint = point;
        // Locks the fault panel and the other short-circuit kind until the fault is cleared;
        // unlockFaultPanel() releases all three flags together.
        s.faultPanelEnabled = false;
        if (s.FaultKind == ShortCircuit::ThreePhase)
            s.twoPhaseEnabled = false;
        else
            s.threePhaseEnabled = false;

        // Row order matters: the first row whose condition holds is used and the rest are skipped.
        // With no match the fault is still recorded, but currents and texts stay unchanged.
        for (const FaultRow &row : faultRows(point)) {
            if (!row.when(view()))
                continue;
            // A row that assigns nothing leaves Iw1 and Iw2 from the previous action, and the
            // protection step then judges those old values.
            if (row.assigns)
                assign(row.iw1, row.iw2);
            show(row.show);
            switch (row.next) {
            case Next::End:
                break;
            case Next::Protect:
                protect(point);
                break;
            case Next::ProtectThenSets:
                // Also taken in measurement mode, where protect() returns false at once. Only the
                // first two displays are rewritten, from the currents as the script left them.
                if (!protect(point))
                    show({T::FIw1, T::FIw2, K, K, K, K});
                break;
            }
            return;
        }
    }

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

    bool picksUp(const Step &step) const
    {
        const double i = step.magnitude ? std::fabs(seen(step.seen)) : seen(step.seen);
        // Equality picks up: a current of exactly 1.5 trips a setting of 1.5.
        return i >= (step.n == 1 ? s.Iset1 : s.Iset2);
    }

    // Runs a protection script; true when it ends the fault button's handler.
    bool run(const std::vector<Step> &steps)
    {
        // Steps act in order on live state, so a condition or pickup after an Open sees the
        // positions and currents that opening produced. True from a nested body passes up through
        // every level and skips all remaining steps.
        for (const Step &step : steps) {
            switch (step.op) {
            case Op::When:
                if (step.when(view()) && run(step.body))
                    return true;
                break;
            case Op::Picks:
                if (picksUp(step) && run(step.body))
                    return true;
                break;
            case Op::Open: open(step.n); break;
            case Op::Yellow: s.RZ[step.n] = SetLamp::Yellow; break;
            case Op::Start: m.timers_[step.n]->start(); break;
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
        const auto *script = protectionScript(point, m.settings_.set1Enabled(), m.settings_.set2Enabled());
        // A missing script counts as not ending the handler, so the caller goes on as if
        // protection had done nothing.
        return script && run(*script);
    }

    void arm()
    {
        // A trip still pending from before would open a breaker of the
        // freshly armed network; the reset is meant to start clean.
        for (int t = 1; t <= kTripTimers; ++t)
            m.timers_[t]->stop();

        if (m.settings_.set1Enabled())
            s.RZ[1] = SetLamp::Lime;
        if (m.settings_.set2Enabled())
            s.RZ[2] = SetLamp::Lime;
        // Going through open() rather than writing the positions lets the opening rules clear an
        // applied fault and unlock the panel. Q5 comes last because open(5) returns early while a
        // line fault stands.
        for (int n : {1, 3, 2, 4, 5}) {
            open(n);
            s.QCommand[n] = Command::Off;
        }
        // Pickups are copied here, so settings changed later have no effect on tripping until the
        // next arming.
        s.Iset1 = m.settings_.storedPickup1();
        s.Iset2 = m.settings_.storedPickup2();
    }
};

ParallelLine::ParallelLine(const ProtectionSettings &settings, TimerFactory &timers) : settings_(settings)
{
    for (int t = 1; t <= kTripTimers; ++t) {
        timers_[t] = timers.createTimer([this, t] { timerExpired(t); });
        timers_[t]->setInterval(kTripIntervalMs);
    }
}

ParallelLine::~ParallelLine() = default;

void ParallelLine::setChangedCallback(std::function<void()> callback) { changed_ = std::move(callback); }

void ParallelLine::closeButtonClicked(int breaker)
{
    if (!validBreaker(breaker))
        return;
    press(state_.QCommand[breaker], Command::On);
    closeBreaker(breaker);
}

void ParallelLine::openButtonClicked(int breaker)
{
    if (!validBreaker(breaker))
        return;
    press(state_.QCommand[breaker], Command::Off);
    openBreaker(breaker);
}

void ParallelLine::faultButtonClicked(int point)
{
    if (point < 1 || point > kFaultPoints || !state_.faultPanelEnabled)
        return;
    // A second click on the same button releases it, 3 becoming 0, yet the fault is applied either
    // way.
    state_.faultButtonDown = state_.faultButtonDown == point ? 0 : point;
    applyFault(point);
}

void ParallelLine::setFaultKind(ShortCircuit kind)
{
    // The kind opposite to an applied fault is disabled, so the request is ignored until that
    // fault is cleared.
    const bool enabled = kind == ShortCircuit::ThreePhase ? state_.threePhaseEnabled : state_.twoPhaseEnabled;
    if (enabled)
        state_.FaultKind = kind;
}

void ParallelLine::hoverFault(int point)
{
    state_.previewPoint = point >= 1 && point <= kFaultPoints ? point : 0;
}

void ParallelLine::selectMeasurement() { state_.mode = Mode::Measurement; }

void ParallelLine::selectProtection()
{
    // The radio button reports a click only when it becomes checked.
    if (state_.mode == Mode::Protection)
        return;
    state_.mode = Mode::Protection;
    arm();
}

void ParallelLine::resetClicked()
{
    arm();
    // Only the reset button takes itself away; arming by "Защита" leaves a
    // shown "Сброс" in place.
    state_.sbrosVisible = false;
}

void ParallelLine::settingsAccepted()
{
    state_.RZ[1] = SetLamp::Gray;
    state_.RZ[2] = SetLamp::Gray;
}

void ParallelLine::setVariantValue(VariantField field, double value)
{
    switch (field) {
    case VariantField::Unom: state_.Unom = value; break;
    case VariantField::Xs: state_.Xs = value; break;
    case VariantField::L: state_.L = value; break;
    case VariantField::Iload: state_.Iload = value; break;
    }
}

void ParallelLine::showBreakersOpen()
{
    // Writes positions directly without open(), so no opening rule runs and the displays and
    // FaultPoint are left alone.
    for (int n = 1; n <= kBreakers; ++n) {
        state_.QStatus[n] = Status::Open;
        state_.openLampLit[n] = true;
        state_.QCommand[n] = Command::Off;
    }
}

void ParallelLine::acceptVariant(const NetworkData &data)
{
    setVariantValue(VariantField::Unom, data.Unom);
    setVariantValue(VariantField::Xs, data.Xs);
    setVariantValue(VariantField::L, data.L);
    setVariantValue(VariantField::Iload, data.Iload);
    showBreakersOpen();
}

void ParallelLine::timerExpired(int timer)
{
    // An expiry for a timer that is no longer active is dropped, so a trip cancelled by arm()
    // opens nothing.
    if (timer < 1 || timer > kTripTimers || !timers_[timer]->isActive())
        return;
    const TimerAction t = timerAction(timer);
    if (t.stopFirst)
        timers_[timer]->stop();
    openBreaker(t.breaker);
    // Stops the timer whatever stopFirst said, so one start gives one trip. The callback comes
    // last and sees the finished state.
    timers_[timer]->stop();
    if (changed_)
        changed_();
}

bool ParallelLine::timerActive(int timer) const
{
    return timer >= 1 && timer <= kTripTimers && timers_[timer]->isActive();
}

void ParallelLine::closeBreaker(int breaker)
{
    if (validBreaker(breaker))
        Impl{*this, state_}.close(breaker);
}

void ParallelLine::openBreaker(int breaker)
{
    if (validBreaker(breaker))
        Impl{*this, state_}.open(breaker);
}

void ParallelLine::applyFault(int point)
{
    if (point >= 1 && point <= kFaultPoints)
        Impl{*this, state_}.applyFault(point);
}

void ParallelLine::arm() { Impl{*this, state_}.arm(); }

} // namespace parvel
