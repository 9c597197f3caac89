/*
 * Describes each element kind in a table and computes its reactances. A caller takes captions and
 * required fields from elementInfo, tests the typed texts with firstEmptyRequired, passes the
 * converted numbers to compute and asks checkResults whether the outcome can be shown. The kind's
 * code minus one is its row, so the table has to follow the order of the enum. A zero divisor is
 * not stopped beforehand: it passes through as infinity or NaN, and checkResults names the cause
 * afterwards.
 */
#include "formulas.h"

#include "numtext.h"

#include <cmath>
#include <stdexcept>

namespace tobrel {

namespace {

constexpr std::string_view kBaseVoltageAtStart = "Базисное напряжение, кВ";

const std::array<ElementInfo, 8> &table()
{
    // Some captions mix in Latin letters: "Cреднее" starts with a Latin C,
    // the result captions with a Latin X, and "Xc=" has a Latin c. They stay
    // letter for letter: tests and screen readers find controls by them.
    // clang-format off
    static const std::array<ElementInfo, 8> infos{{
        {ElementKind::Generator, "Генератор",
         {"Базисное напряжение,кВ", "Номинальная мощность,МВА", "Сверхпереходное сопр.,о.е.",
          "Сопротивление обр.посл,о.е.", ""},
         {true, true, true, false, false},
         {"X=", "X2="}},
        {ElementKind::System1, "Система 1",
         {kBaseVoltageAtStart, "Мощность к.з.,МВА", "", "", ""},
         {true, true, false, false, false},
         {"X="}},
        {ElementKind::Transformer2, "Трансформатор двухобм.",
         {kBaseVoltageAtStart, "Номинальная мощность,МВА", "Напряжение к.з.,%", "", ""},
         {true, true, true, false, false},
         {"X="}},
        {ElementKind::Transformer3, "Трансформатор трехобм.",
         {kBaseVoltageAtStart, "Номинальная мощность,МВА", "Напряжение к.з. ВН-СН, %",
          "Напряжение к.з. ВН-НН, %", "Напряжение к.з. СН-НН, %"},
         {true, true, true, true, true},
         {"Xв=", "Xc=", "Xн="}},
        {ElementKind::Line, "Линия",
         {kBaseVoltageAtStart, "Среднее напряжение,кВ", "Длина линии,км",
          "Удельное сопротивление,Ом/км", ""},
         {true, true, true, true, false},
         {"X="}},
        {ElementKind::System2, "Система 2",
         {kBaseVoltageAtStart, "Номинальная мощность,МВА", "Сопротивление системы, о.е.", "", ""},
         {true, true, true, false, false},
         {"X="}},
        {ElementKind::Reactor, "Реактор",
         {kBaseVoltageAtStart, "Cреднее напряжение,кВ", "Сопротивление реактора, Ом", "", ""},
         {true, true, true, false, false},
         {"X="}},
        {ElementKind::DoubleReactor, "Сдвоенный реактор",
         {kBaseVoltageAtStart, "Cреднее напряжение,кВ", " Индуктивное сопр. рассеяния,%",
          "Коэффициент связи", ""},
         {true, true, true, true, false},
         {"X=", "X=", "X="}},
    }};
    // clang-format on
    return infos;
}

} // namespace

const ElementInfo &elementInfo(ElementKind kind)
{
    const int code = static_cast<int>(kind);
    // Refuses None as well, so the subtraction below cannot go negative. System2, code 6, reads
    // row 5.
    if (code < 1 || code > 8)
        throw std::out_of_range("no element of that kind");
    return table()[static_cast<size_t>(code - 1)];
}

const std::array<ElementKind, 8> &allKinds()
{
    static const std::array<ElementKind, 8> kinds{
        ElementKind::Generator, ElementKind::System1, ElementKind::Transformer2,
        ElementKind::Transformer3, ElementKind::Line, ElementKind::System2,
        ElementKind::Reactor, ElementKind::DoubleReactor};
    return kinds;
}

// Looks only at whether a text is empty; a text of blanks counts as filled and is left to the
// conversion.
std::optional<Field> firstEmptyRequired(ElementKind kind,
                                        const std::array<std::string, FieldCount> &texts)
{
    const auto &info = elementInfo(kind);
    for (int f = 0; f < FieldCount; ++f)
        if (info.required[static_cast<size_t>(f)] && texts[static_cast<size_t>(f)].empty())
            return static_cast<Field>(f);
    return std::nullopt;
}

double generatorX2(const std::array<double, FieldCount> &v)
{
    return v[B] * v[U] * v[U] / v[S];
}

std::vector<double> compute(ElementKind kind, const std::array<double, FieldCount> &v)
{
    // S is a power for generators, systems and transformers, but the average voltage for lines and
    // reactors, where it therefore divides twice.
    const double u = v[U], s = v[S], a = v[A], b = v[B], c = v[C];
    switch (kind) {
    case ElementKind::Generator:
    case ElementKind::System2:
        return {a * u * u / s};
    case ElementKind::System1:
        return {u * u / s};
    case ElementKind::Transformer2:
        // A is a percentage, hence the 100: 10.5 with U 115 and S 40 gives 34.72.
        return {a * u * u / s / 100};
    case ElementKind::Transformer3: {
        // The inputs hold for pairs of windings; half of two pairs less the third gives one
        // winding. From 10.5, 17 and 6.5 come 10.5, 0 and 6.5.
        const double uv = (a + b - c) / 2;
        double uc = (a + c - b) / 2;
        // Written as a negation so that NaN, for which each comparison is false, becomes 0 too.
        if (!(uc >= 0))
            uc = 0; // only the medium winding is limited
        const double un = (b + c - a) / 2;
        return {uv * u * u / s / 100, uc * u * u / s / 100, un * u * u / s / 100};
    }
    case ElementKind::Line:
        return {u * u / s / s * b * a};
    case ElementKind::Reactor:
        return {u * u / (s * s) * a};
    case ElementKind::DoubleReactor: {
        // The shared branch comes out negative: with U equal to S, A 0.2 and B 0.5 it is -0.10,
        // and the two equal outer branches are 0.30.
        const double x0 = -b * a * u * u / (s * s);
        const double x1 = (1 + b) * a * u * u / (s * s);
        return {x0, x1, x1};
    }
    case ElementKind::None:
        break;
    }
    return {};
}

ResultFault checkResults(const std::array<double, FieldCount> &v, const std::vector<double> &results)
{
    for (double r : results) {
        // isfinite comes first, so only finite numbers are formatted and measured. The first
        // result that fails decides the answer for all.
        if (std::isfinite(r) && common::fits(common::formatResult(r), common::display::kReactance))
            continue;
        // Every formula divides by S alone; anything else that cannot be
        // shown comes from inputs too large for the result.
        return v[S] == 0 ? ResultFault::ZeroDivisor : ResultFault::TooLarge;
    }
    return ResultFault::None;
}

} // namespace tobrel
