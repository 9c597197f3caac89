#include "directionalkey.h"

#include "numbers.h"
#include "numtext.h"
#include "trainer.h"
#include "ringvariants.h"
#include "virtualclock.h"

#include <algorithm>
#include <set>

namespace key {

using namespace kestrum;

namespace {

using Rows = std::vector<std::vector<std::string>>;

std::string relayName(int n) { return "РЗ " + std::to_string(n); }
std::string pointName(int k) { return "K" + std::to_string(k); }

std::string caseName(const RingCase &c)
{
    std::string s = pointName(c.point);
    if (c.openBreaker != 0)
        s += " (откл. Q" + std::to_string(c.openBreaker) + ")";
    return s;
}

std::string kindName(FaultKind kind) { return kind == FaultKind::ThreePhase ? "3-х ф." : "2-х ф."; }

std::vector<std::string> relayHeader(const std::string &first, int last = kRelayCount)
{
    std::vector<std::string> row{first};
    for (int n = 1; n <= last; ++n)
        row.push_back(relayName(n));
    return row;
}

std::vector<std::string> currentsRow(const std::string &first, const Currents &i)
{
    std::vector<std::string> row{first};
    for (int n = 1; n <= kRelayCount; ++n)
        row.push_back(current(i[n]));
    return row;
}

// The value the key prints is the value set in the trainer.
double asPrinted(double kA) { return common::parseNumber(common::formatCurrent(kA)).value_or(kA); }

// The faulted element's own breakers: a selective action opens these only.
std::set<int> elementBreakers(int point)
{
    switch (point) {
    case 1: case 2: return {1, 2};
    case 3: case 4: return {3, 4};
    case 5: case 6: return {5, 6};
    default: return {point};
    }
}

struct Switches : RelaySwitches {
    OneBased<bool, kDirectionalRelayCount> directional;
    bool relayEnabled(int) const override { return true; }
    bool directionalEnabled(int relay) const override { return directional[relay]; }
};

DirectionalRun runFault(const RingState &variant, const DirectionalSettings &settings, int point, FaultKind kind)
{
    Switches switches;
    switches.directional = settings.directional;
    Trainer trainer;
    trainer.setSwitches(&switches);
    RingState &s = trainer.ring();
    s.Unom = variant.Unom, s.Xs = variant.Xs, s.L1 = variant.L1, s.L2 = variant.L2, s.L3 = variant.L3;
    s.I1 = variant.I1, s.I2 = variant.I2, s.T1 = variant.T1, s.T2 = variant.T2;
    trainer.showBreakersOpen();
    trainer.setAllBreakersOpen();
    trainer.applySettings(settings.pickup, settings.delay);
    trainer.setProtectionAvailable(true);

    kit::VirtualClock clock;
    trainer.timers().attach(clock);
    DirectionalRun run;
    run.point = point;
    run.kind = kind;
    trainer.timers().setExpiryHandler([&](int relay) {
        const bool wasApplied = trainer.faultApplied();
        trainer.timerExpired(relay);
        run.trips.push_back({relay, clock.now()});
        if (wasApplied && !trainer.faultApplied()) {
            run.cleared = true;
            run.clearedMs = clock.now();
        }
    });
    trainer.enterProtectionMode();
    trainer.setFaultKind(kind);
    trainer.applyFault(point);
    clock.advanceUntilIdle();

    std::set<int> opened;
    for (const DirectionalTrip &t : run.trips)
        opened.insert(t.relay);
    if (!run.cleared)
        run.verdict = "не отключено";
    else if (opened == elementBreakers(point))
        run.verdict = "селективно";
    else
        run.verdict = "неселективно";
    return run;
}

void variantData(Html &h, int variant)
{
    const VariantRow &row = kVariantTable.at(static_cast<std::size_t>(variant));
    const char *names[] = {"Номинальное напряжение Uном", "Сопротивление системы Xс", "Длина линии W1 (Л1)",
                           "Длина линии W2 (Л2)", "Длина линии W3 (Л3)", "Ток 1-ой нагрузки I1",
                           "Время срабатывания защиты 1-й нагрузки t1", "Ток 2-ой нагрузки I2",
                           "Время срабатывания защиты 2-й нагрузки t2"};
    const char *units[] = {"кВ", "Ом", "км", "км", "км", "кА", "с", "кА", "с"};
    Rows rows{{"Параметр", "Значение", "Единица"}};
    for (std::size_t i = 0; i < row.texts.size(); ++i)
        rows.push_back({names[i], row.texts[i], units[i]});
    h.heading(3, "3. Исходные данные");
    h.table(rows);
}

} // namespace

DirectionalSettings directionalSettings(const RingState &variant, const MethodCoefficients &k)
{
    DirectionalSettings s;
    const WorkingCurrents w = workingCurrents(variant);
    for (int n = 1; n <= kRelayCount; ++n)
        s.pickup[n] = asPrinted(pickupByMethod(w.maximum[n], k));
    s.delay = gradedDelays(variant, k.dt);
    for (int n = 1; n <= kDirectionalRelayCount; ++n)
        s.directional[n] = directionalNeed(variant, n, s.delay, k.dt).needed;
    return s;
}

std::vector<DirectionalRun> directionalTripTable(const RingState &variant, const DirectionalSettings &settings)
{
    std::vector<DirectionalRun> runs;
    for (FaultKind kind : {FaultKind::ThreePhase, FaultKind::TwoPhase})
        for (int point = 1; point <= kFaultPointCount; ++point)
            runs.push_back(runFault(variant, settings, point, kind));
    return runs;
}

std::string directionalVariantBody(int variant, const MethodCoefficients &k)
{
    const RingState v = variantState(variant);
    Html h;
    variantData(h, variant);

    // 4. Working currents.
    const WorkingCurrents w = workingCurrents(v);
    h.heading(3, "4. Рабочие токи");
    h.paragraph("Токи в кА; знак «–» означает ток, направленный от линии к шинам. "
                "Iраб.макс – наибольшее по модулю значение из трёх режимов.");
    h.table({relayHeader("Включённые выключатели"), currentsRow("Все Q1 … Q8 (замкнутое кольцо)", w.allClosed),
             currentsRow("Отключён Q1", w.q1Open), currentsRow("Отключён Q6", w.q6Open),
             currentsRow("Максимальный рабочий ток Iраб.макс", w.maximum)});

    // 5. Fault currents.
    h.heading(3, "5. Токи короткого замыкания");
    h.paragraph("Все выключатели включены, если не указано иное. Токи в кА со знаком направления.");
    for (FaultKind kind : {FaultKind::ThreePhase, FaultKind::TwoPhase}) {
        h.paragraph(kind == FaultKind::ThreePhase ? "Трёхфазное короткое замыкание" : "Двухфазное короткое замыкание");
        Rows rows{relayHeader("Точка КЗ")};
        for (int point = 1; point <= kFaultPointCount; ++point)
            rows.push_back(currentsRow(pointName(point), faultCurrents(v, {point, 0}, kind)));
        h.table(rows);
    }
    h.paragraph("Короткое замыкание при разомкнутом кольце (каскадное действие)");
    {
        Rows rows{{"Точка КЗ", "Отключён", "Вид КЗ"}};
        for (int n = 1; n <= kRelayCount; ++n)
            rows[0].push_back(relayName(n));
        for (const RingCase c : {RingCase{1, 1}, RingCase{6, 6}})
            for (FaultKind kind : {FaultKind::ThreePhase, FaultKind::TwoPhase}) {
                std::vector<std::string> row = currentsRow(pointName(c.point), faultCurrents(v, c, kind));
                row.insert(row.begin() + 1, {"Q" + std::to_string(c.openBreaker), kindName(kind)});
                rows.push_back(row);
            }
        h.table(rows);
    }

    // 6. Directional elements.
    const DirectionalSettings settings = directionalSettings(v, k);
    h.heading(3, "6. Места установки направленных защит");
    h.paragraph("Орган направления нужен, если ток КЗ может протекать от линии к шинам (знак «–» в таблицах "
                "раздела 5) и выдержка времени защиты не больше, чем выдержка защиты тех же шин, "
                "отключающей это КЗ, плюс Δt.");
    {
        Rows rows{{"Защита", "Точки КЗ, при которых ток направлен к шинам", "Обоснование", "Орган направления"}};
        for (int n = 1; n <= kDirectionalRelayCount; ++n) {
            const DirectionalNeed need = directionalNeed(v, n, settings.delay, k.dt);
            std::string points;
            for (const RingCase &c : need.towardsBus)
                points += (points.empty() ? "" : ", ") + caseName(c);
            std::string why;
            if (need.towardsBus.empty())
                why = "ток КЗ всегда направлен от шин";
            else if (need.needed)
                why = "t" + std::to_string(n) + " = " + seconds(settings.delay[n]) + " с < t" +
                      std::to_string(need.conflictRelay) + " + Δt = " +
                      seconds(settings.delay[need.conflictRelay] + k.dt) + " с при " + caseName(need.conflictCase);
            else
                why = "выдержка больше выдержек защит тех же шин не менее чем на Δt";
            rows.push_back({relayName(n), points.empty() ? "–" : points, why, need.needed ? "да" : "нет"});
        }
        h.table(rows);
    }

    // 7. Settings.
    h.heading(3, "7. Расчёт уставок защит");
    h.paragraph("Iсз = kн · kсзп · Iраб.макс / kв; kн = " + general(k.kn) + ", kсзп = " + general(k.ksz) +
                ", kв = " + general(k.kv) + ". Выдержки по встречно-ступенчатому принципу: t = tпред + Δt, Δt = " +
                seconds(k.dt) + " с; исходные ступени – t1 = " + seconds(v.T1) + " с (РЗ 7), t2 = " + seconds(v.T2) +
                " с (РЗ 8); за шинами A (источник) tпред = 0.");
    h.paragraph("kч = Iк.мин / Iсз ≥ " + fixed(kRequiredSensitivity, 1) +
                "; Iк.мин – двухфазное КЗ в конце зоны защиты (для РЗ 7, РЗ 8 – на присоединении), "
                "при каскадном действии – после отключения другого конца линии.");
    {
        Rows rows{{"Защита", "Iраб.макс, кА", "Iсз, кА", "Iк.мин, кА", "Точка", "kч", "t, с", "Направленная"}};
        for (int n = 1; n <= kRelayCount; ++n) {
            const ZoneMinimum zone = zoneMinimumCurrent(v, n);
            const double kc = sensitivity(zone.current, settings.pickup[n]);
            rows.push_back({relayName(n), current(w.maximum[n]), current(settings.pickup[n]), current(zone.current),
                            caseName(zone.where), fixed(kc, 2) + (kc >= kRequiredSensitivity ? "" : " (мало)"),
                            seconds(settings.delay[n]),
                            n <= kDirectionalRelayCount ? (settings.directional[n] ? "да" : "нет") : "–"});
        }
        h.table(rows);
    }

    // 8. Trips with these settings.
    h.heading(3, "8. Испытание защит с этими уставками");
    h.paragraph("Режим «Защита», все выключатели включены, все защиты в работе, органы направления – по разделу 6. "
                "Время срабатывания защиты на 0,1 с больше её уставки.");
    {
        Rows rows{{"Точка КЗ", "Вид КЗ", "Сработали (мс)", "Отключились", "КЗ отключено, мс", "Итог"}};
        for (const DirectionalRun &run : directionalTripTable(v, settings)) {
            std::string tripped, breakers;
            for (const DirectionalTrip &t : run.trips) {
                tripped += (tripped.empty() ? "" : ", ") + relayName(t.relay) + " – " + std::to_string(t.ms);
                breakers += (breakers.empty() ? "" : ", ") + ("Q" + std::to_string(t.relay));
            }
            rows.push_back({pointName(run.point), kindName(run.kind), tripped.empty() ? "–" : tripped,
                            breakers.empty() ? "–" : breakers,
                            run.cleared ? std::to_string(run.clearedMs) : "не отключено", run.verdict});
        }
        h.table(rows);
    }
    return h.text();
}

KeyDocument directionalKey(const std::vector<int> &variants, const MethodCoefficients &k)
{
    KeyDocument doc;
    doc.title = "Ключ к работе «Максимальная токовая направленная защита»";
    doc.subtitle = "Коэффициенты: kн = " + general(k.kn) + ", kсзп = " + general(k.ksz) + ", kв = " + general(k.kv) +
                   ", Δt = " + general(k.dt) + " с.";
    for (int variant : variants)
        doc.sections.push_back({variant, directionalVariantBody(variant, k)});
    return doc;
}

} // namespace key
