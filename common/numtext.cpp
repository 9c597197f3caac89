#include "numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace common {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string printfDouble(const char *format, double value)
{
    char buffer[512];
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    if (n < 0)
        return {};
    if (static_cast<size_t>(n) < sizeof buffer)
        return std::string(buffer, static_cast<size_t>(n));
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), format, value);
    big.resize(static_cast<size_t>(n));
    return big;
}

std::string withComma(std::string text)
{
    for (char &c : text)
        if (c == '.')
            c = ',';
    return text;
}

} // namespace

std::optional<double> parseNumber(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);

    std::string plain;
    plain.reserve(text.size());
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            plain += '-';
        ++i;
    }
    int mantissaDigits = 0;
    bool comma = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            plain += c;
            ++mantissaDigits;
        } else if (c == ',' && !comma) {
            comma = true;
            plain += '.';
        } else {
            break;
        }
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            plain += text[i++];
        int exponentDigits = 0;
        for (; i < text.size() && isDigit(text[i]); ++i, ++exponentDigits)
            plain += text[i];
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;

    double value = 0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

namespace {

std::string nonFinite(double value)
{
    if (std::isnan(value))
        return "—";
    return value > 0 ? "∞" : "-∞";
}

// A printf form of a value that rounded to zero keeps the minus sign of the
// value it came from ("-0,000"); a blank in its place keeps the alignment.
std::string withoutSignOfZero(std::string text)
{
    const size_t minus = text.find('-');
    if (minus == std::string::npos)
        return text;
    const size_t exponent = text.find_first_of("eE");
    const std::string_view mantissa = std::string_view(text).substr(0, exponent);
    if (mantissa.find_first_of("123456789") == std::string_view::npos)
        text[minus] = ' ';
    return text;
}

// The general form at a given number of significant digits, or its
// exponent form whatever the size of the value.
std::string generalForm(double value, int digits, bool exponentForm = false)
{
    const std::string sci = printfDouble(("%." + std::to_string(digits - 1) + "e").c_str(), value);
    const size_t e = sci.find('e');
    const int exponent = std::atoi(sci.c_str() + e + 1);
    // The exponent form only where the digits cannot show the integer part,
    // or for values below 1E-5.
    if (exponentForm || exponent >= digits || std::fabs(value) < 1e-5) {
        std::string mantissa = sci.substr(0, e);
        if (mantissa.find('.') != std::string::npos) {
            while (mantissa.back() == '0')
                mantissa.pop_back();
            if (mantissa.back() == '.')
                mantissa.pop_back();
        }
        return withComma(mantissa) + "E" + (exponent < 0 ? "-" : "") + std::to_string(std::abs(exponent));
    }
    const int decimals = std::max(0, digits - 1 - exponent);
    std::string fixed = printfDouble(("%." + std::to_string(decimals) + "f").c_str(), value);
    if (fixed.find('.') != std::string::npos) {
        while (fixed.back() == '0')
            fixed.pop_back();
        if (fixed.back() == '.')
            fixed.pop_back();
    }
    if (fixed == "-0")
        fixed = "0";
    return withComma(fixed);
}

size_t characterCount(std::string_view text)
{
    // UTF-8: every byte that does not continue a character starts one.
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

} // namespace

bool fits(std::string_view text, DisplayWidth width)
{
    return characterCount(text) <= static_cast<size_t>(std::max(width.characters, 0));
}

std::string formatCurrent(double value, DisplayWidth width)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    std::string text = withComma(withoutSignOfZero(printfDouble("%6.3f", value)));
    if (!fits(text, width))
        return nonFinite(value > 0 ? HUGE_VAL : -HUGE_VAL);
    return text;
}

std::string formatGeneral(double value, DisplayWidth width)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    if (value == 0)
        return "0";
    // Up to 15 significant digits, fewer where the display is narrower, and
    // a small value in the exponent form before it would read as zero.
    for (const bool exponentForm : {false, true}) {
        for (int digits = 15; digits >= 1; --digits) {
            std::string text = generalForm(value, digits, exponentForm);
            if (fits(text, width))
                return text;
        }
    }
    // Not even one digit with its exponent fits: a tiny value reads as zero,
    // a large one as unbounded.
    if (std::fabs(value) < 1)
        return "0";
    return nonFinite(value > 0 ? HUGE_VAL : -HUGE_VAL);
}

std::string formatResult(double value)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    return withoutSignOfZero(printfDouble("%7.2f", value));
}

} // namespace common
