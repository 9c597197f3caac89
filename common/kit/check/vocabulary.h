#pragma once

// Words both trainers' journals, checks and pictures share, so that a trip
// reads the same wherever the student meets it. Free of Qt.

#include <cstdint>
#include <string>

namespace kit::check {

// A fault kind in each form the suite writes it, so that the journal, the
// checks and the keys name it alike.
struct FaultKindWords {
    const char *abbreviation; // a table's cell: "3-х ф.", "2-х ф."
    const char *adjective;    // inside a sentence: "трёхфазное", "двухфазное"
    const char *capitalised;  // starting one: "Трёхфазное", "Двухфазное"
};
const FaultKindWords &faultKindWords(bool threePhase);
// The fault kind in the tables of both checks and keys: "3-х ф.", "2-х ф.".
std::string faultKindText(bool threePhase);

// How a check judges a tried fault case.
enum class Verdict {
    Selective,    // only the faulted element disconnected, at once
    Cascade,      // only the faulted element, its second end after a delay
    NonSelective, // a sound element disconnected too
    NotCleared,   // the fault is still fed at the end
    OutOfZone     // beyond the protected element, and the protection rightly stayed quiet
};

// The two checks word every verdict alike but the fault their element cleared
// in two steps: the directional check counts it among the selective ones,
// "селективно (каскадно)", the differential check apart, "каскадно".
enum class CheckWording { Directional, Differential };

// A verdict in each form the suite writes it.
struct VerdictWords {
    const char *text;    // a table's cell: "вне зоны (защита не действует — верно)"
    const char *counted; // a count's name inside a sentence: "вне зоны"
    const char *heading; // a column's head, a sentence's start: "Вне зоны"
};
const VerdictWords &verdictWords(Verdict v, CheckWording wording);
// The verdict in a check's table: "селективно", "селективно (каскадно)",
// "каскадно", "неселективно", "не отключено",
// "вне зоны (защита не действует — верно)".
std::string verdictText(Verdict v, CheckWording wording);

// A delay as the student typed it, shortest form with a decimal comma:
// 1.5 -> "1,5 с", 0.25 -> "0,25 с". Bounded in length for any value.
std::string secondsText(double seconds);

// How long a protection took to open its breaker, from the delay the student
// set and the breaker's own time:
//   "выдержка 1,5 с + 0,1 с (выключатель) = 1600 мс";
// with no breaker time "выдержка 0,6 с = 600 мс", and with neither
// "без выдержки времени". `totalMs` is the time the protection took.
std::string tripTimeText(double delaySeconds, double breakerSeconds, std::int64_t totalMs);

} // namespace kit::check
