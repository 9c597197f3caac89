/*
 * Turns doubles into text with a decimal comma, either through the common formatters or by
 * rewriting snprintf's output.
 */
#include "numbers.h"

#include "numtext.h"

#include <cstdio>

namespace key {

namespace {

std::string trimmed(std::string s)
{
    const auto first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

} // namespace

std::string current(double kA) { return trimmed(common::formatCurrent(kA)); }

std::string general(double value) { return common::formatGeneral(value); }

std::string seconds(double value)
{
    std::string s = common::formatGeneral(value);
    // 2 becomes "2,0"; a text in exponent form stays as it is, since ",0" after the exponent would
    // spoil it.
    if (s.find(',') == std::string::npos && s.find('E') == std::string::npos)
        s += ",0";
    return s;
}

std::string fixed(double value, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string s(buffer);
    for (char &c : s)
        if (c == '.')
            c = ',';
    // No minus before a value that rounds to zero.
    const bool negativeZero = s.starts_with("-") && s.find_first_not_of("-0,") == std::string::npos;
    // With two decimals -0.004 gives "-0,00" and loses its sign; "-0,01" keeps it.
    return negativeZero ? s.substr(1) : s;
}

} // namespace key
