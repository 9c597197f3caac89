#include "check.h"

#include "numtext.h"
#include "virtualclock.h"

#include <algorithm>
#include <cmath>

namespace kestrum::check {

namespace {

using kit::tables::fixed;

// The settings panel's switches as the copies read them.
class FixedSwitches final : public RelaySwitches {
public:
    explicit FixedSwitches(const Switches &s) : s_(s) {}
    bool relayEnabled(int relay) const override { return s_.relayEnabled[relay]; }
    bool directionalEnabled(int relay) const override
    {
        return relay <= kDirectionalRelayCount && s_.directionalEnabled[relay];
    }

private:
    Switches s_;
};

constexpr FaultKind kKinds[] = {FaultKind::ThreePhase, FaultKind::TwoPhase};


std::string seconds(double s) { return fixed(s, 2); }

std::string relayName(int relay) { return "РЗ " + std::to_string(relay); }
std::string breakerName(int breaker) { return "Q" + std::to_string(breaker); }

double enteredDelayS(const RingState &ring, int relay) { return (ring.TripDelay[relay] - 100.0) / 1000.0; }

Refused refusalOf(const Trainer &t, const Switches &sw, int relay)
{
    Refused r;
    r.relay = relay;
    r.currentKA = t.ring().RelayCurrent[relay];
    r.pickupKA = t.ring().PickupCurrent[relay];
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

CaseResult runCase(const Trainer &base, const Switches &sw, const Case &c)
{
    CaseResult result;
    result.fault = c;

    kit::VirtualClock clock;
    Trainer t(base);
    t.timers().attach(clock);
    t.timers().setExpiryHandler([&](int relay) {
        t.timerExpired(relay);
        const kit::Millis at = t.timers().now();
        result.trips.push_back({relay, at});
        if (!t.faultApplied() && !result.clearedAtMs)
            result.clearedAtMs = at;
    });

    if (c.openBreaker != 0)
        t.openBreaker(c.openBreaker);
    t.setFaultKind(c.kind);
    t.applyFault(c.point);
    clock.advanceUntilIdle();

    const std::vector<int> element = elementBreakers(c.point);
    result.foreignTrips = kit::check::outside(result.trips, element, [](const Trip &trip) { return trip.relay; });

    if (result.clearedAtMs) {
        result.verdict = result.foreignTrips.empty() ? Verdict::Selective : Verdict::NonSelective;
    } else {
        result.verdict = Verdict::NotCleared;
        for (int b : element)
            if (t.ring().QClosed[b])
                result.refused.push_back(refusalOf(t, sw, b));
    }
    t.timers().detach();
    return result;
}

SensitivityRow sensitivityOf(const RingState &ring, int relay)
{
    SensitivityRow row;
    row.relay = relay;
    row.pickupKA = ring.PickupCurrent[relay];
    const Zone zone = zoneOf(relay);
    row.point = zone.farPoint;

    RingState closed = ring;
    closed.QClosed.fill(true);
    const double direct = std::fabs(computeFaultCurrents(closed, zone.farPoint, FaultKind::TwoPhase)[relay]);
    double cascade = 0;
    if (zone.otherEnd != 0) {
        RingState opened = closed;
        opened.QClosed[zone.otherEnd] = false;
        cascade = std::fabs(computeFaultCurrents(opened, zone.farPoint, FaultKind::TwoPhase)[relay]);
    }
    // The smallest current the relay has to act on: seen at once if it sees
    // the fault at all in the closed ring, else only after the far end opened.
    if (direct > 0 && (cascade == 0 || direct <= cascade)) {
        row.minFaultKA = direct;
    } else {
        row.minFaultKA = cascade;
        row.openBreaker = cascade > 0 ? zone.otherEnd : 0;
    }
    if (row.pickupKA > 0) {
        row.kch = row.minFaultKA / row.pickupKA;
        row.sufficient = *row.kch >= kRequiredSensitivity - 1e-12;
    } else {
        row.sufficient = row.minFaultKA > 0;
    }
    return row;
}

GradingStep step(const RingState &ring, int relay, double from, double to, int next1, int next2)
{
    GradingStep s;
    s.relay = relay;
    s.delayS = enteredDelayS(ring, relay);
    s.fromKm = from;
    s.toKm = to;
    s.nextRelays[0] = next1;
    s.nextRelays[1] = next2;
    double highest = 0;
    bool any = false;
    for (int next : s.nextRelays)
        if (next != 0) {
            highest = any ? std::max(highest, enteredDelayS(ring, next)) : enteredDelayS(ring, next);
            any = true;
        }
    s.requiredS = any ? highest + kGradingStepS : 0;
    // Delays are entered with at most a few decimals; a float rest must not
    // paint a correct step red. The margin is taken as a difference: added
    // to a delay of 1E300 s, the step of 0,5 s would vanish.
    s.violates = any && s.delayS - highest < kGradingStepS - 1e-6;
    return s;
}

} // namespace

std::vector<int> elementBreakers(int point)
{
    switch (point) {
    case 1: case 2: return {1, 2};
    case 3: case 4: return {3, 4};
    case 5: case 6: return {5, 6};
    case 7: return {7};
    case 8: return {8};
    default: return {};
    }
}

Zone zoneOf(int relay)
{
    static const Zone zones[] = {{2, 2}, {1, 1}, {4, 4}, {3, 3}, {6, 6}, {5, 5}, {7, 0}, {8, 0}};
    return zones[relay - 1];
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
    const FixedSwitches fixedSwitches(switches);
    // The state "Защита" sets up: no fault, every breaker closed, no timer
    // running, the panel's switches as given.
    Trainer base(trainer);
    base.setSwitches(&fixedSwitches);
    base.setChangedCallback({});
    base.reset();
    base.enterProtectionMode();

    Result result;
    for (int point = 1; point <= kFaultPointCount; ++point)
        for (FaultKind kind : kKinds)
            result.closedRing.push_back(runCase(base, switches, {point, kind, 0}));
    for (int opened : {1, 6})
        for (int point = 1; point <= kFaultPointCount; ++point)
            for (FaultKind kind : kKinds)
                result.openedRing.push_back(runCase(base, switches, {point, kind, opened}));

    const RingState &ring = trainer.ring();
    for (int relay = 1; relay <= kRelayCount; ++relay)
        result.sensitivity.push_back(sensitivityOf(ring, relay));

    const double a = 0, b = ring.L1, c = ring.L1 + ring.L2, a2 = ring.L1 + ring.L2 + ring.L3;
    result.ringKm[0] = a;
    result.ringKm[1] = b;
    result.ringKm[2] = c;
    result.ringKm[3] = a2;
    GradingChain &cw = result.chains[0];
    cw.title = "Направление A → B → C → A: РЗ 1, РЗ 3, РЗ 5";
    cw.steps = {step(ring, 1, a, b, 3, 7), step(ring, 3, b, c, 5, 8), step(ring, 5, c, a2, 0, 0)};
    cw.loadSteps = {step(ring, 7, b, b, 0, 0), step(ring, 8, c, c, 0, 0)};
    GradingChain &ccw = result.chains[1];
    ccw.title = "Направление A → C → B → A: РЗ 6, РЗ 4, РЗ 2";
    ccw.steps = {step(ring, 6, a2, c, 4, 8), step(ring, 4, c, b, 2, 7), step(ring, 2, b, a, 0, 0)};
    ccw.loadSteps = {step(ring, 8, c, c, 0, 0), step(ring, 7, b, b, 0, 0)};
    return result;
}

// --- texts ---------------------------------------------------------------------

std::string refusalText(Refusal r)
{
    switch (r) {
    case Refusal::BelowPickup: return "ток не превышает уставку";
    case Refusal::OutOfService: return "защита выведена из работы";
    case Refusal::DirectionalBlock: return "заблокирована органом направления мощности";
    case Refusal::NotStarted: return "не пущена при этом состоянии сети";
    }
    return {};
}

std::string pointText(const Case &c) { return "K" + std::to_string(c.point); }

std::string kindText(FaultKind kind) { return kind == FaultKind::ThreePhase ? "3-х ф." : "2-х ф."; }

std::string openedText(const Case &c) { return c.openBreaker ? breakerName(c.openBreaker) : "—"; }

std::string tripsText(const CaseResult &r)
{
    std::vector<std::string> parts;
    for (const Trip &trip : r.trips)
        parts.push_back(relayName(trip.relay) + " — " + std::to_string(trip.atMs) + " мс");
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
    return r.clearedAtMs ? std::to_string(*r.clearedAtMs) : verdictText(Verdict::NotCleared);
}

std::string remarkText(const CaseResult &r)
{
    kit::check::Remark remark;
    if (!r.foreignTrips.empty()) {
        std::vector<std::string> list;
        for (const Trip &trip : r.foreignTrips)
            list.push_back(breakerName(trip.relay) + " (" + relayName(trip.relay) + ", " + std::to_string(trip.atMs) +
                           " мс)");
        remark.add("отключены лишние: " + kit::check::listText(list, ", "));
    }
    for (const Refused &refused : r.refused) {
        std::string part = relayName(refused.relay) + ": " + refusalText(refused.why);
        if (refused.why == Refusal::BelowPickup)
            part += " " + kit::check::pickupDetail(std::fabs(refused.currentKA), refused.pickupKA);
        remark.add(part);
    }
    if (remark.empty() && r.verdict == Verdict::Selective)
        return "отключён только повреждённый элемент";
    return remark.text();
}

std::string summaryText(const Counts &c)
{
    return "Селективно: " + std::to_string(c.selective) + ", неселективно: " + std::to_string(c.nonSelective) +
           ", не отключено: " + std::to_string(c.notCleared);
}

std::string sensitivityRuleText(const Result &)
{
    return "kч = Iк.мин / Iсз, где Iк.мин — ток двухфазного КЗ в конце защищаемой зоны (для защит, которые "
           "видят это КЗ только после отключения противоположного конца линии, — при отключённом выключателе "
           "этого конца); чувствительность достаточна при kч ≥ 1,5.";
}

kit::tables::TextTable casesTable(const std::vector<CaseResult> &cases, const std::string &title)
{
    kit::tables::TextTable t;
    t.title = title;
    t.headers = {"Точка КЗ", "Вид КЗ", "Отключён до КЗ", "Сработали (время, мс)", "Отключились",
                 "КЗ отключено, мс", "Вывод", "Пояснение"};
    t.numeric = {false, false, false, false, false, true, false, false};
    Counts counts;
    for (const CaseResult &r : cases) {
        t.rows.push_back({pointText(r.fault), kindText(r.fault.kind), openedText(r.fault), tripsText(r),
                          breakersText(r), clearedText(r), verdictText(r.verdict), remarkText(r)});
        t.marked.push_back(kit::check::failed(r.verdict));
        counts.add(r.verdict);
    }
    t.note = summaryText(counts);
    return t;
}

kit::tables::TextTable sensitivityTable(const Result &r)
{
    kit::tables::TextTable t;
    t.title = "Чувствительность защит";
    t.headers = {"Защита", "Iсз, кА", "КЗ в конце зоны", "Iк.мин, кА", "kч", "Чувствительность"};
    t.numeric = {false, true, false, true, true, false};
    for (const SensitivityRow &row : r.sensitivity) {
        std::string where = "K" + std::to_string(row.point);
        if (row.openBreaker)
            where += " при отключённом " + breakerName(row.openBreaker);
        t.rows.push_back({relayName(row.relay), common::formatGeneral(row.pickupKA), where,
                          fixed(row.minFaultKA, 3), row.kch ? fixed(*row.kch, 2) : "—",
                          row.sufficient ? "достаточна" : "недостаточна"});
        t.marked.push_back(!row.sufficient);
    }
    t.note = sensitivityRuleText(r);
    return t;
}

kit::tables::TextTable gradingTable(const Result &r)
{
    kit::tables::TextTable t;
    t.title = "Согласование выдержек времени (Δt = 0,5 с)";
    t.headers = {"Направление", "Защита", "t, с", "Согласуется с", "Нужно не менее, с", "Ступень"};
    t.numeric = {false, false, true, false, true, false};
    for (const GradingChain &chain : r.chains)
        for (const GradingStep &s : chain.steps) {
            std::vector<std::string> next;
            for (int n : s.nextRelays)
                if (n)
                    next.push_back(relayName(n));
            t.rows.push_back({chain.title, relayName(s.relay), seconds(s.delayS), kit::check::listText(next, ", "),
                              next.empty() ? "—" : seconds(s.requiredS),
                              s.violates ? "нарушает согласование" : "верно"});
            t.marked.push_back(s.violates);
        }
    t.note = "Защита ближе к источнику должна иметь выдержку не меньше чем на Δt = 0,5 с больше следующих за "
             "ней в том же направлении защит линии и нагрузки.";
    return t;
}

} // namespace kestrum::check
