#include "vocabulary.h"

#include "numtext.h"

namespace kit::check {

namespace {
// A delay that would need more characters is shown in the exponent form, so
// a mistyped huge value never widens a journal row or a label.
constexpr common::DisplayWidth kSecondsWidth{9};
} // namespace

const FaultKindWords &faultKindWords(bool threePhase)
{
    static const FaultKindWords kThree{"3-х ф.", "трёхфазное", "Трёхфазное"};
    static const FaultKindWords kTwo{"2-х ф.", "двухфазное", "Двухфазное"};
    return threePhase ? kThree : kTwo;
}

std::string faultKindText(bool threePhase) { return faultKindWords(threePhase).abbreviation; }

std::string secondsText(double seconds) { return common::formatGeneral(seconds, kSecondsWidth) + " с"; }

std::string tripTimeText(double delaySeconds, double breakerSeconds, std::int64_t totalMs)
{
    if (delaySeconds == 0 && breakerSeconds == 0)
        return "без выдержки времени";
    std::string text = "выдержка " + secondsText(delaySeconds);
    if (breakerSeconds != 0)
        text += " + " + secondsText(breakerSeconds) + " (выключатель)";
    return text + " = " + std::to_string(totalMs) + " мс";
}

} // namespace kit::check
