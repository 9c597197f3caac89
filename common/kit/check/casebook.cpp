#include "casebook.h"

#include "numtext.h"
#include "texttable.h"

namespace kit::check {

std::string verdictText(Verdict v)
{
    switch (v) {
    case Verdict::Selective: return "селективно";
    case Verdict::Cascade: return "каскадно";
    case Verdict::NonSelective: return "неселективно";
    case Verdict::NotCleared: return "не отключено";
    case Verdict::OutOfZone: return "вне зоны (защита не действует — верно)";
    }
    return {};
}

void Counts::add(Verdict v)
{
    switch (v) {
    case Verdict::Selective: ++selective; break;
    case Verdict::Cascade: ++cascade; break;
    case Verdict::NonSelective: ++nonSelective; break;
    case Verdict::NotCleared: ++notCleared; break;
    case Verdict::OutOfZone: ++outOfZone; break;
    }
}

std::string listText(const std::vector<std::string> &parts, const char *separator)
{
    if (parts.empty())
        return "—";
    std::string text;
    for (const std::string &part : parts) {
        if (!text.empty())
            text += separator;
        text += part;
    }
    return text;
}

void Remark::add(const std::string &part)
{
    if (!text_.empty())
        text_ += "; ";
    text_ += part;
}

std::string pickupDetail(double currentKA, double pickupKA)
{
    return "(" + kit::tables::fixed(currentKA, 3) + " кА при уставке " +
           common::formatGeneral(pickupKA) + " кА)";
}

} // namespace kit::check
