#include "variantgen.h"

#include "directionalkey.h"
#include "directionalwork.h"
#include "numtext.h"

#include <array>

namespace key::directional {

using namespace kestrum;

namespace {

// How each field is drawn: from the values the built-in variants use, or in
// steps between their smallest and largest value, written as a student
// types it.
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

// A current the model gives as not zero that an ammeter would show as 0,000.
bool readsZero(const Currents &i)
{
    for (int n = 1; n <= kRelayCount; ++n)
        if (i[n] != 0 && common::parseNumber(common::formatCurrent(i[n], common::display::kRingAmmeter)) == 0.0)
            return true;
    return false;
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
    return key::generate(count, seed, kDraws, builtinTexts,
                         [&k](const DataTexts &texts) { return exerciseFlaw(texts, k); });
}

std::string generationText(const Generation &g) { return key::generationText(g, flawText); }

} // namespace key::directional
