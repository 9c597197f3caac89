/*
 * Plays every fault point in both fault kinds against one pair of settings and turns the outcomes
 * into table text. run() takes only the network data from the live trainer. runCase() then builds
 * a fresh Trainer on a virtual clock for each case, logs which breakers open and when, and derives
 * the verdict by setting those openings against the currents from seenCurrent(). The text and
 * table functions only read the finished Result, so they can be called in any order after run().
 */
#include "check.h"

#include "differentialmethod.h"
#include "network.h"
#include "numtext.h"
#include "virtualclock.h"

#include <algorithm>
#include <cmath>

namespace parvel::check {

namespace {

using kit::tables::fixed;

// Between a number and its unit, so that "600 мс" never breaks in a table.
constexpr const char *kNbsp = "\u00a0";

// Answers the trainer's settings queries from its own copy of Sets, so nothing changes under a
// case while it runs.
class FixedSettings final : public ProtectionSettings {
public:
    explicit FixedSettings(const Sets &s)
        : s_(s) {}
    bool set1Enabled() const override { return s_.set1; }
    bool set2Enabled() const override { return s_.set2; }
    double storedPickup1() const override { return s_.pickup1; }
    double storedPickup2() const override { return s_.pickup2; }

private:
    Sets s_;
};

// Inner loop order of run(), so three-phase comes before two-phase at each point: K2 three-phase
// is case 2 (from zero) and K7 three-phase is case 12.
constexpr FaultKind kKinds[] = {FaultKind::ThreePhase, FaultKind::TwoPhase};


std::string breakerName(int b) { return breaker(b).name; }
std::string pointName(int point) { return faultPoint(point).name; }

// "K1 … K6": the points on the lines, first to last.
std::string linePointsText()
{
    // At least one point must lie on a line, since front() and back() are undefined on an empty
    // vector.
    std::vector<int> points;
    for (int point = 1; point <= kFaultPointCount; ++point)
        if (isLine(lineOf(point)))
            points.push_back(point);
    return pointName(points.front()) + " … " + pointName(points.back());
}

// Any number but 1 reads as set 2, here and in pickup(), so set 0 (a breaker with no set) must be
// filtered out first.
bool enabled(const Sets &s, int set) { return set == 1 ? s.set1 : s.set2; }
double pickup(const Sets &s, int set) { return set == 1 ? s.pickup1 : s.pickup2; }

// Breakers whose symbol turned red since `before`, in breaker order: two
// openings of one instant happen in that order within a protection step
// (set 1's Q1 before set 2's Q3, Q2 before Q4).
void noteOpenings(const ParallelLineState &now, OneBased<BreakerStatus, kBreakerCount> &before, kit::Millis at,
                  std::vector<Opening> &out)
{
    // `before` is brought up to date on each pass, so looking twice at the same state records an
    // opening once.
    for (int b = 1; b <= kBreakerCount; ++b) {
        if (now.QStatus[b] == BreakerStatus::Open && before[b] != BreakerStatus::Open)
            out.push_back({b, setOf(b), at});
        before[b] = now.QStatus[b];
    }
}

CaseResult runCase(const NetworkData &data, const Sets &sets, int point, FaultKind kind)
{
    CaseResult r;
    r.point = point;
    r.kind = kind;

    // Settings and clock are declared ahead of the trainer, so they outlive it when the locals are
    // destroyed in reverse order.
    const FixedSettings settings(sets);
    kit::VirtualClock clock;
    Trainer m(settings);
    m.timers().attach(clock);
    m.acceptVariant(data);
    m.settingsAccepted();
    m.enterProtectionMode(); // armed: every breaker opened, pickups taken
    // Closing has to follow arming, which leaves the breakers open; otherwise the fault would meet
    // a dead network.
    for (int b = 1; b <= kBreakerCount; ++b)
        m.closeBreaker(b);
    m.setFaultKind(kind);

    // Taken only after the breakers are closed, so the openings caused by arming are not counted
    // as trips.
    OneBased<BreakerStatus, kBreakerCount> before = m.state().QStatus;
    // Keeps the first moment at which the fault is gone; later changes do not move clearedAtMs.
    auto look = [&](kit::Millis at) {
        noteOpenings(m.state(), before, at, r.openings);
        if (!r.clearedAtMs && m.state().FaultPoint == kNoFault)
            r.clearedAtMs = at;
    };
    // Trips that come from timers are seen through this callback at their virtual time. Nothing
    // advances the clock before applyFault(), so times count from the fault. The explicit look at
    // 0 picks up whatever is open once the call returns, and adds nothing if the callback already
    // noted it.
    m.setChangedCallback([&] { look(m.timers().now()); });
    m.applyFault(point);
    look(0);
    // The verdict below reads the final breaker states, so the pending trip timers must have run
    // out first.
    clock.advanceUntilIdle();

    // The sets that acted are those that opened a breaker, each breaker
    // opened by the set at its bus (directly or through the timer it
    // started); a lamp alone acts on nothing.
    for (const Opening &o : r.openings)
        if (o.set != 0 && std::find(r.actedSets.begin(), r.actedSets.end(), o.set) == r.actedSets.end())
            r.actedSets.push_back(o.set);
    // Openings come in time order, sets in number order: at K3 Q3 opens at 0 ms and Q1 at 600 ms,
    // yet the list reads 1, 2.
    std::sort(r.actedSets.begin(), r.actedSets.end());

    const std::vector<int> line = lineBreakers(point);
    // At once or in cascade is the set's current at the moment of the fault
    // against its pickup, not the trip time: at K2 set 2 may open Q3 in the
    // same instant as Q1, yet only on the current that flows after Q1.
    for (int set : r.actedSets) {
        // A current equal to the pickup counts as seen at once. For K2, three-phase, set 2 has
        // 1,391 kA against 1,5 kA and goes on to the cascade test. The empty-line test also guards
        // the indexing of `line` below.
        const SeenCurrent seen = seenCurrent(data, point, kind, set);
        if (line.empty() || seen.atOnceKA >= pickup(sets, set))
            continue;
        // A line has one breaker at each set's bus. For K1 the pair is Q1, Q3: set 2 does not own
        // Q1, so Q1 is its other end; set 1 does, so its other end is Q3.
        const int otherEnd = setOf(line[0]) == set ? line[1] : line[0];
        // With pickups of 30 and 1,5 kA at K1, set 2 opens Q3 at 600 ms while Q1 stays closed, so
        // set 2 acted but is not listed as cascade.
        if (std::none_of(r.openings.begin(), r.openings.end(), [&](const Opening &o) { return o.breaker == otherEnd; }))
            continue; // the other end never opened: there was no cascade to wait for
        r.cascadeSets.push_back(set);
        r.late.push_back({set, seen.atOnceKA, seen.cascadeKA, pickup(sets, set), otherEnd});
    }
    r.foreign = kit::check::outside(r.openings, line, [](const Opening &o) { return o.breaker; });

    if (line.empty()) {
        // Beyond the lines: the transverse protection must stay quiet.
        r.verdict = r.openings.empty() ? Verdict::OutOfZone : Verdict::NonSelective;
    } else if (r.clearedAtMs) {
        // A sound element lost outweighs a cascade: a cleared fault with any foreign opening is
        // non-selective however its own line was opened.
        r.verdict = !r.foreign.empty()       ? Verdict::NonSelective
                    : !r.cascadeSets.empty() ? Verdict::Cascade
                                             : Verdict::Selective;
    } else {
        // A fault still fed is "not cleared" even if foreign breakers opened; those still reach
        // the remark through r.foreign. Each end left closed gets its own reason.
        r.verdict = Verdict::NotCleared;
        for (int b : line) {
            if (m.state().QStatus[b] == BreakerStatus::Open)
                continue;
            const int set = setOf(b);
            Refused why;
            why.set = set;
            why.pickupKA = pickup(sets, set);
            const SeenCurrent seen = seenCurrent(data, point, kind, set);
            const int otherEnd = line[0] == b ? line[1] : line[0];
            // A set that is not first is judged on the current it really faced at the end. At K1
            // with set 2 at 3 kA, Q1 has opened, so 2,749 kA is compared and reported; had Q1
            // stayed closed, the at-once current would be used.
            why.currentKA = !seen.first && m.state().QStatus[otherEnd] == BreakerStatus::Open ? seen.cascadeKA : seen.atOnceKA;
            // Service is tested before current, so a set switched off is not blamed on its pickup.
            // NotActed is left for a set in service whose current was sufficient.
            if (!enabled(sets, set))
                why.why = Refusal::OutOfService;
            else if (why.currentKA < why.pickupKA)
                why.why = Refusal::BelowPickup;
            else
                why.why = Refusal::NotActed;
            r.refused.push_back(why);
        }
    }
    m.timers().detach();
    return r;
}

} // namespace

std::vector<int> lineBreakers(int point)
{
    // Empty for a point beyond the lines; callers check this before taking either end.
    return breakersOfLine(lineOf(point));
}

int setOf(int n)
{
    // The range test keeps breaker() from being asked for a number outside 1 … kBreakerCount.
    return n >= 1 && n <= kBreakerCount ? breaker(n).set : 0;
}

SeenCurrent seenCurrent(const NetworkData &d, int point, FaultKind kind, int set)
{
    // At once: the current along the line at the point's place, as the
    // displays "1 пк" and "2 пк" show it. After the first set's breaker has
    // opened, the fault is fed over one path: the other line and back along
    // the damaged one (K1, K2) or the damaged line alone (K3).
    SeenCurrent s;
    // Beyond the lines both currents stay 0 and `first` stays false.
    if (!isLine(lineOf(point)))
        return s;
    const FaultPointRow &at = faultPoint(point);
    const double k = kf(kind);
    // The first set waits for nobody, so its cascade current equals its at-once one. For the other
    // set, in the tests' variant, K1 three-phase gives set 2 the doubled 2,749 kA, and K3 gives
    // set 1 the single 2,624 kA.
    s.first = at.firstSet == set;
    s.atOnceKA = k * setCurrentAlongLine(d, set, placeAlongLine(point));
    // Set 1 measures that one path's current, set 2 its double (2 · far).
    if (s.first)
        s.cascadeKA = s.atOnceKA;
    else
        s.cascadeKA = k * (set == 1 ? 1 : 2) * Ik(d, at.cascadeReach);
    return s;
}

Counts Result::counts() const
{
    Counts c;
    for (const CaseResult &r : cases)
        c.add(r.verdict);
    return c;
}

Result run(const Trainer &model, const Sets &sets)
{
    const NetworkData data = model.state().network();
    Result result;
    for (int point = 1; point <= kFaultPointCount; ++point)
        for (FaultKind kind : kKinds)
            result.cases.push_back(runCase(data, sets, point, kind));

    // Rows are ordered by set, point, then kind. They rest on currents and pickups alone; whether
    // a set is in service plays no part.
    for (int set = 1; set <= kSetCount; ++set) {
        const double p = pickup(sets, set);
        result.zoneShare[set] = parvel::cascadeZone(data, set, p).share;
        for (int point = 1; point <= kFaultPointCount; ++point)
            for (FaultKind kind : kKinds) {
                if (!isLine(lineOf(point)))
                    continue; // beyond the lines no set is meant to act
                const SeenCurrent seen = seenCurrent(data, point, kind, set);
                if (seen.atOnceKA >= p)
                    continue;
                CascadeZoneRow row;
                row.set = set;
                row.point = point;
                row.kind = kind;
                row.currentKA = seen.atOnceKA;
                row.pickupKA = p;
                // Below zero in every row, since points at or above the pickup were skipped: 1,391
                // − 1,5 = −0,109 kA.
                row.marginKA = seen.atOnceKA - p;
                row.cascadeKA = seen.cascadeKA;
                // At K3 set 1 gets 2,624 kA once Q3 has opened: enough for a pickup of 1 kA, not
                // for 3 kA.
                row.actsInCascade = !seen.first && seen.cascadeKA >= p;
                result.cascadeZone.push_back(row);
            }
    }
    return result;
}

// --- texts ---------------------------------------------------------------------

std::string refusalText(Refusal r)
{
    switch (r) {
    case Refusal::OutOfService: return "комплект выведен из работы";
    case Refusal::BelowPickup: return "ток не превышает уставку";
    case Refusal::NotActed: return "не подействовал";
    }
    return {};
}

std::string kindText(FaultKind kind) { return kit::check::faultKindText(kind == FaultKind::ThreePhase); }

std::string setName(int set) { return std::to_string(set) + " пк"; }

std::string openingsText(const CaseResult &r)
{
    std::vector<std::string> parts;
    for (const Opening &o : r.openings) {
        std::string by;
        if (o.set) {
            // Marked by set, not by time, so Q3 at K2 reads "каскадно" even at 0 мс.
            const bool late = std::find(r.cascadeSets.begin(), r.cascadeSets.end(), o.set) != r.cascadeSets.end();
            by = " (" + setName(o.set) + (late ? ", каскадно" : "") + ")";
        }
        parts.push_back(breakerName(o.breaker) + by + " — " + std::to_string(o.atMs) + kNbsp + "мс");
    }
    return kit::check::listText(parts, "; ");
}

std::string stepsText(const CaseResult &r)
{
    if (r.openings.empty())
        return "—";
    // Steps follow the cascade, not the clock: two breakers opening at 0 ms can still be two
    // steps.
    return r.cascadeSets.empty() ? "в один приём" : "в два приёма (каскадно)";
}

std::string clearedText(const CaseResult &r)
{
    // The dash is for a quiet protection beyond the lines; if something did open there, the time
    // or "не отключено" is shown.
    if (lineBreakers(r.point).empty() && r.openings.empty())
        return "—";
    return r.clearedAtMs ? std::to_string(*r.clearedAtMs) : kit::check::verdictText(Verdict::NotCleared, kWording);
}

std::string remarkText(const CaseResult &r)
{
    kit::check::Remark remark;
    if (lineBreakers(r.point).empty() && r.openings.empty())
        remark.add("КЗ вне линий: поперечная защита не должна действовать");
    if (!r.foreign.empty()) {
        std::vector<std::string> list;
        for (const Opening &o : r.foreign)
            list.push_back(breakerName(o.breaker));
        remark.add("отключены неповреждённые элементы: " + kit::check::listText(list, ", "));
    }
    for (const LateAction &l : r.late)
        remark.add(setName(l.set) + ": в момент КЗ ток ниже уставки " + kit::check::pickupDetail(l.atOnceKA, l.pickupKA) +
                   ", подействовал после отключения " + breakerName(l.afterBreaker) + " на " + fixed(l.cascadeKA, 3) +
                   kNbsp + "кА — каскадное действие");
    for (const Refused &f : r.refused) {
        std::string part = setName(f.set) + ": " + refusalText(f.why);
        // Only this reason turns on a comparison, so only it carries the two currents.
        if (f.why == Refusal::BelowPickup)
            part += " " + kit::check::pickupDetail(f.currentKA, f.pickupKA);
        remark.add(part);
    }
    // Reached with nothing to explain, so both ends opened on their at-once currents.
    if (remark.empty() && r.verdict == Verdict::Selective)
        return "оба комплекта увидели КЗ сразу: повреждённая линия отключена с обеих сторон в один приём";
    return remark.text();
}

std::string summaryText(const Counts &c)
{
    return kit::check::countsText(
        c, {Verdict::Selective, Verdict::Cascade, Verdict::OutOfZone, Verdict::NonSelective, Verdict::NotCleared},
        kWording);
}

kit::tables::TextTable casesTable(const Result &r)
{
    kit::tables::TextTable t;
    t.title = "Действие защиты при КЗ в точках " + pointName(1) + " … " + pointName(kFaultPointCount);
    t.headers = {"Точка КЗ", "Вид КЗ", "Подействовали", "Отключились (время, мс)", "Действие", "КЗ отключено, мс",
                 "Вывод", "Пояснение"};
    // One flag per header, in the same order as the cells of each row; a new column needs all
    // three changed together.
    t.numeric = {false, false, false, false, false, true, false, false};
    for (const CaseResult &c : r.cases) {
        std::vector<std::string> sets;
        for (int s : c.actedSets)
            sets.push_back(setName(s));
        t.rows.push_back({pointName(c.point), kindText(c.kind), kit::check::listText(sets, ", "), openingsText(c),
                          stepsText(c), clearedText(c), kit::check::verdictText(c.verdict, kWording), remarkText(c)});
        t.marked.push_back(kit::check::failed(c.verdict));
    }
    t.note = summaryText(r.counts());
    return t;
}

kit::tables::TextTable cascadeZoneTable(const Result &r)
{
    kit::tables::TextTable t;
    t.title = "Зона каскадного действия: точки КЗ, где ток комплекта в момент КЗ ниже уставки";
    t.headers = {"Комплект", "Точка КЗ", "Вид КЗ", "Ток, кА", "Уставка, кА", "Запас, кА", "После отключения другого конца"};
    t.numeric = {false, false, false, true, true, true, false};
    for (const CascadeZoneRow &row : r.cascadeZone) {
        t.rows.push_back({setName(row.set), pointName(row.point), kindText(row.kind), fixed(row.currentKA, 3),
                          common::formatGeneral(row.pickupKA), fixed(row.marginKA, 3),
                          row.actsInCascade ? "действует каскадно (" + fixed(row.cascadeKA, 3) + kNbsp + "кА)"
                                            : "не действует"});
        // Highlights the points where the set stays below its pickup even after the other end has
        // opened.
        t.marked.push_back(!row.actsInCascade);
    }
    // zoneShare is a fraction of the line length, so 0,5 prints as 50,0 %.
    auto share = [&](int set) { return fixed(100 * r.zoneShare[set], 1) + kNbsp + "%"; };
    // Each set's zone lies at the far bus, where its at-once current is smallest: bus "Б" for set
    // 1, bus "А" for set 2. The closing sentence depends on the rows, which cover both kinds,
    // while the shares are three-phase.
    t.note = "Зона каскадного действия при трёхфазном КЗ (граница — место КЗ, где ток комплекта равен уставке): "
             "1 пк — " +
             share(1) + " длины линии у шин Б, 2 пк — " + share(2) + " у шин А. " +
             (r.cascadeZone.empty() ? "В точках " + linePointsText() + " оба комплекта видят КЗ сразу."
                                    : std::string("Запас — ток комплекта за вычетом его уставки; в зоне каскадного "
                                                  "действия он меньше нуля."));
    return t;
}

} // namespace parvel::check
