#pragma once

// Numbers as the key prints them: the trainers' display forms without their
// alignment blanks, and fixed decimals with a comma.

#include <string>

namespace key {

// A current as the ammeters show it ("%6.3f", decimal comma), trimmed.
std::string current(double kA);
// Shortest form with a decimal comma: "0,5", "1,2", "2".
std::string general(double value);
// Seconds with at least one decimal: "0,5", "2,0", "1,25".
std::string seconds(double value);
// Fixed decimals with a comma: fixed(1.456, 2) == "1,46".
std::string fixed(double value, int decimals);

} // namespace key
