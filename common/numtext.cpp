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

std::string formatCurrent(double value)
{
    return withComma(printfDouble("%6.3f", value));
}

std::string formatGeneral(double value)
{
    if (!std::isfinite(value))
        return withComma(printfDouble("%g", value));
    if (value == 0)
        return "0";
    // 15 significant digits, then trailing zeros dropped; scientific form
    // only for values with more integer digits than that or below 1E-5.
    const std::string sci = printfDouble("%.14e", value);
    const size_t e = sci.find('e');
    const int exponent = std::atoi(sci.c_str() + e + 1);
    if (exponent >= 15 || std::fabs(value) < 1e-5) {
        std::string mantissa = sci.substr(0, e);
        while (mantissa.back() == '0')
            mantissa.pop_back();
        if (mantissa.back() == '.')
            mantissa.pop_back();
        return withComma(mantissa) + "E" + (exponent < 0 ? "-" : "") + std::to_string(std::abs(exponent));
    }
    const int decimals = std::max(0, 14 - exponent);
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

std::string formatResult(double value)
{
    return printfDouble("%7.2f", value);
}

} // namespace common
