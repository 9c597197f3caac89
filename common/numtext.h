#pragma once

// Text forms of numbers as students type and read them. The key filter only
// lets the comma through as a decimal separator, so parsing and display use
// the Russian conventions whatever the machine's locale is. Free of Qt so the
// models can format their display texts themselves.

#include <optional>
#include <string>
#include <string_view>

namespace common {

// Converts a field's text under the Russian locale: optional blanks around,
// optional sign, digits with at most one decimal comma (at least one digit),
// optional exponent "E5", "e-3". Anything else, or a value that does not fit
// a double, gives nullopt.
std::optional<double> parseNumber(std::string_view text);

// "%6.3f" with a decimal comma: currents on ammeters and displays.
std::string formatCurrent(double value);

// Shortest general form with up to 15 significant digits and a decimal comma:
// 0.45 -> "0,45", 1.5 -> "1,5", 1 -> "1", 1e-6 -> "1E-6".
std::string formatGeneral(double value);

// Two decimals with a period, right-aligned in at least seven characters:
// the calculator's result slots.
std::string formatResult(double value);

} // namespace common
