#include "differentialgen.h"

#include "check.h"
#include "differentialkey.h"
#include "differentialwork.h"

#include <array>

namespace key::differential {

using namespace parvel;

namespace {

// How each field is drawn, written as a student types it.
constexpr std::array<FieldDraw, 4> kDraws{{
    {0, 0},      // Unom: the network voltages of the work
    {0.1, -1},   // Xs, Ohm: "2,2", "3"
    {1, 0},      // L, km
    {0.001, -1}, // Iload, kA: "0,087", "0,15"
}};

} // namespace

std::string flawText(Flaw flaw)
{
    switch (flaw) {
    case Flaw::ZeroDisplay: return "ток на приборе 0,000";
    case Flaw::Insensitive: return "kч ниже нормы";
    case Flaw::NonSelective: return "уставки ключа не проходят проверку";
    case Flaw::Repeated: return "повтор";
    }
    return {};
}

std::optional<Flaw> exerciseFlaw(const DataTexts &texts, const MethodCoefficients &k)
{
    const NetworkData v = networkData(texts);
    if (readsZeroOnDisplay(v))
        return Flaw::ZeroDisplay;
    // The pickup the key prints for these data, on both sets.
    const DifferentialSettings s = differentialSettings(v, k);
    for (const DifferentialSetSensitivity &set : s.sets)
        if (!set.sufficient)
            return Flaw::Insensitive;
    return checkFlaw(checkDifferentialSettings(texts, {true, true, s.pickupKA, s.pickupKA}));
}

std::optional<Flaw> checkFlaw(const check::Result &r)
{
    for (const check::CaseResult &c : r.cases)
        if (kit::check::failed(c.verdict))
            return Flaw::NonSelective;
    return std::nullopt;
}

Generation generateVariants(int count, std::uint32_t seed, const MethodCoefficients &k)
{
    return key::generate(count, seed, kDraws, builtinTexts,
                         [&k](const DataTexts &texts) { return exerciseFlaw(texts, k); });
}

std::string generationText(const Generation &g) { return key::generationText(g, flawText); }

} // namespace key::differential
