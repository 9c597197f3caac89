/*
 * Checks the entered relay settings in three ways and puts the findings into Russian texts and
 * tables. run() makes a base copy of the trainer with every breaker closed, and runCase() copies
 * that again for each fault and plays it on a virtual clock until no timer is left. Sensitivity
 * and time grading need no simulation and are worked out from the settings in the ring state. The
 * table functions then format these results without judging them anew, so a change to a rule
 * belongs in the calculations and in the rule texts that explain it.
 */
#include "check.h"

#include "directionalmethod.h"
#include "network.h"
#include "numtext.h"
#include "virtualclock.h"
#include "vocabulary.h"

#include <algorithm>
#include <cmath>

namespace kestrum::check {

namespace {

using kit::tables::fixed;

// The settings panel's switches as the copies read them.
class FixedSwitches final : public RelaySwitches {
public:
    explicit FixedSwitches(const Switches &s)
        : s_(s) {}
    bool relayEnabled(int relay) const override { return s_.relayEnabled[relay]; }
    bool directionalEnabled(int relay) const override
    {
        // The range test comes first, so the array is not read for relays without a directional
        // switch.
        return relay <= kDirectionalRelayCount && s_.directionalEnabled[relay];
    }

private:
    // A copy, so the answers stay the same for the whole run even if the caller's switches change.
    Switches s_;
};

// The order here is the order of the rows for each fault point.
constexpr FaultKind kKinds[] = {FaultKind::ThreePhase, FaultKind::TwoPhase};


std::string seconds(double s) { return fixed(s, 2); }

std::string relayName(int relay) { return "РЗ " + std::to_string(relay); }
std::string breakerName(int breaker) { return "Q" + std::to_string(breaker); }

// Takes the fixed 100 off the stored delay and turns thousandths into seconds: 600 gives 0.5 s,
// and a stored value below 100 gives a negative delay.
double enteredDelayS(const RingState &ring, int relay) { return (ring.TripDelay[relay] - 100.0) / 1000.0; }

// Why relay `relay` of the faulted element did not trip, judged in the state
// of the case where it saw the fault most: for a relay that sees the fault
// only after the far end opened, that state and not the end, where another
// trip may have cut the feed.
Refused refusalOf(const std::vector<Currents> &states, const RingState &ring, const Switches &sw, int relay)
{
    Refused r;
    r.relay = relay;
    // Compares magnitudes but keeps the signed value, because the sign decides below whether the
    // directional element blocked the relay.
    for (const Currents &i : states)
        if (std::fabs(i[relay]) > std::fabs(r.currentKA))
            r.currentKA = i[relay];
    r.pickupKA = ring.PickupCurrent[relay];
    // The first reason that applies wins. A current equal to the pickup counts as below it, and
    // NotStarted is what remains for a relay in service with enough current and no block.
    if (!sw.relayEnabled[relay])
        r.why = Refusal::OutOfService;
    else if (!(std::fabs(r.currentKA) > r.pickupKA))
        r.why = Refusal::BelowPickup;
    else if (relay <= kDirectionalRelayCount && sw.directionalEnabled[relay] && r.currentKA < 0)
        r.why = Refusal::DirectionalBlock;
    else
        r.why = Refusal::NotStarted;
    return r;
}

// Plays one fault from start to finish. Relays and breakers share their numbers: relay n opens
// breaker n, which is why trips are compared with the element's breakers below.
CaseResult runCase(const Trainer &base, const Switches &sw, const Case &c)
{
    CaseResult result;
    result.fault = c;

    // Declared before the trainer copy, so it is destroyed after the timers that are attached to
    // it.
    kit::VirtualClock clock;
    Trainer t(base);
    // The relays' currents in each state the fault is fed in.
    std::vector<Currents> states;
    // The timers need the clock and the handler before the fault is applied, since that is what
    // starts them.
    t.timers().attach(clock);
    t.timers().setExpiryHandler([&](int relay) {
        // Runs first, so the fault flag and the currents read below are those after this trip.
        t.timerExpired(relay);
        const kit::Millis at = t.timers().now();
        result.trips.push_back({relay, at, t.delaySeconds(relay), t.timers().interval(relay)});
        // While the fault is still fed, the new currents are kept for refusalOf(). The first trip
        // that ends it sets the clearing time, and later trips leave that time alone.
        if (t.faultApplied())
            states.push_back(t.state().RelayCurrent);
        else if (!result.clearedAtMs)
            result.clearedAtMs = at;
    });

    // Opened before the fault, so the relays see the currents of a ring that was already open.
    if (c.openBreaker != 0)
        t.openBreaker(c.openBreaker);
    t.setFaultKind(c.kind);
    t.applyFault(c.point);
    // The state before any trip; together with those the handler adds, it shows the largest
    // current each relay saw.
    states.push_back(t.state().RelayCurrent);
    const std::vector<int> element = elementBreakers(c.point);
    // Has to be collected before the clock moves: afterwards a relay that started with the fault
    // looks the same as one that started after another breaker opened.
    std::vector<int> startedAtOnce;
    for (int b : element)
        if (t.timers().isRunning(b))
            startedAtOnce.push_back(b);
    clock.advanceUntilIdle();

    result.foreignTrips = kit::check::outside(result.trips, element, [](const Trip &trip) { return trip.relay; });

    if (result.clearedAtMs) {
        // Trips of relays that did not start with the fault. Foreign relays can be among them, but
        // the verdict below then is NonSelective, which goes before Cascade.
        for (const Trip &trip : kit::check::outside(result.trips, startedAtOnce, [](const Trip &t) { return t.relay; }))
            result.lateRelays.push_back(trip.relay);
        result.verdict = !result.foreignTrips.empty() ? Verdict::NonSelective
                         : !result.lateRelays.empty() ? Verdict::Cascade
                                                      : Verdict::Selective;
    } else {
        // The clock ran out of timers with the fault still fed, so each breaker of the element
        // that stayed closed gets its reason.
        result.verdict = Verdict::NotCleared;
        for (int b : element)
            if (t.state().QClosed[b])
                result.refused.push_back(refusalOf(states, t.state(), sw, b));
    }
    t.timers().detach();
    return result;
}

// Current of a two-phase fault through one relay, as a magnitude. All breakers are closed on a
// copy and at most one is opened, so the breaker positions in `ring` have no influence; 0 opens
// none.
double twoPhaseAt(const RingState &ring, int point, int openBreaker, int relay)
{
    RingState s = ring;
    s.QClosed.fill(true);
    if (openBreaker != 0)
        s.QClosed[openBreaker] = false;
    return std::fabs(computeFaultCurrents(s, point, FaultKind::TwoPhase)[relay]);
}

// Empty when the pickup is not above zero, where a ratio would mean nothing; enough() then looks
// at the current itself.
std::optional<double> kchOf(double faultKA, double pickupKA)
{
    return pickupKA > 0 ? std::optional<double>(faultKA / pickupKA) : std::nullopt;
}

// A relay set to no pickup at all acts on any current.
bool enough(const std::optional<double> &kch, double faultKA)
{
    return kch ? sensitivityEnough(*kch) : faultKA > 0;
}

SensitivityRow sensitivityOf(const RingState &ring, int relay)
{
    SensitivityRow row;
    row.relay = relay;
    row.pickupKA = ring.PickupCurrent[relay];
    const Zone zone = zoneOf(relay);
    row.point = zone.farPoint;
    // Fault with the ring closed, the starting value for both branches.
    row.minFaultKA = twoPhaseAt(ring, zone.farPoint, 0, relay);

    if (zone.otherEnd == 0) {
        // A load feeder's relay must act in every state of the ring the check
        // runs: the least of its own fault's currents over them (minimum mode).
        for (int opened : ringOpenings()) {
            const double i = twoPhaseAt(ring, zone.farPoint, opened, relay);
            // Strictly less, so on a tie the closed ring stays the worst case and openBreaker is
            // not set.
            if (i < row.minFaultKA) {
                row.minFaultKA = i;
                row.openBreaker = opened;
            }
        }
        row.kch = kchOf(row.minFaultKA, row.pickupKA);
        row.sufficient = enough(row.kch, row.minFaultKA);
        return row;
    }
    row.kch = kchOf(row.minFaultKA, row.pickupKA);
    row.otherEnd = zone.otherEnd;
    // The same fault with the breaker at the line's other end already open, as this relay would
    // see it after that end has tripped.
    row.cascadeFaultKA = twoPhaseAt(ring, zone.farPoint, zone.otherEnd, relay);
    row.cascadeKch = kchOf(row.cascadeFaultKA, row.pickupKA);
    // The other end's relay is measured at this relay's far point, because there it has to trip
    // first for the cascade to work.
    const double otherEndKA = twoPhaseAt(ring, zone.farPoint, 0, zone.otherEnd);
    row.otherEndKch = kchOf(otherEndKA, ring.PickupCurrent[zone.otherEnd]);
    if (enough(row.kch, row.minFaultKA)) {
        row.sufficient = true;
    } else {
        // Both halves are needed: the other end must act on the closed ring, and this relay after
        // it. With a required 1.5, ratios of 1.2 closed, 3 at the other end and 2.4 after it
        // opened are enough, but only as a cascade.
        row.sufficient = enough(row.otherEndKch, otherEndKA) && enough(row.cascadeKch, row.cascadeFaultKA);
        row.cascadeOnly = row.sufficient;
    }
    return row;
}

// Compares one relay's delay with those of the next relays in its direction. `from` and `to` are
// positions along the ring, and 0 stands for no next relay.
GradingStep step(const RingState &ring, const Switches &sw, int relay, double from, double to, int next1,
                 int next2)
{
    GradingStep s;
    s.relay = relay;
    s.inService = sw.relayEnabled[relay];
    if (relay <= kDirectionalRelayCount) {
        // The directional check weighs this relay against others, so it gets the delays of all of
        // them.
        OneBased<double, kRelayCount> delays;
        for (int n = 1; n <= kRelayCount; ++n)
            delays[n] = enteredDelayS(ring, n);
        s.directionalNeeded = directionalNeed(ring, relay, delays, kGradingStepS).needed;
        s.directionalOn = sw.directionalEnabled[relay];
    }
    s.delayS = enteredDelayS(ring, relay);
    s.fromKm = from;
    s.toKm = to;
    s.nextRelays[0] = next1;
    s.nextRelays[1] = next2;
    double highest = 0;
    // Kept apart from `highest`, so the first next relay sets the maximum even if its delay is
    // negative, and a relay with no next one cannot violate anything.
    bool any = false;
    for (int next : s.nextRelays)
        if (next != 0) {
            highest = any ? std::max(highest, enteredDelayS(ring, next)) : enteredDelayS(ring, next);
            any = true;
        }
    // With next delays of 0.5 and 1.0 s and a step of 0.5 s, this relay needs 1.5 s.
    s.requiredS = any ? highest + kGradingStepS : 0;
    // Delays are entered with at most a few decimals; a float rest must not
    // paint a correct step red. The margin is taken as a difference: added
    // to a delay of 1E300 s, the step of 0,5 s would vanish.
    s.violates = any && s.delayS - highest < kGradingStepS - 1e-6;
    return s;
}

} // namespace

// Breakers that cut off a fault at this point, in ascending order; empty for a point out of range.
std::vector<int> elementBreakers(int point)
{
    if (point < 1 || point > kFaultPointCount)
        return {};
    const NumberSet breakers = pointBreakers(point);
    std::vector<int> list;
    for (int n = 1; n <= kBreakerCount; ++n)
        if (contains(breakers, n))
            list.push_back(n);
    return list;
}

Zone zoneOf(int relay)
{
    // A line's relay reaches to the point beside the line's other end, a
    // feeder's to the point on its feeder.
    const int far = otherEnd(relay);
    // A feeder keeps 0 as its other end, and sensitivityOf() chooses its branch by that.
    return {pointAt(far != 0 ? far : relay), far};
}

Counts Result::counts() const
{
    Counts c;
    for (const auto *list : {&closedRing, &openedRing})
        for (const CaseResult &r : *list)
            c.add(r.verdict);
    return c;
}

Result run(const Trainer &trainer, const Switches &switches)
{
    // The base and its copies get the address of this object, so it is declared first and lives
    // longer than they do.
    const FixedSwitches fixedSwitches(switches);
    // The state "Защита" sets up: no fault, every breaker closed, no timer
    // running, the panel's switches as given.
    Trainer base(trainer);
    base.setSwitches(&fixedSwitches);
    // The empty callback goes in before the calls below change the state, so what happens in the
    // copies is reported to nobody.
    base.setChangedCallback({});
    base.reset();
    base.enterProtectionMode();

    Result result;
    for (int point = 1; point <= kFaultPointCount; ++point)
        for (FaultKind kind : kKinds)
            result.closedRing.push_back(runCase(base, switches, {point, kind, 0}));
    // Grouped by the opened breaker, then by point, then by kind; the table shows the rows in this
    // order.
    for (int opened : ringOpenings())
        for (int point = 1; point <= kFaultPointCount; ++point)
            for (FaultKind kind : kKinds)
                result.openedRing.push_back(runCase(base, switches, {point, kind, opened}));

    // Settings and line lengths come from the given trainer; for sensitivity twoPhaseAt() sets the
    // breakers itself, so an open one there does no harm.
    const RingState &ring = trainer.state();
    for (int relay = 1; relay <= kRelayCount; ++relay)
        result.sensitivity.push_back(sensitivityOf(ring, relay));

    // The ring laid out as a straight line that starts and ends at A: lengths of 10, 20 and 15 km
    // give 0, 10, 30 and 45.
    const double a = 0, b = ring.L1, c = ring.L1 + ring.L2, a2 = ring.L1 + ring.L2 + ring.L3;
    result.ringKm[0] = a;
    result.ringKm[1] = b;
    result.ringKm[2] = c;
    result.ringKm[3] = a2;
    GradingChain &cw = result.chains[0];
    cw.title = "Направление A → B → C → A: РЗ 1, РЗ 3, РЗ 5";
    // Each line relay is followed by the next line relay in this direction and the feeder relay at
    // the bus between them. The last one leads back to A and has none.
    cw.steps = {step(ring, switches, 1, a, b, 3, 7), step(ring, switches, 3, b, c, 5, 8), step(ring, switches, 5, c, a2, 0, 0)};
    // A feeder starts and ends at the same position, since it has no length along the ring.
    cw.loadSteps = {step(ring, switches, 7, b, b, 0, 0), step(ring, switches, 8, c, c, 0, 0)};
    GradingChain &ccw = result.chains[1];
    ccw.title = "Направление A → C → B → A: РЗ 6, РЗ 4, РЗ 2";
    // The same line read backwards, so the positions fall from a2 to 0.
    ccw.steps = {step(ring, switches, 6, a2, c, 4, 8), step(ring, switches, 4, c, b, 2, 7), step(ring, switches, 2, b, a, 0, 0)};
    ccw.loadSteps = {step(ring, switches, 8, c, c, 0, 0), step(ring, switches, 7, b, b, 0, 0)};
    return result;
}

// --- texts ---------------------------------------------------------------------

std::string refusalText(Refusal r)
{
    switch (r) {
    case Refusal::BelowPickup: return "ток не превышает уставку";
    case Refusal::OutOfService: return "защита выведена из работы";
    case Refusal::DirectionalBlock: return "заблокирована органом направления мощности";
    case Refusal::NotStarted: return "не пустилась: ток выше уставки появился лишь после отключения другого выключателя, а тренажёр при этом отключении её не пускает";
    }
    return {};
}

std::string pointText(const Case &c) { return std::string(faultPointRow(c.point).name); }

std::string kindText(FaultKind kind) { return kit::check::faultKindText(kind == FaultKind::ThreePhase); }

std::string kchText(double kch)
{
    // Two decimals could show a failing value as the required one: with 1.5 required, 1.496 would
    // read as 1.50, so it gets a third decimal. A value of 1.49 is clear as it is.
    const bool nearRequired = std::round(kch * 100) >= kRequiredSensitivity * 100 &&
                              std::round(kch * 1000) < kRequiredSensitivity * 1000;
    return fixed(kch, nearRequired ? 3 : 2);
}

// Judges the value as rounded to three decimals, so the verdict agrees with what kchText() shows:
// with 1.5 required, 1.4996 passes and 1.4994 does not.
bool sensitivityEnough(double kch) { return std::round(kch * 1000) >= kRequiredSensitivity * 1000; }

std::string openedText(const Case &c) { return c.openBreaker ? breakerName(c.openBreaker) : "—"; }

std::string tripsText(const CaseResult &r)
{
    std::vector<std::string> parts;
    for (const Trip &trip : r.trips)
        parts.push_back(relayName(trip.relay) + " — " + std::to_string(trip.atMs) + " мс");
    return kit::check::listText(parts, "; ");
}

std::string tripTimesText(const std::vector<CaseResult> &cases)
{
    // One slot per relay, numbered from 1 with slot 0 left empty, so the text runs in relay order
    // however often a relay tripped. The last trip found supplies the times.
    std::optional<Trip> byRelay[kRelayCount + 1];
    for (const CaseResult &r : cases)
        for (const Trip &trip : r.trips)
            if (trip.relay >= 1 && trip.relay <= kRelayCount)
                byRelay[trip.relay] = trip;
    std::vector<std::string> parts;
    for (const std::optional<Trip> &trip : byRelay)
        if (trip)
            parts.push_back(relayName(trip->relay) + " — " +
                            kit::check::tripTimeText(trip->delayS, kBreakerSeconds, trip->ownMs));
    return kit::check::listText(parts, "; ");
}

std::string breakersText(const CaseResult &r)
{
    std::vector<std::string> parts;
    for (const Trip &trip : r.trips)
        parts.push_back(breakerName(trip.relay));
    return kit::check::listText(parts, ", ");
}

std::string clearedText(const CaseResult &r)
{
    // With no clearing time the column holds the verdict instead of a number.
    return r.clearedAtMs ? std::to_string(*r.clearedAtMs) : kit::check::verdictText(Verdict::NotCleared, kWording);
}

std::string remarkText(const CaseResult &r)
{
    kit::check::Remark remark;
    std::vector<std::string> extra, onLoad;
    // A foreign trip after the clearing time is put down to load current. One in the same
    // millisecond, or in a case never cleared, counts as a wrongly opened breaker: with the fault
    // cleared at 600, a trip at 1100 goes to onLoad and one at 600 to extra.
    for (const Trip &trip : r.foreignTrips) {
        const std::string name =
            breakerName(trip.relay) + " (" + relayName(trip.relay) + ", " + std::to_string(trip.atMs) + " мс)";
        (r.clearedAtMs && trip.atMs > *r.clearedAtMs ? onLoad : extra).push_back(name);
    }
    if (!extra.empty())
        remark.add("отключены лишние: " + kit::check::listText(extra, ", "));
    if (!onLoad.empty())
        remark.add("срабатывание от тока нагрузки после отключения КЗ: " + kit::check::listText(onLoad, ", "));
    for (const Refused &refused : r.refused) {
        std::string part = relayName(refused.relay) + ": " + refusalText(refused.why);
        if (refused.why == Refusal::BelowPickup)
            part += " " + kit::check::pickupDetail(std::fabs(refused.currentKA), refused.pickupKA);
        remark.add(part);
    }
    // The two general sentences below appear only when nothing more specific has been said.
    if (remark.empty() && r.verdict == Verdict::Selective)
        return "отключён только повреждённый элемент";
    // Trips are stored as the timers expire, so the front one is the breaker that opened first and
    // changed the currents for the late relays.
    if (remark.empty() && r.verdict == Verdict::Cascade && !r.trips.empty()) {
        std::vector<std::string> late;
        for (int relay : r.lateRelays)
            late.push_back(relayName(relay));
        return kit::check::listText(late, ", ") + (late.size() > 1 ? " пущены" : " пущена") + " после отключения " +
               breakerName(r.trips.front().relay);
    }
    return remark.text();
}

std::string summaryText(const Counts &c)
{
    return kit::check::countsText(c, {Verdict::Selective, Verdict::Cascade, Verdict::NonSelective, Verdict::NotCleared},
                                  kWording);
}

std::string sensitivityRuleText(const Result &)
{
    // The limits are written out as words here, so a new kRequiredSensitivity has to be carried
    // into this text by hand.
    return "kч = Iк / Iсз по току двухфазного КЗ. Для защит линий КЗ берётся в конце защищаемой линии сначала при "
           "замкнутом кольце; каскадное действие допускается: защита с kч < 1,5 при замкнутом кольце принимается, "
           "только если защита противоположного конца линии, отключающая это КЗ первой, имеет в той же точке при "
           "замкнутом кольце kч ≥ 1,5, а сама защита — kч ≥ 1,5 после отключения выключателя противоположного "
           "конца; иначе её чувствительность недостаточна. Для защит нагрузок РЗ 7 и РЗ 8 (режим минимума) Iк.мин — "
           "наименьший ток двухфазного КЗ на своей нагрузке при замкнутом кольце и при кольце, разомкнутом "
           "выключателем Q1 или Q6. Чувствительность достаточна при kч ≥ 1,5; kч сравнивается в том виде, в каком "
           "показан (вблизи 1,5 — с тремя знаками). Чувствительность резервирования (kч ≥ 1,2 при КЗ в конце "
           "следующего элемента) в этой работе не проверяется.";
}

std::string cascadeText(const SensitivityRow &row)
{
    auto shown = [](const std::optional<double> &kch) { return kch ? kchText(*kch) : std::string("—"); };
    return relayName(row.relay) + ": kч = " + shown(row.kch) + " при замкнутом кольце, " + shown(row.cascadeKch) +
           " каскадно после отключения " + breakerName(row.otherEnd) + " (" + relayName(row.otherEnd) +
           ", kч = " + shown(row.otherEndKch) + ")";
}

std::string directionalRuleText()
{
    return "Орган направления нужен защите, через которую ток КЗ может протекать от линии к шинам, если её "
           "выдержка меньше выдержки другой защиты тех же шин (линии или нагрузки), через которую это КЗ "
           "питается, плюс Δt.";
}

kit::tables::TextTable casesTable(const std::vector<CaseResult> &cases, const std::string &title)
{
    kit::tables::TextTable t;
    t.title = title;
    t.headers = {"Точка КЗ", "Вид КЗ", "Отключён до КЗ", "Подействовали (время, мс)", "Отключились",
                 "КЗ отключено, мс", "Вывод", "Пояснение"};
    // Matched to the headers by position, as are the cells below: a new column needs an entry in
    // all three places.
    t.numeric = {false, false, false, false, false, true, false, false};
    Counts counts;
    for (const CaseResult &r : cases) {
        t.rows.push_back({pointText(r.fault), kindText(r.fault.kind), openedText(r.fault), tripsText(r),
                          breakersText(r), clearedText(r), kit::check::verdictText(r.verdict, kWording), remarkText(r)});
        t.marked.push_back(kit::check::failed(r.verdict));
        counts.add(r.verdict);
    }
    t.note = summaryText(counts);
    // The cells give the time from the fault; how each relay's own time is
    // made up is said once under the table.
    if (std::any_of(cases.begin(), cases.end(), [](const CaseResult &r) { return !r.trips.empty(); }))
        t.note += ". Время действия защит от пуска: " + tripTimesText(cases);
    return t;
}

kit::tables::TextTable sensitivityTable(const Result &r)
{
    kit::tables::TextTable t;
    t.title = "Чувствительность защит";
    t.headers = {"Защита", "Iсз, кА", "КЗ в конце зоны", "Iк при замкнутом кольце (РЗ 7, РЗ 8 — Iк.мин), кА", "kч",
                 "Каскадно: отключён", "Iк каскадно, кА", "kч каскадно", "Чувствительность"};
    t.numeric = {false, true, false, true, true, false, true, true, false};
    for (const SensitivityRow &row : r.sensitivity) {
        std::string where = "K" + std::to_string(row.point);
        // Set only for a feeder whose least current came from an opened ring.
        if (row.openBreaker)
            where += " при отключённом " + breakerName(row.openBreaker);
        // The cascade columns make sense for lines alone; feeders get dashes there.
        const bool line = row.otherEnd != 0;
        const std::string verdict = !row.sufficient ? "недостаточна"
                                    : row.cascadeOnly
                                        ? "достаточна каскадно (" + relayName(row.otherEnd) + " kч = " +
                                              (row.otherEndKch ? kchText(*row.otherEndKch) : "—") + ")"
                                        : "достаточна";
        t.rows.push_back({relayName(row.relay), common::formatGeneral(row.pickupKA), where, fixed(row.minFaultKA, 3),
                          row.kch ? kchText(*row.kch) : "—", line ? breakerName(row.otherEnd) : "—",
                          line ? fixed(row.cascadeFaultKA, 3) : "—",
                          line && row.cascadeKch ? kchText(*row.cascadeKch) : "—", verdict});
        t.marked.push_back(!row.sufficient);
    }
    t.note = sensitivityRuleText(r);
    return t;
}

kit::tables::TextTable gradingTable(const Result &r)
{
    kit::tables::TextTable t;
    // The step is spelled out here and in the note below, so both must follow a change of
    // kGradingStepS.
    t.title = "Согласование выдержек времени (Δt = 0,5 с)";
    t.headers = {"Направление", "Защита", "t, с", "Согласуется с", "Нужно не менее, с", "Ступень",
                 "Орган направления"};
    t.numeric = {false, false, true, false, true, false, false};
    // Searches the load steps too, because relays 7 and 8 are found only there, and adds a mark to
    // the name of a relay that is out of service.
    auto named = [&r](int relay) {
        for (const GradingChain &chain : r.chains)
            for (const auto *list : {&chain.steps, &chain.loadSteps})
                for (const GradingStep &s : *list)
                    if (s.relay == relay && !s.inService)
                        return relayName(relay) + " (выведена)";
        return relayName(relay);
    };
    // Only line relays get rows; feeder relays show up in the column of those to grade with.
    for (const GradingChain &chain : r.chains)
        for (const GradingStep &s : chain.steps) {
            std::vector<std::string> next;
            for (int n : s.nextRelays)
                if (n)
                    next.push_back(named(n));
            // A relay out of service is not blamed for a directional element that is switched off;
            // the cell just says that one is needed.
            const std::string directional = !s.directionalNeeded ? "не нужен"
                                            : s.directionalOn    ? "нужен, включён"
                                            : s.inService        ? "нужен, не включён"
                                                                 : "нужен";
            t.rows.push_back({chain.title, named(s.relay), seconds(s.delayS), kit::check::listText(next, ", "),
                              next.empty() ? "—" : seconds(s.requiredS),
                              !s.inService ? "выведена из работы"
                              : s.violates ? "нарушает согласование"
                                           : "верно",
                              directional});
            // A violated step marks the row only while the relay is in service, in line with the
            // text of the cell.
            t.marked.push_back((s.inService && s.violates) || s.directionalMissing());
        }
    t.note = "Защита ближе к источнику должна иметь выдержку не меньше чем на Δt = 0,5 с больше следующих за "
             "ней в том же направлении защит линии и нагрузки. " +
             directionalRuleText();
    return t;
}

} // namespace kestrum::check
