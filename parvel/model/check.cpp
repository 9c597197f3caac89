#include "check.h"

#include "numtext.h"
#include "virtualclock.h"

#include <algorithm>
#include <cmath>

namespace parvel::check {

namespace {

using kit::tables::fixed;

class FixedSettings final : public ProtectionSettings {
public:
    explicit FixedSettings(const Sets &s) : s_(s) {}
    bool set1Enabled() const override { return s_.set1; }
    bool set2Enabled() const override { return s_.set2; }
    double storedPickup1() const override { return s_.pickup1; }
    double storedPickup2() const override { return s_.pickup2; }

private:
    Sets s_;
};

constexpr FaultKind kKinds[] = {FaultKind::ThreePhase, FaultKind::TwoPhase};


std::string breakerName(int b) { return "Q" + std::to_string(b); }

bool enabled(const Sets &s, int set) { return set == 1 ? s.set1 : s.set2; }
double pickup(const Sets &s, int set) { return set == 1 ? s.pickup1 : s.pickup2; }

// Breakers whose symbol turned red since `before`, in breaker order: two
// openings of one instant happen in that order within a protection step
// (set 1's Q1 before set 2's Q3, Q2 before Q4).
void noteOpenings(const ParallelLineState &now, OneBased<Status, kBreakerCount> &before, kit::Millis at,
                  std::vector<Opening> &out)
{
    for (int b = 1; b <= kBreakerCount; ++b) {
        if (now.QStatus[b] == Status::Open && before[b] != Status::Open)
            out.push_back({b, setOf(b), at});
        before[b] = now.QStatus[b];
    }
}

CaseResult runCase(const NetworkData &data, const Sets &sets, int point, FaultKind kind)
{
    CaseResult r;
    r.point = point;
    r.kind = kind;

    const FixedSettings settings(sets);
    kit::VirtualClock clock;
    Trainer m(settings);
    m.timers().attach(clock);
    m.acceptVariant(data);
    m.settingsAccepted();
    m.enterProtectionMode(); // armed: every breaker opened, pickups taken
    for (int b = 1; b <= kBreakerCount; ++b)
        m.closeButtonClicked(b);
    m.setFaultKind(kind);

    OneBased<Status, kBreakerCount> before = m.state().QStatus;
    auto look = [&](kit::Millis at) {
        noteOpenings(m.state(), before, at, r.openings);
        if (!r.clearedAtMs && m.state().FaultPoint == kNoFault)
            r.clearedAtMs = at;
    };
    m.setChangedCallback([&] { look(m.timers().now()); });
    m.faultButtonClicked(point);
    look(0);
    clock.advanceUntilIdle();

    for (int set = 1; set <= kSetCount; ++set)
        if (m.state().RZ[set] == SetLamp::Acted)
            r.actedSets.push_back(set);

    const std::vector<int> line = lineBreakers(point);
    r.foreign = kit::check::outside(r.openings, line, [](const Opening &o) { return o.breaker; });

    if (line.empty()) {
        // Beyond the lines: the transverse protection must stay quiet.
        r.verdict = r.openings.empty() ? Verdict::Selective : Verdict::NonSelective;
    } else if (r.clearedAtMs) {
        const bool oneInstant = std::all_of(r.openings.begin(), r.openings.end(),
                                            [&](const Opening &o) { return o.atMs == r.openings.front().atMs; });
        r.verdict = !r.foreign.empty() ? Verdict::NonSelective : oneInstant ? Verdict::Selective : Verdict::Cascade;
    } else {
        r.verdict = Verdict::NotCleared;
        for (int b : line) {
            if (m.state().QStatus[b] == Status::Open)
                continue;
            const int set = setOf(b);
            Refused why;
            why.set = set;
            why.pickupKA = pickup(sets, set);
            const SeenCurrent seen = seenCurrent(data, point, kind, set);
            const int otherEnd = line[0] == b ? line[1] : line[0];
            why.currentKA = !seen.first && m.state().QStatus[otherEnd] == Status::Open ? seen.cascadeKA : seen.atOnceKA;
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
    if (point >= 1 && point <= 3)
        return {1, 3};
    if (point >= 4 && point <= 6)
        return {2, 4};
    return {};
}

int setOf(int breaker)
{
    if (breaker == 1 || breaker == 2)
        return 1;
    if (breaker == 3 || breaker == 4)
        return 2;
    return 0;
}

SeenCurrent seenCurrent(const NetworkData &d, int point, FaultKind kind, int set)
{
    // Per fault point: the set tested first and what each set measures, at
    // once and after the first set's breaker has opened, as the trainer's
    // displays "1 пк" and "2 пк" show them.
    struct Row {
        int first;
        double set1AtOnce, set2AtOnce, set1Cascade, set2Cascade;
    };
    const double k = kf(kind);
    const double near = Inear(d) - Ifar(d);
    Row row{1, 0, 0, 0, 0};
    switch (point) {
    case 1: case 4: row = {1, Ik0(d), 0, Ik0(d), 2 * Ik(d, 0.8)}; break;
    case 2: case 5: row = {1, near, 2 * Ifar(d), near, 2 * Ik(d, 0.6)}; break;
    case 3: case 6: row = {2, 0, 2 * Ik(d, 0.4), Ik(d, 0.4), 2 * Ik(d, 0.4)}; break;
    default: break;
    }
    SeenCurrent s;
    s.first = row.first == set;
    s.atOnceKA = k * (set == 1 ? row.set1AtOnce : row.set2AtOnce);
    s.cascadeKA = k * (set == 1 ? row.set1Cascade : row.set2Cascade);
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

    for (int set = 1; set <= kSetCount; ++set)
        for (int point = 1; point <= 6; ++point)
            for (FaultKind kind : kKinds) {
                const SeenCurrent seen = seenCurrent(data, point, kind, set);
                const double p = pickup(sets, set);
                if (seen.atOnceKA >= p)
                    continue;
                DeadZoneRow row;
                row.set = set;
                row.point = point;
                row.kind = kind;
                row.currentKA = seen.atOnceKA;
                row.pickupKA = p;
                row.marginKA = seen.atOnceKA - p;
                row.cascadeKA = seen.cascadeKA;
                row.actsInCascade = !seen.first && seen.cascadeKA >= p;
                result.deadZone.push_back(row);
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
    for (const Opening &o : r.openings)
        parts.push_back(breakerName(o.breaker) + (o.set ? " (" + setName(o.set) + ")" : "") + " — " +
                        std::to_string(o.atMs) + " мс");
    return kit::check::listText(parts, "; ");
}

std::string stepsText(const CaseResult &r)
{
    if (r.openings.empty())
        return "—";
    const bool oneInstant = std::all_of(r.openings.begin(), r.openings.end(),
                                        [&](const Opening &o) { return o.atMs == r.openings.front().atMs; });
    return oneInstant ? "в один приём" : "в два приёма (каскадно)";
}

std::string clearedText(const CaseResult &r)
{
    if (lineBreakers(r.point).empty() && r.openings.empty())
        return "—";
    return r.clearedAtMs ? std::to_string(*r.clearedAtMs) : verdictText(Verdict::NotCleared);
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
    for (const Refused &f : r.refused) {
        std::string part = setName(f.set) + ": " + refusalText(f.why);
        if (f.why == Refusal::BelowPickup)
            part += " " + kit::check::pickupDetail(f.currentKA, f.pickupKA);
        remark.add(part);
    }
    if (remark.empty() && r.verdict == Verdict::Selective)
        return "повреждённая линия отключена с обеих сторон сразу";
    if (remark.empty() && r.verdict == Verdict::Cascade)
        return "второй конец отключён после срабатывания первого (каскадное действие)";
    return remark.text();
}

std::string summaryText(const Counts &c)
{
    return "Селективно: " + std::to_string(c.selective) + ", каскадно: " + std::to_string(c.cascade) +
           ", неселективно: " + std::to_string(c.nonSelective) + ", не отключено: " + std::to_string(c.notCleared);
}

kit::tables::TextTable casesTable(const Result &r)
{
    kit::tables::TextTable t;
    t.title = "Действие защиты при КЗ в точках K1 … K7";
    t.headers = {"Точка КЗ", "Вид КЗ", "Подействовали", "Отключились (время, мс)", "Действие", "КЗ отключено, мс",
                 "Вывод", "Пояснение"};
    t.numeric = {false, false, false, false, false, true, false, false};
    for (const CaseResult &c : r.cases) {
        std::vector<std::string> sets;
        for (int s : c.actedSets)
            sets.push_back(setName(s));
        t.rows.push_back({"K" + std::to_string(c.point), kindText(c.kind), kit::check::listText(sets, ", "), openingsText(c),
                          stepsText(c), clearedText(c), verdictText(c.verdict), remarkText(c)});
        t.marked.push_back(kit::check::failed(c.verdict));
    }
    t.note = summaryText(r.counts());
    return t;
}

kit::tables::TextTable deadZoneTable(const Result &r)
{
    kit::tables::TextTable t;
    t.title = "Мёртвая зона: точки КЗ, где ток комплекта ниже уставки";
    t.headers = {"Комплект", "Точка КЗ", "Вид КЗ", "Ток, кА", "Уставка, кА", "Запас, кА", "После отключения другого конца"};
    t.numeric = {false, false, false, true, true, true, false};
    for (const DeadZoneRow &row : r.deadZone) {
        t.rows.push_back({setName(row.set), "K" + std::to_string(row.point), kindText(row.kind), fixed(row.currentKA, 3),
                          common::formatGeneral(row.pickupKA), fixed(row.marginKA, 3),
                          row.actsInCascade ? "действует каскадно (" + fixed(row.cascadeKA, 3) + " кА)"
                                            : "не действует"});
        t.marked.push_back(!row.actsInCascade);
    }
    t.note = r.deadZone.empty() ? "Мёртвой зоны нет: оба комплекта видят КЗ во всех точках линий сразу."
                                : "Запас — ток комплекта за вычетом его уставки; в мёртвой зоне он меньше нуля.";
    return t;
}

} // namespace parvel::check
