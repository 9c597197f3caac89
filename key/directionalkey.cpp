/*
 * Computes the settings for a ring network and writes the answer key's section for it as HTML.
 * Delays are graded first, since they decide which relays need a directional element; that decides
 * which working current each pickup is based on, and the pickups are then raised along the chains.
 * The finished settings go through the trainer's check, whose result supplies the sensitivity
 * table, the trip tables and the closing verdict. Pickups are rounded to their printed form before
 * they are used further, so that a reader can repeat the arithmetic from the page. Built-in
 * variants and students' data take the same path.
 */
#include "directionalkey.h"

#include "directionalwork.h"
#include "network.h"
#include "numbers.h"
#include "numtext.h"
#include "ringvariants.h"
#include "trainer.h"
#include "vocabulary.h"

#include <algorithm>

namespace key {

using namespace kestrum;

namespace {

using Rows = std::vector<std::vector<std::string>>;

std::string relayName(int n) { return "РЗ " + std::to_string(n); }
std::string pointName(int k) { return std::string(faultPointRow(k).name); }

// Names the fault point and adds the open breaker only if there is one; breaker 0 stands for the
// closed ring.
std::string caseName(const RingCase &c)
{
    std::string s = pointName(c.point);
    if (c.openBreaker != 0)
        s += " (откл. Q" + std::to_string(c.openBreaker) + ")";
    return s;
}

// A table's heading row: the given first cell, then relays 1 to last. It has to pair with
// currentsRow, which fills a cell for each of the kRelayCount relays.
std::vector<std::string> relayHeader(const std::string &first, int last = kRelayCount)
{
    std::vector<std::string> row{first};
    for (int n = 1; n <= last; ++n)
        row.push_back(relayName(n));
    return row;
}

// The sign of each current is kept, because the tables show the direction of flow by it.
std::vector<std::string> currentsRow(const std::string &first, const Currents &i)
{
    std::vector<std::string> row{first};
    for (int n = 1; n <= kRelayCount; ++n)
        row.push_back(current(i[n]));
    return row;
}

// The value the key prints is the value set in the trainer.
double asPrinted(double kA) { return common::parseNumber(common::formatCurrent(kA)).value_or(kA); }

// The trainer with the variant accepted and the key's settings handed over.
Trainer trainerWith(const RingState &variant, const DirectionalSettings &settings)
{
    Trainer t;
    t.state() = variant;
    t.showBreakersOpen();
    t.setAllBreakersOpen();
    t.applySettings(settings.pickup, settings.delay);
    t.setProtectionAvailable(true);
    return t;
}

void variantData(Html &h, const DataTexts &texts)
{
    // The report's order; the data come in the dialog's (I1, t1, I2, t2).
    struct Field {
        const char *name;
        // The place in the texts, not in the table: t1 is at 6 and I2 at 7, so the rows below read
        // 5, 7, 6, 8 at the end. The highest index is 8, so nine texts are needed.
        std::size_t index;
        const char *unit;
    };
    static const Field fields[] = {{"Номинальное напряжение Uном", 0, "кВ"},
                                   {"Сопротивление системы Xс", 1, "Ом"},
                                   {"Длина линии W1 (Л1)", 2, "км"},
                                   {"Длина линии W2 (Л2)", 3, "км"},
                                   {"Длина линии W3 (Л3)", 4, "км"},
                                   {"Ток 1-ой нагрузки I1", 5, "кА"},
                                   {"Ток 2-ой нагрузки I2", 7, "кА"},
                                   {"Время срабатывания защиты 1-й нагрузки t1", 6, "с"},
                                   {"Время срабатывания защиты 2-й нагрузки t2", 8, "с"}};
    Rows rows{{"Параметр", "Значение", "Единица"}};
    for (const Field &f : fields)
        rows.push_back({f.name, texts[f.index], f.unit});
    h.heading(3, "3. Исходные данные");
    h.table(rows);
}

// Tells where the relay's pickup came from. For a coordinated one it prints the factor and the
// pickup of the relay it was matched with, so the product can be checked against the pickup
// column.
std::string basisText(const DirectionalSettings &s, int n, const MethodCoefficients &k)
{
    switch (s.basis[n]) {
    case PickupBasis::Load: return "по току нагрузки";
    case PickupBasis::Least: return "наименьший: kн · Iраб.обр";
    case PickupBasis::Coordination:
        return "kнс · Iсз" + std::to_string(s.coordinatedWith[n]) + " = " + general(k.kns) + " · " +
               current(s.pickup[s.coordinatedWith[n]]);
    }
    return {};
}

// Iраб.обр: the load current into the bus with the ring closed.
Currents normalReverse(const WorkingCurrents &w)
{
    Currents r;
    // A current towards the bus is negative, so it is turned over and anything flowing the other
    // way becomes zero: -0.3 gives 0.3, and 0.3 gives 0.
    for (int n = 1; n <= kRelayCount; ++n)
        r[n] = std::max(0.0, -w.allClosed[n]);
    return r;
}

// The working current the pickup was computed from, named.
std::string workingCurrentText(const DirectionalSettings &s, const WorkingCurrents &w, int n)
{
    // A coordinated pickup still shows the current of its own.
    if (n <= kDirectionalRelayCount && s.directional[n])
        return w.tripping[n] > 0 ? "Iраб.сраб = " + current(w.tripping[n])
                                 : "Iраб.обр = " + current(normalReverse(w)[n]);
    // The choice of current here has to stay the same as in directionalSettings, or the table
    // would name a current the pickup was not computed from.
    return "Iраб.макс = " + current(w.maximum[n]);
}

} // namespace

namespace {

// The check's two chains of relays acting in one direction, each from the
// source end, with the relays each step follows.
std::vector<check::GradingChain> chainsOf(const RingState &variant)
{
    Trainer trainer;
    trainer.state() = variant;
    // No settings are handed over, because only the make-up of the chains is used from this run;
    // its verdicts are not looked at.
    const check::Result grading = check::run(trainer, {});
    // The chains are copied out, as the result they belong to ends with this function.
    return {grading.chains[0], grading.chains[1]};
}

// Walks each chain from its far end, so a step sees the values of the
// relays it follows already set.
template <typename Visit>
void fromFarEnd(const std::vector<check::GradingChain> &chains, Visit visit)
{
    // The first chain is finished before the second begins, so the second also sees what the first
    // has changed.
    for (const check::GradingChain &chain : chains)
        for (auto step = chain.steps.rbegin(); step != chain.steps.rend(); ++step)
            visit(*step);
}

} // namespace

// Works in an order that must be kept: delays, then directional elements, then each relay's own
// pickup, and the coordination last. Each stage reads what the one before it has filled in.
DirectionalSettings directionalSettings(const RingState &variant, const MethodCoefficients &k)
{
    DirectionalSettings s;
    const std::vector<check::GradingChain> chains = chainsOf(variant);
    s.delay = gradedDelays(variant, k.dt);
    // Needs the complete set of delays, since a relay's own delay is compared with those of other
    // relays on the same bus.
    for (int n = 1; n <= kDirectionalRelayCount; ++n)
        s.directional[n] = directionalNeed(variant, n, s.delay, k.dt).needed;

    // A relay that trips one way only is detuned from the load flowing that
    // way; one through which no load flows that way at all takes the least
    // pickup of the method, and the chains' coordination below.
    const WorkingCurrents w = workingCurrents(variant);
    for (int n = 1; n <= kRelayCount; ++n) {
        const bool directional = n <= kDirectionalRelayCount && s.directional[n];
        // Written as a negated comparison with the load in the tripping direction: zero means that
        // no such load flows, and the normal formula would have nothing to work on.
        if (directional && !(w.tripping[n] > 0)) {
            s.basis[n] = PickupBasis::Least;
            s.ownPickup[n] = leastDirectionalPickup(normalReverse(w)[n], k);
        } else {
            s.basis[n] = PickupBasis::Load;
            // A relay without a directional element trips whichever way the current flows, so it
            // must be detuned from the largest current in either direction.
            s.ownPickup[n] = pickupByMethod(directional ? w.tripping[n] : w.maximum[n], k);
        }
        // The unrounded value stays in ownPickup; coordination works on and changes only the
        // rounded one.
        s.pickup[n] = asPrinted(s.ownPickup[n]);
        s.coordinatedWith[n] = 0;
    }
    // No relay nearer the source is more sensitive than the next ones in its
    // chain: Iсз ≥ kнс · Iсз.след.
    fromFarEnd(chains, [&](const check::GradingStep &step) {
        // A 0 among the next relays means that there is none. With kнс = 1.1, an own pickup of 0.5
        // and next relays at 0.4 and 0.6, the first asks for 0.44 and changes nothing, while the
        // second asks for 0.66 and raises the pickup. If several ask for more, the largest demand
        // wins whatever their order, and its relay is the one recorded.
        for (int next : step.nextRelays)
            if (next != 0 && k.kns * s.pickup[next] > s.pickup[step.relay]) {
                // Rounded again, because this pickup is in turn the basis for the next relay
                // towards the source, which must start from the printed number.
                s.pickup[step.relay] = asPrinted(k.kns * s.pickup[next]);
                s.basis[step.relay] = PickupBasis::Coordination;
                s.coordinatedWith[step.relay] = next;
            }
    });
    return s;
}

// Gives each relay in the chains the longest delay among the relays it follows, plus one step.
// With T1 = 1.0 s and a step of 0.5 s, a relay followed only by relay 7 gets 1.5 s, and one
// followed by that relay gets 2.0 s.
OneBased<double, kRelayCount> gradedDelays(const RingState &variant, double dt)
{
    OneBased<double, kRelayCount> t;
    // The load relays' delays are given by the variant. They must be in place before the walk,
    // because the chain steps read them as starting values.
    t[7] = variant.T1;
    t[8] = variant.T2;
    fromFarEnd(chainsOf(variant), [&](const check::GradingStep &step) {
        // Stays 0 if nothing follows the relay, which then gets exactly one step.
        double before = 0;
        for (int next : step.nextRelays)
            if (next != 0)
                before = std::max(before, t[next]);
        t[step.relay] = before + dt;
    });
    return t;
}

// Checks the settings with directional elements just where the settings call for them; the relays'
// in-service switches keep their default state.
check::Result checkSettings(const RingState &variant, const DirectionalSettings &settings)
{
    check::Switches switches;
    for (int n = 1; n <= kDirectionalRelayCount; ++n)
        switches.directionalEnabled[n] = settings.directional[n];
    return checkSettings(variant, settings, switches);
}

check::Result checkSettings(const RingState &variant, const DirectionalSettings &settings,
                            const check::Switches &switches)
{
    // Each check gets a trainer of its own, so nothing is carried over from an earlier one.
    return check::run(trainerWith(variant, settings), switches);
}

// Collects a line for each failed fault case, closed ring first, and then for each relay that is
// not sensitive enough. An empty list is what the key's section takes as proof that the settings
// hold.
std::vector<std::string> provenFailures(const check::Result &checked)
{
    std::vector<std::string> out;
    for (const auto *list : {&checked.closedRing, &checked.openedRing})
        for (const check::CaseResult &c : *list)
            if (kit::check::failed(c.verdict)) {
                std::string name = check::pointText(c.fault) + " " + check::kindText(c.fault.kind);
                if (c.fault.openBreaker != 0)
                    name += " (откл. " + check::openedText(c.fault) + ")";
                out.push_back(name + ": " + kit::check::verdictText(c.verdict, check::kWording) + " – " + check::remarkText(c));
            }
    for (const check::SensitivityRow &row : checked.sensitivity)
        if (!row.sufficient)
            out.push_back(row.otherEnd != 0 ? "чувствительность недостаточна – " + check::cascadeText(row)
                                            : relayName(row.relay) + ": чувствительность недостаточна, kч = " +
                                                  (row.kch ? check::kchText(*row.kch) : std::string("–")) + " < 1,5");
    return out;
}

std::string directionalVariantBody(int variant, const MethodCoefficients &k)
{
    // The built-in numbers pass through the same texts as typed data, so a student who has a
    // built-in variant's data gets the same section.
    return directionalDataBody(directional::builtinTexts(variant), k);
}

// Builds the section in the report's order. The settings are computed once and checked once, and
// the later tables all read these two results, so they cannot disagree with one another.
std::string directionalDataBody(const DataTexts &texts, const MethodCoefficients &k)
{
    const RingState v = directional::ringState(texts);
    Html h;
    variantData(h, texts);

    // 4. Working currents.
    const WorkingCurrents w = workingCurrents(v);
    h.heading(3, "4. Замеры рабочих токов");
    h.paragraph("Токи в кА; знак «–» означает ток, направленный от линии к шинам. "
                "Iраб.макс – наибольшее по модулю значение из трёх режимов; Iраб.сраб – наибольший ток, "
                "направленный от шин в линию (в сторону действия защиты); Iраб.обр – ток, направленный к шинам "
                "при замкнутом кольце.");
    // The first three rows are the measured modes; the last three are derived from them and show
    // the currents the pickups are later based on.
    h.table({relayHeader("Включённые выключатели"), currentsRow("Все Q1 … Q8 (замкнутое кольцо)", w.allClosed),
             currentsRow("Отключён Q1", w.q1Open), currentsRow("Отключён Q6", w.q6Open),
             currentsRow("Максимальный рабочий ток Iраб.макс", w.maximum),
             currentsRow("Iраб.сраб (в направлении срабатывания)", w.tripping),
             currentsRow("Iраб.обр (к шинам, замкнутое кольцо)", normalReverse(w))});

    // 5. Fault currents.
    h.heading(3, "5. Замеры токов короткого замыкания");
    h.paragraph("Все выключатели включены, если не указано иное. Токи в кА со знаком направления.");
    for (FaultKind kind : {FaultKind::ThreePhase, FaultKind::TwoPhase}) {
        h.paragraph(std::string(kit::check::faultKindWords(kind == FaultKind::ThreePhase).capitalised) +
                    " короткое замыкание");
        Rows rows{relayHeader("Точка КЗ")};
        // The 0 leaves all breakers closed; cases with an open breaker follow in a table of their
        // own.
        for (int point = 1; point <= kFaultPointCount; ++point)
            rows.push_back(currentsRow(pointName(point), faultCurrents(v, {point, 0}, kind)));
        h.table(rows);
    }
    h.paragraph("Короткое замыкание при разомкнутом кольце (каскадное действие)");
    {
        Rows rows{{"Точка КЗ", "Отключён", "Вид КЗ"}};
        for (int n = 1; n <= kRelayCount; ++n)
            rows[0].push_back(relayName(n));
        // Point 1 is paired with Q1 and point 6 with Q6, each for both fault kinds, which makes
        // four rows.
        for (const RingCase c : {RingCase{1, 1}, RingCase{6, 6}})
            for (FaultKind kind : {FaultKind::ThreePhase, FaultKind::TwoPhase}) {
                std::vector<std::string> row = currentsRow(pointName(c.point), faultCurrents(v, c, kind));
                // currentsRow has put only the point in front of the currents. The breaker and the
                // fault kind go in right after it, to line up with the three leading headings.
                row.insert(row.begin() + 1, {"Q" + std::to_string(c.openBreaker), check::kindText(kind)});
                rows.push_back(row);
            }
        h.table(rows);
    }

    // 6. Directional elements.
    const DirectionalSettings settings = directionalSettings(v, k);
    h.heading(3, "6. Места установки направленных защит");
    h.paragraph(check::directionalRuleText() + " Токи к шинам – знак «–» в таблицах раздела 5.");
    {
        Rows rows{{"Защита", "Точки КЗ, при которых ток направлен к шинам", "Обоснование",
                   "Орган направления (да/нет)"}};
        // Stops at kDirectionalRelayCount; the load relays are not candidates for a directional
        // element.
        for (int n = 1; n <= kDirectionalRelayCount; ++n) {
            const DirectionalNeed need = directionalNeed(v, n, settings.delay, k.dt);
            std::string points;
            for (const RingCase &c : need.towardsBus)
                points += (points.empty() ? "" : ", ") + caseName(c);
            std::string why;
            // The order of the tests matters: the conflicting relay and case are read only if an
            // element is needed. For example, 1.0 s against another relay's 0.8 s with a step of
            // 0.5 s is too short, as 1.0 < 1.3, and the cell shows both sides of that comparison.
            if (need.towardsBus.empty())
                why = "ток КЗ всегда направлен от шин";
            else if (need.needed)
                why = "t" + std::to_string(n) + " = " + seconds(settings.delay[n]) + " с < t" +
                      std::to_string(need.conflictRelay) + " + Δt = " +
                      seconds(settings.delay[need.conflictRelay] + k.dt) + " с при " + caseName(need.conflictCase);
            else
                why = "выдержка не меньше выдержек других защит тех же шин, через которые питаются эти КЗ, плюс Δt";
            rows.push_back({relayName(n), points.empty() ? "–" : points, why, need.needed ? "да" : "нет"});
        }
        h.table(rows);
    }

    // 7. Settings.
    h.heading(3, "7. Расчёт уставок защит");
    // clang-format off
    h.paragraph("Iсз = kн · kсзп · Iраб / kв; kн = " + general(k.kn) + ", kсзп = " + general(k.ksz) +
                ", kв = " + general(k.kv) + ". Для защит с органом направления Iраб – рабочий ток в направлении "
                "срабатывания (Iраб.сраб), для остальных – Iраб.макс. Защита с органом направления, через которую "
                "рабочий ток в направлении срабатывания не протекает, получает наименьший ток срабатывания "
                "Iсз = kн · Iраб.обр: она отстроена от тока обратного направления нормального режима (замкнутое "
                "кольцо); в ремонтных режимах защиту от ложного действия обеспечивает только орган направления. "
                "Согласование чувствительности по "
                "цепочке защит одного направления: Iсз ≥ kнс · Iсз.след, kнс = " + general(k.kns) +
                " (защита ближе к источнику не чувствительнее следующих за ней защит линии и нагрузки).");
    // clang-format on
    h.paragraph("Выдержки по встречно-ступенчатому принципу: t = tпред + Δt, Δt = " + seconds(k.dt) +
                " с; исходные ступени – t1 = " + seconds(v.T1) + " с (РЗ 7), t2 = " + seconds(v.T2) +
                " с (РЗ 8); за шинами A (источник) tпред = 0. Выдержки РЗ 2 и РЗ 5 (t = 0 + Δt = " + seconds(k.dt) +
                " с) – условность шаблона: у них нет следующих защит, с которыми нужно согласоваться.");
    // This one result serves the sensitivity table here and the whole of section 8.
    const check::Result checked = checkSettings(v, settings);
    h.paragraph(check::sensitivityRuleText(checked));
    {
        Rows rows{{"Защита", "Iраб, кА", "Iсз, кА", "Iк при замкнутом кольце, кА", "kч",
                   "Iк каскадно (откл. Qx), кА", "kч каскадно", "t, с", "Направленная", "КЗ в конце зоны",
                   "Iсз выбран"}};
        for (const check::SensitivityRow &row : checked.sensitivity) {
            const int n = row.relay;
            std::string where = pointName(row.point);
            if (row.openBreaker)
                where += " (режим минимума: откл. Q" + std::to_string(row.openBreaker) + ")";
            // A relay with an opposite end protects a line and can act in cascade; for the others
            // the two cascade columns hold dashes.
            const bool line = row.otherEnd != 0;
            // Adds the mark for a value that is too small. What counts as enough is passed in,
            // since the two columns that use this judge it differently.
            auto kchCell = [](const std::optional<double> &kch, bool enough) {
                return kch ? check::kchText(*kch) + (enough ? "" : " (мало)") : std::string("–");
            };
            // A relay that is sensitive only in cascade is marked in the closed-ring column but
            // not in the cascade one: with kч of 1.2 and 1.8 just the first is marked. If the
            // relay is not sufficient at all, both values are.
            rows.push_back(
                {relayName(n), workingCurrentText(settings, w, n), current(settings.pickup[n]),
                 current(row.minFaultKA), kchCell(row.kch, row.sufficient && !row.cascadeOnly),
                 line ? current(row.cascadeFaultKA) + " (откл. Q" + std::to_string(row.otherEnd) + ")" : "–",
                 line ? kchCell(row.cascadeKch, row.sufficient) : "–", seconds(settings.delay[n]),
                 n <= kDirectionalRelayCount ? (settings.directional[n] ? "да" : "нет") : "–", where,
                 basisText(settings, n, k)});
        }
        h.table(rows);
        h.paragraph("Для РЗ 7 и РЗ 8 в графе «Iк при замкнутом кольце» – Iк.мин режима минимума.");
    }

    // 8. Trips with these settings, from the selectivity check.
    h.heading(3, "8. Испытание защит");
    h.paragraph("Режим «Защита», все защиты в работе, органы направления – по разделу 6, уставки – по разделу 7. "
                "Время срабатывания защиты на 0,1 с больше её уставки. " +
                check::summaryText(checked.counts()) + ".");
    const std::vector<std::string> failures = provenFailures(checked);
    // Three endings are possible: all sensitive with the ring closed, some sensitive only in
    // cascade, or a warning. The first two both declare the settings right.
    if (failures.empty()) {
        std::vector<std::string> cascade;
        for (const check::SensitivityRow &row : checked.sensitivity)
            if (row.cascadeOnly)
                cascade.push_back(check::cascadeText(row));
        if (cascade.empty()) {
            h.paragraph("Проверка: все КЗ отключаются селективно, kч ≥ 1,5 у всех защит при замкнутом кольце – "
                        "уставки верны.");
        } else {
            std::string text = "Проверка: все КЗ отключаются селективно; kч ≥ 1,5 при замкнутом кольце у всех защит, "
                               "кроме ";
            // The separator goes before each entry except the first, so the sentence can continue
            // after the last one.
            for (std::size_t i = 0; i < cascade.size(); ++i)
                text += (i ? "; " : "") + cascade[i];
            h.paragraph(text + ". Они действуют каскадно после отключения противоположного конца линии, защита "
                               "которого чувствительна при замкнутом кольце, – уставки верны.");
        }
    } else {
        // The method's settings are still printed in full above; the warning only says that they
        // do not pass for these data.
        std::string note = "Внимание: при данных этого варианта уставки по методике не проходят проверку. ";
        for (const std::string &f : failures)
            note += f + ". ";
        // raw() is used for the styling, so the text must be escaped by hand: the failure lines
        // can contain "< 1,5", which would otherwise be read as the start of a tag.
        h.raw("<p style=\"background-color:#ffe08a; font-weight:bold\">" + escape(note) + "</p>\n");
    }
    // These tables are printed after either verdict, so a failed case can be looked up among the
    // others.
    h.textTable(check::casesTable(checked.closedRing, "Все выключатели включены"));
    h.textTable(check::casesTable(checked.openedRing, "Кольцо разомкнуто (отключён Q1 или Q6 до КЗ)"));
    return h.text();
}

KeyDocument directionalKey(const std::vector<int> &variants, const MethodCoefficients &k,
                           const std::vector<StudentVariant> &students)
{
    KeyDocument doc;
    doc.title = std::string("Ключ к работе «") + directional::kWorkTitle + "»";
    doc.subtitle = "Коэффициенты: kн = " + general(k.kn) + ", kсзп = " + general(k.ksz) + ", kв = " + general(k.kv) +
                   ", Δt = " + general(k.dt) + " с, kнс = " + general(k.kns) + ".";
    for (int variant : variants)
        doc.sections.push_back({variant, directionalVariantBody(variant, k)});
    // A student's section carries the number 0 and a heading made from the student's entry; the
    // built-in ones above are identified by their variant number alone.
    for (const StudentVariant &s : students)
        doc.sections.push_back({0, directionalDataBody(s.texts, k), studentHeading(s)});
    return doc;
}

} // namespace key
