/*
 * Holds the breaker rules as tables: conditions on the breakers and the fault, each paired with
 * the pattern of texts it puts on the displays. The accessors at the end pick a breaker's rules by
 * its number, counted from 1. Conditions within a rule can overlap, as when both lines are in
 * service and the test for one line holds as well, so the order of the rows is part of the rule.
 */
#include "rules.h"

namespace parvel::rules {

namespace {

// A pattern lists the two sets first, then the ammeters of Q1 to Q4. A computed current of nothing
// reads " 0,000", while Zero writes a plain "0", so the two are not interchangeable.
constexpr Pattern Q3own{Txt::FIw1mIw2, Txt::F2Iw2, Txt::FIw1, Zero, Zero, Zero};
constexpr Pattern Q1other{Txt::FIw2mIw1, Txt::FIw1, Keep, Keep, Keep, Keep};
constexpr Pattern Q3other{Txt::FIw2, Txt::FIw1, Zero, Txt::FIw2, Zero, Zero};
constexpr Pattern Q2other{Txt::FIw1mIw2, Txt::FIw2, Txt::FIw1, Zero, Zero, Zero};
constexpr Pattern Q4own{Txt::FIw2mIw1, Txt::F2Iw1, Txt::FIw1, Txt::FIw2, Zero, Zero};

const FinalStep kLine2Remains{[](const View &v) { return !(v.On(2) && v.On(4) && v.On(5)); }, always, LoadLine2F};
// Off(1) and On(1) are not opposites: a switch clicked twice is neither. Then, with Q3 and Q5 on,
// both conditions fail and the displays keep their texts.
const FinalStep kLine1Remains{[](const View &v) { return v.Off(1) || !v.On(3) || !v.On(5); },
                              [](const View &v) { return v.On(1); }, LoadLine1F};

const OpeningRule kQ1Opening{
    {{[](const View &v) { return v.Open(3); }, LoadLine2F},
     {[](const View &v) { return v.Open(2) || v.Open(4); }, ZeroAll}},
    [](const View &v) { return v.On(2) && v.On(4) && v.On(3); },
    {{Cur::Ik08, Cur::TwiceIw1, {Txt::FIw1, Txt::FIw2, Zero, Txt::FIw1, Txt::FIw1, Txt::FIw1}},
     {Cur::Ik06, Cur::Ik06, {Txt::FIw2, Txt::F2Iw2, Zero, Txt::FIw2, Txt::FIw2, Txt::FIw2}},
     {Cur::Zero, Cur::Ik04, {Txt::FIw2mIw1, Txt::F2Iw2, Keep, Keep, Keep, Keep}}},
    {[](const View &v) { return v.Open(2); }, ZeroSets},
    {{Cur::Zero, Cur::Ik0, Q1other}, {Cur::Zero, Cur::Ik02, Q1other}, {Cur::Zero, Cur::Ik04, Q1other}},
    kLine2Remains,
};

// Here the own rows are K4 to K6 and the later ones K1 to K3. K5 leaves Iw2 at zero, so the second
// set is doubled from Iw1: 1,804 gives 3,608.
const OpeningRule kQ2Opening{
    {{[](const View &v) { return v.Open(4); }, LoadLine1},
     {[](const View &v) { return v.Open(1) || v.Open(3); }, ZeroAll}},
    [](const View &v) { return v.Closed(1) && v.Closed(4) && v.Closed(3); },
    {{Cur::Ik08, Cur::TwiceIw1, {Txt::FIw1, Txt::FIw2, Txt::FIw1, Zero, Txt::FIw1, Txt::FIw1}},
     {Cur::Ik06, Cur::Zero, {Txt::FIw1, Txt::F2Iw1, Txt::FIw1, Zero, Txt::FIw1, Txt::FIw1}},
     {Cur::Ik04, Cur::Zero, {Txt::FIw1mIw2, Txt::F2Iw1, Txt::FIw1, Zero, Txt::FIw1, Txt::FIw1}}},
    {[](const View &v) { return v.Open(1); }, ZeroAll},
    {{Cur::Ik0, Cur::Zero, Q2other}, {Cur::Ik02, Cur::Zero, Q2other}, {Cur::Ik04, Cur::Zero, Q2other}},
    kLine1Remains,
};

const OpeningRule kQ3Opening{
    {{[](const View &v) { return v.Open(1); }, LoadLine2F},
     {[](const View &v) { return (v.Open(2) || v.Open(4)) && v.Open(1); }, ZeroAll}},
    [](const View &v) { return v.Closed(1); },
    {{Cur::Ik0, Cur::Zero, Q3own}, {Cur::Ik02, Cur::Zero, Q3own}, {Cur::Ik04, Cur::Zero, Q3own}},
    {[](const View &v) { return v.Open(2); }, ZeroAll},
    {{Cur::Zero, Cur::Ik0, Q3other}, {Cur::Zero, Cur::Ik02, Q3other}, {Cur::Zero, Cur::Ik04, Q3other}},
    kLine2Remains,
};

const OpeningRule kQ4Opening{
    {{[](const View &v) { return v.Open(2); }, LoadLine1F},
     {[](const View &v) { return (v.Open(1) || v.Open(3)) && v.Open(2); }, ZeroAll}},
    [](const View &v) { return v.Closed(2); },
    {{Cur::Zero, Cur::Ik0, Q4own}, {Cur::Zero, Cur::Ik02, Q4own}, {Cur::Zero, Cur::Ik04, Q4own}},
    {[](const View &v) { return v.Open(1); }, ZeroAll},
    {{Cur::Ik0, Cur::Zero, Q2other}, {Cur::Ik02, Cur::Zero, Q2other}, {Cur::Ik04, Cur::Zero, Q2other}},
    kLine1Remains,
};

// K7 lies beyond Q5, so opening Q5 clears it and zeroes all the displays; a line fault is not
// behind Q5 and is asked about separately.
const LoadOpeningRule kLoadOpening{[](const View &v) { return v.LineFault(); }, ZeroAll};

// Line 1 (Q1, Q3) carries load once both its ends and Q5 are switched on.
const ClosingRule kLineOneClosing = {
    {[](const View &v, int p) { return v.On(p) && v.On(5) && v.On(2) && v.On(4); }, LoadBoth},
    {[](const View &v, int p) { return v.On(p) && v.On(5); }, LoadLine1},
    {[](const View &v, int) { return !(v.On(2) && v.On(4)); }, ZeroAll},
};

// Line 2 (Q2, Q4): tested against line 1 the other way round.
const ClosingRule kLineTwoClosing = {
    {[](const View &v, int p) { return v.On(p) && v.On(5) && !(v.On(1) && v.On(3)); }, LoadLine2},
    {[](const View &v, int p) { return !v.On(p) && v.On(5) && v.On(1) && v.On(3); }, LoadLine1},
    {[](const View &v, int p) { return v.On(p) && v.On(5) && v.On(1) && v.On(3); }, LoadBoth},
    {[](const View &v, int p) { return (!v.On(p) && !v.On(5)) || !v.On(1) || (!v.On(3) && !v.On(5)); },
     ZeroBreakers},
};

// Q5: a line fault keeps its currents; otherwise the lines in service carry
// the load.
const ClosingRule kLoadClosing = {
    {[](const View &v, int) { return v.LineFault(); }, KeepAll},
    {[](const View &v, int) { return v.On(1) && v.On(3) && v.On(2) && v.On(4); }, LoadBothAmmeters},
    {[](const View &v, int) { return v.On(1) && v.On(3); }, LoadLine1},
    {[](const View &v, int) { return v.On(2) && v.On(4); }, LoadLine2},
    {[](const View &, int) { return true; }, ZeroAll},
};

// What opening and closing each breaker does, by breaker number: a line
// breaker has an opening rule of its own, the load breaker that of the
// feeder.
struct BreakerRules {
    // Null for Q5, which has loadOpening instead; exactly one of the two is set in each row.
    const OpeningRule *opening;
    const LoadOpeningRule *loadOpening;
    const ClosingRule *closing;
};

// The row's position is the breaker number less one, so rows must stay in the order Q1 to Q5; the
// size check below cannot notice a swap.
constexpr auto kBreakerRules = std::to_array<BreakerRules>({
    {&kQ1Opening, nullptr, &kLineOneClosing},
    {&kQ2Opening, nullptr, &kLineTwoClosing},
    {&kQ3Opening, nullptr, &kLineOneClosing},
    {&kQ4Opening, nullptr, &kLineTwoClosing},
    {nullptr, &kLoadOpening, &kLoadClosing},
});
static_assert(kBreakerRules.size() == kBreakerCount, "a row of rules per breaker");

// The breaker each trip timer opens, Timer1 … Timer4.
constexpr auto kTimerActions = std::to_array<TimerAction>({{1, false}, {3, false}, {4, false}, {2, true}});
static_assert(kTimerActions.size() == kTripTimerCount, "an action per trip timer");

// A number outside the table throws std::out_of_range; 0 wraps to a huge index and is caught too.
const BreakerRules &rulesOf(int breaker) { return kBreakerRules.at(static_cast<std::size_t>(breaker - 1)); }

} // namespace

const OpeningRule *openingRule(int breaker) { return rulesOf(breaker).opening; }
const LoadOpeningRule *loadOpeningRule(int breaker) { return rulesOf(breaker).loadOpening; }
// Returned by reference because every row has a closing rule, unlike the opening pointers, which
// callers must test.
const ClosingRule &closingRule(int breaker) { return *rulesOf(breaker).closing; }
TimerAction timerAction(int timer) { return kTimerActions.at(static_cast<std::size_t>(timer - 1)); }

// Looks through the ends of the breaker's line for the one that differs: 1 gives 3, 4 gives 2.
int partnerOf(int breaker)
{
    for (int end : breakersOfLine(parvel::breaker(breaker).line))
        if (end != breaker)
            return end;
    // 0 is no breaker number, and passing it to the rule lookups would throw.
    return 0;
}

} // namespace parvel::rules
