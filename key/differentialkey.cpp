/*
 * Builds the differential work's key by running the trainer's own model instead of separate
 * formulas. Short-lived Bench objects take a variant, apply faults and open breakers; their
 * display texts fill the tables and, read back as numbers, give the pickup and sensitivities.
 * differentialSettings does that calculation for both the printed key and the choice of drawn
 * variants. differentialDataBody prints one variant's sections, and differentialKey joins the
 * bodies into a document. checkDifferentialSettings puts any given settings through the same
 * protection check for grading.
 */
#include "differentialkey.h"

#include "check.h"
#include "differentialwork.h"
#include "network.h"
#include "numbers.h"
#include "numtext.h"
#include "trainer.h"

#include <algorithm>
#include <cmath>

namespace key {

using namespace parvel;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Supplies the settings the trainer asks for, with both sets in service and zero pickups. The
// check gets its pickups separately, as check::Sets, so these zeros matter only to building the
// model.
struct Settings final : ProtectionSettings {
    double pickup1 = 0;
    double pickup2 = 0;
    bool set1Enabled() const override { return true; }
    bool set2Enabled() const override { return true; }
    double storedPickup1() const override { return pickup1; }
    double storedPickup2() const override { return pickup2; }
};

// A trainer with the variant accepted and all five breakers closed by their
// "В" buttons, in measurement mode.
struct Bench {
    // Must stay declared before the model: members are built in declaration order, and the model
    // is built from the settings.
    Settings settings;
    Trainer model{settings};
    explicit Bench(const NetworkData &variant, FaultKind kind = FaultKind::ThreePhase)
    {
        // The variant is accepted first, then the fault kind is set and the breakers closed, so a
        // new bench is ready for a fault or for readings with both lines in service.
        model.acceptVariant(variant);
        model.setFaultKind(kind);
        for (int n = 1; n <= kBreakerCount; ++n)
            model.closeBreaker(n);
    }
    DisplayTexts displays() const
    {
        // The texts are copied out, so they stay valid after the bench is gone.
        DisplayTexts t;
        std::copy(model.state().displays.begin(), model.state().displays.end(), t.begin());
        return t;
    }
};

std::string trimmed(const std::string &s)
{
    // Only leading spaces are cut, and a text of nothing but spaces becomes empty: "  0,125" gives
    // "0,125".
    const auto first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

// A display's text as a number; "0" and the fixed forms alike.
double value(const std::string &text) { return std::fabs(common::parseNumber(text).value_or(0.0)); }

std::vector<std::string> row(std::vector<std::string> first, const DisplayTexts &d)
{
    // The texts are added in display order, which must agree with kDisplayHeader; the labels
    // passed in first fill the columns before them.
    for (const std::string &t : d)
        first.push_back(trimmed(t));
    return first;
}

// The bench with a fault applied and, for a cascade, one end opened after it.
template <class Visit>
auto withFault(const NetworkData &variant, int point, FaultKind kind, int openAfter, Visit visit)
{
    // Every call starts from a new bench, so no fault or opened breaker carries over from another
    // measurement. The bench ends with the call, so visit must return a value and not a reference
    // into it.
    Bench b(variant, kind);
    b.model.applyFault(point);
    // The breaker opens only after the fault is applied, as in a cascade; 0 means that none is
    // opened.
    if (openAfter != 0)
        b.model.openBreaker(openAfter);
    return visit(b);
}

DisplayTexts faultDisplays(const NetworkData &variant, int point, FaultKind kind, int openAfter = 0)
{
    return withFault(variant, point, kind, openAfter, [](const Bench &b) { return b.displays(); });
}

// Working currents with both lines in service (line 0) or one line off at
// both ends.
void openLine(Bench &b, int lineOff)
{
    if (lineOff != 0)
        for (int n : breakersOfLine(lineOff))
            b.model.openBreaker(n);
}

DisplayTexts workingDisplays(const NetworkData &variant, int lineOff)
{
    Bench b(variant);
    openLine(b, lineOff);
    return b.displays();
}

// In the order of DisplayTexts. The first two are the currents of the two sets, which is why the
// calculation indexes displays by set - 1.
const std::vector<std::string> kDisplayHeader{"1 пк", "2 пк", "Q1", "Q2", "Q3", "Q4"};

std::string pointName(int k) { return faultPoint(k).name; }

// The cascade measurements of the report: the fault and the end opened.
struct CascadeCase {
    int point;
    int opened;
};

// Goes through the points in order and keeps those with a nonzero cascadeOpened. The order counts,
// since cascadeCaseOf takes the first suitable case.
std::vector<CascadeCase> cascadeCases()
{
    std::vector<CascadeCase> cases;
    for (int point = 1; point <= kFaultPointCount; ++point)
        if (const int opened = faultPoint(point).cascadeOpened)
            cases.push_back({point, opened});
    return cases;
}

// The case a set's cascade sensitivity is judged on: the first in which the
// end at the other bus has opened.
std::size_t cascadeCaseOf(const std::vector<CascadeCase> &cases, int set)
{
    // For set 1 this skips the cases whose opened breaker belongs to set 1 and stops at the first
    // that belongs to set 2. Without a match it ends on the last case. The list must not be empty,
    // because callers use the index at once.
    std::size_t i = 0;
    while (i + 1 < cases.size() && breaker(cases[i].opened).set == set)
        ++i;
    return i;
}

// The external fault the unbalance is measured at: the point beyond the lines.
int externalPoint()
{
    // Points are tried in ascending order until one lies on no line. If none did, the last point
    // would be returned.
    int point = 1;
    while (point < kFaultPointCount && isLine(lineOf(point)))
        ++point;
    return point;
}

// The fault in the middle of the first line, where the sensitivity is judged.
int middlePoint()
{
    // The place is compared with half of kPointsPerLine in integer division. As above, the search
    // ends on the last point when nothing matches.
    int point = 1;
    while (point < kFaultPointCount && !(lineOf(point) == 1 && faultPoint(point).place == kPointsPerLine / 2))
        ++point;
    return point;
}

} // namespace

// Built-in variants go through their texts like typed data, so both kinds are printed by the same
// code.
std::string differentialVariantBody(int variant, const MethodCoefficients &k)
{
    return differentialDataBody(differential::builtinTexts(variant), k);
}

// Prints sections 3 to 7 for one set of data. The settings are calculated once and the same pickup
// then serves the table, the cascade zone and the protection check, so the sections cannot
// disagree about it.
std::string differentialDataBody(const DataTexts &texts, const MethodCoefficients &k)
{
    const NetworkData variant = differential::networkData(texts);
    Html h;
    h.heading(3, "3. Исходные данные");
    // The data are shown as typed, not as parsed numbers formatted again.
    h.table({{"Параметр", "Значение", "Единица"},
             {"Номинальное напряжение Uном", texts.at(0), "кВ"},
             {"Сопротивление системы Xс", texts.at(1), "Ом"},
             {"Длина каждой линии L", texts.at(2), "км"},
             {"Ток нагрузки Iнагр", texts.at(3), "кА"}});

    // 4. Working currents: both lines, then each line off at both ends.
    h.heading(3, "4. Замеры рабочих токов");
    h.paragraph("Режим «Измерен», КЗ не приложено; токи в кА, как их показывают приборы тренажёра.");
    const DisplayTexts both = workingDisplays(variant, 0);
    const DisplayTexts line1Off = workingDisplays(variant, 1);
    const DisplayTexts line2Off = workingDisplays(variant, 2);
    {
        Rows rows{{"Режим сети"}};
        rows[0].insert(rows[0].end(), kDisplayHeader.begin(), kDisplayHeader.end());
        rows.push_back(row({"Обе линии в работе"}, both));
        rows.push_back(row({"Отключена линия 1"}, line1Off));
        rows.push_back(row({"Отключена линия 2"}, line2Off));
        h.table(rows);
    }

    // 5. Fault currents.
    h.heading(3, "5. Замеры токов короткого замыкания");
    h.paragraph("Все выключатели включены. Ток в реле комплекта (разность токов линий) и токи через выключатели, кА.");
    for (FaultKind kind : {FaultKind::ThreePhase, FaultKind::TwoPhase}) {
        h.paragraph(std::string(kit::check::faultKindWords(kind == FaultKind::ThreePhase).capitalised) +
                    " короткое замыкание");
        Rows rows{{"Точка КЗ"}};
        rows[0].insert(rows[0].end(), kDisplayHeader.begin(), kDisplayHeader.end());
        for (int point = 1; point <= kFaultPointCount; ++point) {
            rows.push_back(row({pointName(point)}, faultDisplays(variant, point, kind)));
        }
        h.table(rows);
    }
    h.paragraph("Токи после отключения одного конца повреждённой линии (каскадное действие)");
    {
        Rows rows{{"Точка КЗ", "Отключён", "Вид КЗ"}};
        rows[0].insert(rows[0].end(), kDisplayHeader.begin(), kDisplayHeader.end());
        for (const CascadeCase &c : cascadeCases()) {
            for (FaultKind kind : {FaultKind::ThreePhase, FaultKind::TwoPhase}) {
                // The same fault as in the tables above, but with the listed breaker opened
                // afterwards, so the row shows what the remaining end sees.
                const DisplayTexts d = faultDisplays(variant, c.point, kind, c.opened);
                rows.push_back(row({pointName(c.point), breaker(c.opened).name,
                                    kit::check::faultKindText(kind == FaultKind::ThreePhase)},
                                   d));
            }
        }
        h.table(rows);
    }

    // 6. Settings.
    const DifferentialSettings settings = differentialSettings(variant, k);
    // Already rounded to the display form by differentialSettings, so the number printed is the
    // number tested.
    const double pickup = settings.pickupKA;
    h.heading(3, "6. Расчёт уставок");
    h.paragraph("Iсз ≥ kн · Iнб.макс (внешнее КЗ " + pointName(externalPoint()) +
                ", трёхфазное: Iнб.макс = " + current(settings.unbalanceKA) +
                " кА) и Iсз ≥ kн · Iнагр / kв (нагрузка при отключённой линии: Iнагр = " + current(settings.loadKA) +
                " кА); kн = " + general(k.kn) + ", kв = " + general(k.kv) + ". Принят больший из двух токов.");
    // Kept in a named variable because the two references below point into it.
    const std::vector<CascadeCase> cases = cascadeCases();
    const CascadeCase &cascade1 = cases[cascadeCaseOf(cases, 1)];
    const CascadeCase &cascade2 = cases[cascadeCaseOf(cases, 2)];
    h.paragraph("kч – при двухфазном КЗ в середине линии (" + pointName(middlePoint()) + ", требуется не менее " +
                fixed(kRequiredMiddleSensitivity, 1) + ") и при каскадном действии (требуется не менее " +
                fixed(kRequiredCascadeSensitivity, 1) + "): первый комплект – " + pointName(cascade1.point) +
                " после отключения " + breaker(cascade1.opened).name + ", второй – " + pointName(cascade2.point) +
                " после отключения " + breaker(cascade2.opened).name + ".");
    {
        Rows rows{{"Комплект", "Iсз расчётный, кА", "Iк в середине, кА", "kч", "Iк каскадный, кА", "kч", "Iсз принятый, кА"}};
        for (int set = 1; set <= kSetCount; ++set) {
            const DifferentialSetSensitivity &s = settings.sets[static_cast<std::size_t>(set - 1)];
            // The unrounded value is compared while two decimals are printed. With 2 required,
            // 1.996 prints as 2.00 and is still marked «мало».
            auto kc = [](double v, double required) { return fixed(v, 2) + (v >= required ? "" : " (мало)"); };
            rows.push_back({set == 1 ? "Первый (1 пк, шины А)" : "Второй (2 пк, шины Б)", current(pickup),
                            current(s.middleKA), kc(s.middleKch, kRequiredMiddleSensitivity), current(s.cascadeKA),
                            kc(s.cascadeKch, kRequiredCascadeSensitivity), current(pickup)});
        }
        h.table(rows);
    }
    {
        // Each boundary is where the set's current, as the network gives it
        // for a fault at that place, equals the pickup.
        const NetworkData &d = variant;
        auto zoneText = [&](int set) {
            // The share is a fraction of the line's length: 0.08 is printed as 8.0 percent. The
            // remark depends on the constant, but the 10 in its words is plain text and has to be
            // changed along with it.
            const double share = cascadeZone(d, set, pickup).share;
            return fixed(100 * share, 1) + "\u00a0%" +
                   (share > kUsualCascadeZoneLimit ? " (больше обычных 10\u00a0%)" : "");
        };
        h.paragraph("Зона каскадного действия (трёхфазное КЗ; её граница – место КЗ, при котором ток комплекта "
                    "равен уставке, найденное по току сети вдоль линии): первого комплекта – " +
                    zoneText(1) + " длины линии у шин Б; второго комплекта – " + zoneText(2) + " у шин А.");
    }

    // 7. Trips with these settings, from the protection check.
    h.heading(3, "7. Испытание защиты");
    h.paragraph("Режим «Защита», оба комплекта в работе с принятой уставкой, все выключатели включены.");
    {
        // A new bench, so the test starts with the breakers closed and without traces of the
        // measurements above. Both tables come from one run.
        Bench bench(variant);
        const check::Result checked = check::run(bench.model, {true, true, pickup, pickup});
        h.textTable(check::casesTable(checked));
        h.textTable(check::cascadeZoneTable(checked));
    }
    return h.text();
}

// Measures the unbalance and the load on the displays, takes the pickup from pickupByMethod,
// rounds it to the display form, and only then works out each set's sensitivity. The order
// matters: kч is judged with the rounded pickup that the student would set, not the exact one.
DifferentialSettings differentialSettings(const NetworkData &variant, const MethodCoefficients &k)
{
    DifferentialSettings r;
    const DisplayTexts externalFault = faultDisplays(variant, externalPoint(), FaultKind::ThreePhase);
    // The larger reading of the two sets is used, since both get the same pickup. value drops the
    // sign, so a negative reading counts by its size.
    r.unbalanceKA = std::max(value(externalFault[0]), value(externalFault[1]));
    // Starts with both lines in service and then takes each line off in turn; the largest set
    // current met becomes the load current.
    for (int lineOff = 0; lineOff <= kLineCount; ++lineOff) {
        const DisplayTexts d = workingDisplays(variant, lineOff);
        r.loadKA = std::max({r.loadKA, value(d[0]), value(d[1])});
    }
    // The pickup as the student would type it from a display's reading.
    r.pickupKA =
        common::parseNumber(common::formatCurrent(pickupByMethod(r.unbalanceKA, r.loadKA, k))).value_or(0);
    const DisplayTexts middle = faultDisplays(variant, middlePoint(), FaultKind::TwoPhase);
    const std::vector<CascadeCase> cases = cascadeCases();
    for (int set = 1; set <= kSetCount; ++set) {
        const std::size_t d = static_cast<std::size_t>(set - 1);
        const CascadeCase &c = cases[cascadeCaseOf(cases, set)];
        DifferentialSetSensitivity &s = r.sets[d];
        s.middleKA = value(middle[d]);
        // The bench is run separately for each set, because the point and the opened breaker
        // differ; the set's own display is then read.
        s.cascadeKA = value(faultDisplays(variant, c.point, FaultKind::TwoPhase, c.opened)[d]);
        // A pickup of zero would divide by zero, so kч becomes 0 instead. For example, 3.0 kA in
        // the middle with a pickup of 1.2 kA gives 2.5.
        s.middleKch = r.pickupKA > 0 ? s.middleKA / r.pickupKA : 0;
        s.cascadeKch = r.pickupKA > 0 ? s.cascadeKA / r.pickupKA : 0;
        // Both limits must be met. exerciseFlaw rejects a drawn variant as soon as one set fails
        // this.
        s.sufficient = s.middleKch >= kRequiredMiddleSensitivity && s.cascadeKch >= kRequiredCascadeSensitivity;
    }
    return r;
}

// Goes through the states the report's tables measure: the working modes, then the faults and
// cascades of both kinds. It stops at the first current that is present but would be shown as
// zero, since a student could not use such a reading.
bool readsZeroOnDisplay(const NetworkData &variant)
{
    // The currents behind the displays; a difference of a nanoampere is the
    // rounding of equal currents, not a current.
    auto readsZero = [](const Bench &b) {
        const ParallelLineState &s = b.model.state();
        // The difference of the line currents is tested too, as it can vanish on a display while
        // both currents are large. With three decimals shown, 0.0003 counts as a zero reading, but
        // an exact 0 does not.
        for (double i : {s.Iw1, s.Iw2, s.Iw1 - s.Iw2, s.Iset1, s.Iset2, s.Iload})
            if (std::fabs(i) > 1e-9 && common::parseNumber(F(i)) == 0.0)
                return true;
        return false;
    };
    for (int lineOff = 0; lineOff <= kLineCount; ++lineOff) {
        Bench b(variant);
        openLine(b, lineOff);
        if (readsZero(b))
            return true;
    }
    for (FaultKind kind : {FaultKind::ThreePhase, FaultKind::TwoPhase}) {
        for (int point = 1; point <= kFaultPointCount; ++point)
            if (withFault(variant, point, kind, 0, readsZero))
                return true;
        // Opening one end redistributes the currents, so the cascade states are tested besides the
        // plain faults.
        for (const CascadeCase &c : cascadeCases())
            if (withFault(variant, c.point, kind, c.opened, readsZero))
                return true;
    }
    return false;
}

check::Result checkDifferentialSettings(const DataTexts &texts, const check::Sets &sets)
{
    // The temporary bench lives until the whole return expression is done, which covers the run.
    // Each call has its own, so one student's check cannot affect the next.
    return check::run(Bench(differential::networkData(texts)).model, sets);
}

// Puts the built-in variants first and the students after them, in the order given. Either list
// may be empty.
KeyDocument differentialKey(const std::vector<int> &variants, const MethodCoefficients &k,
                            const std::vector<StudentVariant> &students)
{
    KeyDocument doc;
    doc.title = std::string("Ключ к работе «") + differential::kWorkTitle + "»";
    doc.subtitle = "Коэффициенты: kн = " + general(k.kn) + ", kв = " + general(k.kv) + ".";
    for (int variant : variants)
        doc.sections.push_back({variant, differentialVariantBody(variant, k)});
    for (const StudentVariant &s : students)
        doc.sections.push_back({0, differentialDataBody(s.texts, k), studentHeading(s)});
    return doc;
}

} // namespace key
