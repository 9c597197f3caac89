#pragma once

// What both trainers' checks keep of a tried fault case, and how they word
// it: the verdict, the count of verdicts under the table, which openings fall
// outside the faulted element, and the explanation's parts. Free of Qt, so
// the models link it.

#include "vocabulary.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace kit::check {

// The protection failed the case: its row stands out in the table.
inline bool failed(Verdict v) { return v == Verdict::NonSelective || v == Verdict::NotCleared; }

struct Counts {
    int selective = 0;
    int cascade = 0;
    int nonSelective = 0;
    int notCleared = 0;
    int outOfZone = 0; // apart from the selective ones: nothing was to be disconnected
    void add(Verdict v);
    int of(Verdict v) const;
};

// The counts under a check's table, in the order given:
// "Селективно: 44, селективно (каскадно): 4, неселективно: 0, не отключено: 0".
std::string countsText(const Counts &c, std::initializer_list<Verdict> order, CheckWording wording);

// The actions (trips, openings) whose breaker lies outside the faulted
// element, in their order.
template <typename Action, typename BreakerOf>
std::vector<Action> outside(const std::vector<Action> &actions, const std::vector<int> &element, BreakerOf breakerOf)
{
    std::vector<Action> out;
    for (const Action &a : actions)
        if (std::find(element.begin(), element.end(), breakerOf(a)) == element.end())
            out.push_back(a);
    return out;
}

// Texts joined by `separator`, "—" when there are none.
std::string listText(const std::vector<std::string> &parts, const char *separator);

// The parts of a case's explanation, joined by "; ".
class Remark {
public:
    void add(const std::string &part);
    bool empty() const { return text_.empty(); }
    const std::string &text() const { return text_; }

private:
    std::string text_;
};

// What a protection saw beside its pickup, for "ток не превышает уставку":
// "(0,333 кА при уставке 0,5 кА)".
std::string pickupDetail(double currentKA, double pickupKA);

} // namespace kit::check
