/*
 * Counts verdicts and words the results of a check. Counts keeps one number per verdict, which
 * countsText reads back through of() in the caller's order; the other functions join or format
 * parts of an explanation.
 */
#include "casebook.h"

#include "numtext.h"
#include "texttable.h"

namespace kit::check {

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

int Counts::of(Verdict v) const
{
    switch (v) {
    case Verdict::Selective: return selective;
    case Verdict::Cascade: return cascade;
    case Verdict::NonSelective: return nonSelective;
    case Verdict::NotCleared: return notCleared;
    case Verdict::OutOfZone: return outOfZone;
    }
    // Reached only by a value that is none of the verdicts above.
    return 0;
}

std::string countsText(const Counts &c, std::initializer_list<Verdict> order, CheckWording wording)
{
    std::string text;
    for (Verdict v : order) {
        const VerdictWords &words = verdictWords(v, wording);
        // The first entry uses the heading form, the later ones the counted form after a comma. A
        // verdict with a zero count is still listed.
        text += text.empty() ? words.heading : std::string(", ") + words.counted;
        text += ": " + std::to_string(c.of(v));
    }
    return text;
}

std::string listText(const std::vector<std::string> &parts, const char *separator)
{
    if (parts.empty())
        return "—";
    std::string text;
    for (const std::string &part : parts) {
        // The test is on the text so far, not on the position, so empty leading parts bring no
        // separator: "" and "Q1" give "Q1".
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
    // The current always has three decimals, the pickup only those it needs: 0.3334 and 0.45 give
    // "0,333" and "0,45".
    return "(" + kit::tables::fixed(currentKA, 3) + " кА при уставке " +
           common::formatGeneral(pickupKA) + " кА)";
}

} // namespace kit::check
