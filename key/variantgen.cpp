#include "variantgen.h"

#include "directionalkey.h"
#include "directionalwork.h"
#include "numbers.h"
#include "numtext.h"
#include "ringvariants.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <stdexcept>

namespace key::directional {

using namespace kestrum;

namespace {

// An integer in [0, n), uniform: outputs above the last whole multiple of n
// are drawn again, so no value is favoured.
std::uint32_t below(std::mt19937 &g, std::uint32_t n)
{
    const std::uint64_t range = std::uint64_t(std::mt19937::max()) + 1;
    const std::uint64_t limit = range - range % n;
    for (;;) {
        const std::uint64_t x = g();
        if (x < limit)
            return static_cast<std::uint32_t>(x % n);
    }
}

// How each field is drawn: from the values the built-in variants use, or in
// steps between their smallest and largest value, written as a student
// types it.
struct FieldDraw {
    double step;    // 0: one of the built-in texts
    int decimals;   // of the written value; -1: shortest form
};
constexpr std::array<FieldDraw, 9> kDraws{{
    {0, 0},      // Unom: the network voltages of the work
    {0.1, 1},    // Xs, Ohm: "2,0"
    {1, 0},      // L1, km
    {1, 0},      // L2
    {1, 0},      // L3
    {0.001, -1}, // I1, kA: "0,044", "0,05"
    {0.5, 1},    // T1, s: "1,0"
    {0.001, -1}, // I2
    {0.5, 1},    // T2
}};

std::string drawField(std::mt19937 &g, std::size_t field)
{
    const FieldDraw d = kDraws[field];
    if (d.step == 0) {
        std::vector<std::string> texts;
        for (const VariantRow &row : kVariantTable)
            if (std::find(texts.begin(), texts.end(), row.texts[field]) == texts.end())
                texts.push_back(row.texts[field]);
        return texts[below(g, static_cast<std::uint32_t>(texts.size()))];
    }
    double lo = 1e300, hi = -1e300;
    for (const VariantRow &row : kVariantTable) {
        const double v = common::parseNumber(row.texts[field]).value_or(0);
        lo = std::min(lo, v), hi = std::max(hi, v);
    }
    const long first = std::lround(lo / d.step), last = std::lround(hi / d.step);
    const double v = static_cast<double>(first + static_cast<long>(below(g, static_cast<std::uint32_t>(last - first + 1)))) * d.step;
    return d.decimals < 0 ? general(v) : fixed(v, d.decimals);
}

// A current the model gives as not zero that an ammeter would show as 0,000.
bool readsZero(const Currents &i)
{
    for (int n = 1; n <= kRelayCount; ++n)
        if (i[n] != 0 && common::parseNumber(common::formatCurrent(i[n], common::display::kRingAmmeter)) == 0.0)
            return true;
    return false;
}

std::string joined(const DataTexts &texts)
{
    std::string s;
    for (const std::string &t : texts)
        s += t + ';';
    return s;
}

} // namespace

std::string flawText(Flaw flaw)
{
    switch (flaw) {
    case Flaw::ZeroDisplay: return "ток на приборе 0,000";
    case Flaw::Insensitive: return "kч < 1,5";
    case Flaw::NonSelective: return "уставки ключа неселективны";
    case Flaw::Repeated: return "повтор";
    }
    return {};
}

std::optional<Flaw> exerciseFlaw(const DataTexts &texts, const MethodCoefficients &k)
{
    const RingState v = ringState(texts);
    const WorkingCurrents w = workingCurrents(v);
    if (readsZero(w.allClosed) || readsZero(w.q1Open) || readsZero(w.q6Open))
        return Flaw::ZeroDisplay;
    for (const RingCase &c : reportFaultCases())
        for (FaultKind kind : {FaultKind::ThreePhase, FaultKind::TwoPhase})
            if (readsZero(faultCurrents(v, c, kind)))
                return Flaw::ZeroDisplay;

    // The settings the key prints for these data, tried by the trainer's check.
    return checkFlaw(checkSettings(v, directionalSettings(v, k)));
}

std::optional<Flaw> checkFlaw(const check::Result &r)
{
    // A relay too insensitive also leaves faults uncleared: that is their
    // cause, so it is named first.
    for (const check::SensitivityRow &s : r.sensitivity)
        if (!s.sufficient)
            return Flaw::Insensitive;
    for (const auto *cases : {&r.closedRing, &r.openedRing})
        for (const check::CaseResult &c : *cases)
            if (kit::check::failed(c.verdict))
                return Flaw::NonSelective;
    return std::nullopt;
}

Generation generateVariants(int count, std::uint32_t seed, const MethodCoefficients &k)
{
    if (count < 1 || count > kMaxVariantCount)
        throw std::out_of_range("variant count");
    Generation g;
    std::mt19937 random(seed);
    std::set<std::string> seen;
    for (int n = 0; n <= 9; ++n)
        seen.insert(joined(builtinTexts(n)));
    const int maxDraws = count * kDrawsPerVariant;
    while (static_cast<int>(g.variants.size()) < count && g.drawn < maxDraws) {
        DataTexts texts;
        for (std::size_t f = 0; f < kDraws.size(); ++f)
            texts.push_back(drawField(random, f));
        ++g.drawn;
        std::optional<Flaw> flaw;
        if (seen.contains(joined(texts)))
            flaw = Flaw::Repeated;
        else
            flaw = exerciseFlaw(texts, k);
        if (flaw) {
            ++g.rejected[static_cast<int>(*flaw)];
            continue;
        }
        seen.insert(joined(texts));
        g.variants.push_back(std::move(texts));
    }
    return g;
}

std::string generationText(const Generation &g)
{
    int rejected = 0;
    std::string why;
    for (int f = 0; f < 4; ++f) {
        rejected += g.rejected[f];
        if (g.rejected[f] > 0)
            why += (why.empty() ? ": " : ", ") + flawText(static_cast<Flaw>(f)) + " – " + std::to_string(g.rejected[f]);
    }
    return "вытянуто " + std::to_string(g.drawn) + ", принято " + std::to_string(g.variants.size()) +
           ", отброшено " + std::to_string(rejected) + why;
}

} // namespace key::directional
