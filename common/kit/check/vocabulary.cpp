/*
 * Turns fault kinds, verdicts and delays into the Russian wording shown to the student. The word
 * tables are function-local constants, so a returned reference stays valid after the call, and the
 * text functions copy one form out of them. tripTimeText builds on secondsText, which bounds the
 * length of each number of seconds.
 */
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

const VerdictWords &verdictWords(Verdict v, CheckWording wording)
{
    static const VerdictWords kSelective{"селективно", "селективно", "Селективно"};
    static const VerdictWords kCascade{"каскадно", "каскадно", "Каскадно"};
    static const VerdictWords kSelectiveCascade{"селективно (каскадно)", "селективно (каскадно)",
                                                "Селективно (каскадно)"};
    static const VerdictWords kNonSelective{"неселективно", "неселективно", "Неселективно"};
    static const VerdictWords kNotCleared{"не отключено", "не отключено", "Не отключено"};
    static const VerdictWords kOutOfZone{"вне зоны (защита не действует — верно)", "вне зоны", "Вне зоны"};
    switch (v) {
    case Verdict::Selective: return kSelective;
    case Verdict::Cascade: return wording == CheckWording::Directional ? kSelectiveCascade : kCascade;
    case Verdict::NonSelective: return kNonSelective;
    case Verdict::NotCleared: return kNotCleared;
    case Verdict::OutOfZone: return kOutOfZone;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new verdict lacks its case.
    return kNotCleared;
}

std::string verdictText(Verdict v, CheckWording wording) { return verdictWords(v, wording).text; }

std::string secondsText(double seconds) { return common::formatGeneral(seconds, kSecondsWidth) + " с"; }

std::string tripTimeText(double delaySeconds, double breakerSeconds, std::int64_t totalMs)
{
    // Both must be exactly zero: a delay of 0 with a breaker time of 0.1 still gets the full sum,
    // starting "выдержка 0 с".
    if (delaySeconds == 0 && breakerSeconds == 0)
        return "без выдержки времени";
    std::string text = "выдержка " + secondsText(delaySeconds);
    if (breakerSeconds != 0)
        text += " + " + secondsText(breakerSeconds) + " (выключатель)";
    // The total is printed as passed, not added up here, so the caller must keep it in step with
    // the two terms.
    return text + " = " + std::to_string(totalMs) + " мс";
}

} // namespace kit::check
