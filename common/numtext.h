#pragma once

// Text forms of numbers as students type and read them. The key filter only
// lets the comma through as a decimal separator, so parsing and display use
// the Russian conventions whatever the machine's locale is. Free of Qt so the
// models can format their display texts themselves.
//
// What every form shows, whatever the display:
// - a value that rounds to zero carries no sign ("0,000", never "-0,000");
// - an infinite value is "∞" or "-∞", an undefined one (NaN) "—";
// - on a display of fixed width, a value whose text would not fit it is
//   shown as "∞" or "-∞", so a display never shows a cut-off number.

#include <optional>
#include <string>
#include <string_view>

namespace common {

// How many characters a display shows at its font: its inner width over the
// advance of a digit, the widest character of these texts. A text is
// measured in characters ("∞" and "—" count as one), never in bytes.
struct DisplayWidth {
    int characters;
};

// Every fixed-width number display of the suite, in one place. The windows'
// tests check each against its widget: that many digits fit, one more does not.
namespace display {
// Directional trainer's ammeters A1 … A8: 55 px sunken panel, bold 13 px.
inline constexpr DisplayWidth kRingAmmeter{7};
// Differential trainer's set displays TOK1, TOK2: 60 px, bold 13 px.
inline constexpr DisplayWidth kSetCurrent{8};
// Differential trainer's breaker ammeters TokQ1 … TokQ4: 66 px, bold 13 px.
inline constexpr DisplayWidth kBreakerCurrent{9};
// The differential trainer writes one current on set displays and ammeters
// alike, so all six take the narrower width and the same current always
// reads the same.
inline constexpr DisplayWidth kParallelLineCurrent = kSetCurrent;
// Calculator's result slots: 60 px, bold, the font shrinking to 9 px for a
// long value; a result longer than this is reported instead of shown.
inline constexpr DisplayWidth kReactance{11};
} // namespace display

// No limit: for texts that are not on a fixed-width display.
inline constexpr DisplayWidth kUnbounded{1 << 20};

// Converts a field's text under the Russian locale: optional blanks around,
// optional sign, digits with at most one decimal comma (at least one digit),
// optional exponent "E5", "e-3". Anything else, or a value that does not fit
// a double, gives nullopt.
std::optional<double> parseNumber(std::string_view text);

// "%6.3f" with a decimal comma: currents on ammeters and displays.
std::string formatCurrent(double value, DisplayWidth width = kUnbounded);

// Shortest general form with up to 15 significant digits and a decimal comma:
// 0.45 -> "0,45", 1.5 -> "1,5", 1 -> "1", 1e-6 -> "1E-6". On a narrow
// display fewer significant digits are shown, switching to the exponent form
// when the integer part alone would not fit.
std::string formatGeneral(double value, DisplayWidth width = kUnbounded);

// Two decimals with a period, right-aligned in at least seven characters:
// the calculator's result slots.
std::string formatResult(double value);

// Whether a text fits a display of that width.
bool fits(std::string_view text, DisplayWidth width);

} // namespace common
