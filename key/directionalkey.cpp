#include "directionalkey.h"

#include "directionalwork.h"
#include "numbers.h"
#include "numtext.h"
#include "ringvariants.h"
#include "trainer.h"

#include <algorithm>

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

// The trainer with the variant accepted and the key's settings handed over.
Trainer trainerWith(const RingState &variant, const DirectionalSettings &settings)
{
    Trainer t;
    t.ring() = variant;
    t.showBreakersOpen();
    t.setAllBreakersOpen();
    t.applySettings(settings.pickup, settings.delay);
    t.setProtectionAvailable(true);
    return t;
}

void variantData(Html &h, const DataTexts &texts)
{
    const char *names[] = {"Номинальное напряжение Uном", "Сопротивление системы Xс", "Длина линии W1 (Л1)",
                           "Длина линии W2 (Л2)", "Длина линии W3 (Л3)", "Ток 1-ой нагрузки I1",
                           "Время срабатывания защиты 1-й нагрузки t1", "Ток 2-ой нагрузки I2",
                           "Время срабатывания защиты 2-й нагрузки t2"};
    const char *units[] = {"кВ", "Ом", "км", "км", "км", "кА", "с", "кА", "с"};
    Rows rows{{"Параметр", "Значение", "Единица"}};
    for (std::size_t i = 0; i < texts.size(); ++i)
        rows.push_back({names[i], texts[i], units[i]});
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

OneBased<double, kRelayCount> gradedDelays(const RingState &variant, double dt)
{
    OneBased<double, kRelayCount> t;
    t[7] = variant.T1;
    t[8] = variant.T2;
    Trainer trainer;
    trainer.ring() = variant;
    const check::Result grading = check::run(trainer, {});
    // Each chain lists its relays from the source end; grade from the far end.
    for (const check::GradingChain &chain : grading.chains)
        for (auto step = chain.steps.rbegin(); step != chain.steps.rend(); ++step) {
            double before = 0;
            for (int next : step->nextRelays)
                if (next != 0)
                    before = std::max(before, t[next]);
            t[step->relay] = before + dt;
        }
    return t;
}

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
    return check::run(trainerWith(variant, settings), switches);
}

std::string directionalVariantBody(int variant, const MethodCoefficients &k)
{
    return directionalDataBody(directional::builtinTexts(variant), k);
}

std::string directionalDataBody(const DataTexts &texts, const MethodCoefficients &k)
{
    const RingState v = directional::ringState(texts);
    Html h;
    variantData(h, texts);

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
    const check::Result checked = checkSettings(v, settings);
    h.paragraph(check::sensitivityRuleText(checked));
    {
        Rows rows{{"Защита", "Iраб.макс, кА", "Iсз, кА", "Iк.мин, кА", "КЗ в конце зоны", "kч", "t, с", "Направленная"}};
        for (const check::SensitivityRow &row : checked.sensitivity) {
            const int n = row.relay;
            std::string where = pointName(row.point);
            if (row.openBreaker)
                where += " (откл. Q" + std::to_string(row.openBreaker) + ")";
            rows.push_back({relayName(n), current(w.maximum[n]), current(settings.pickup[n]), current(row.minFaultKA),
                            where, row.kch ? fixed(*row.kch, 2) + (row.sufficient ? "" : " (мало)") : "–",
                            seconds(settings.delay[n]),
                            n <= kDirectionalRelayCount ? (settings.directional[n] ? "да" : "нет") : "–"});
        }
        h.table(rows);
    }

    // 8. Trips with these settings, from the selectivity check.
    h.heading(3, "8. Испытание защит с этими уставками");
    h.paragraph("Режим «Защита», все защиты в работе, органы направления – по разделу 6. "
                "Время срабатывания защиты на 0,1 с больше её уставки. " +
                check::summaryText(checked.counts()) + ".");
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
                   ", Δt = " + general(k.dt) + " с.";
    for (int variant : variants)
        doc.sections.push_back({variant, directionalVariantBody(variant, k)});
    for (const StudentVariant &s : students)
        doc.sections.push_back({0, directionalDataBody(s.texts, k), studentHeading(s)});
    return doc;
}

} // namespace key
