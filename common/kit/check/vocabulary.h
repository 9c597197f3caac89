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
