#include "rules.h"

namespace parvel::rules {

namespace {

constexpr Pattern Q3own{T::FIw1mIw2, T::F2Iw2, T::FIw1, Z, Z, Z};
constexpr Pattern Q1other{T::FIw2mIw1, T::FIw1, K, K, K, K};
constexpr Pattern Q3other{T::FIw2, T::FIw1, Z, T::FIw2, Z, Z};
constexpr Pattern Q2other{T::FIw1mIw2, T::FIw2, T::FIw1, Z, Z, Z};
constexpr Pattern Q4own{T::FIw2mIw1, T::F2Iw1, T::FIw1, T::FIw2, Z, Z};

const FinalStep kLine2Remains{[](const View &v) { return !(v.On(2) && v.On(4) && v.On(5)); }, always, LoadLine2F};
const FinalStep kLine1Remains{[](const View &v) { return v.Off(1) || !v.On(3) || !v.On(5); },
                              [](const View &v) { return v.On(1); }, LoadLine1F};

const OpeningRule kOpeningRules[5] = {
    {},
    {   // Q1
        1,
        {{[](const View &v) { return v.Open(3); }, LoadLine2F},
         {[](const View &v) { return v.Open(2) || v.Open(4); }, ZeroAll}},
        [](const View &v) { return v.On(2) && v.On(4) && v.On(3); },
        {{Cur::Ik08, Cur::TwiceIw1, {T::FIw1, T::FIw2, Z, T::FIw1, T::FIw1, T::FIw1}},
         {Cur::Ik06, Cur::Ik06, {T::FIw2, T::F2Iw2, Z, T::FIw2, T::FIw2, T::FIw2}},
         {Cur::Zero, Cur::Ik04, {T::FIw2mIw1, T::F2Iw2, K, K, K, K}}},
        {[](const View &v) { return v.Open(2); }, ZeroSets},
        {{Cur::Zero, Cur::Ik0, Q1other}, {Cur::Zero, Cur::Ik02, Q1other}, {Cur::Zero, Cur::Ik04, Q1other}},
        kLine2Remains,
    },
    {   // Q2
        2,
        {{[](const View &v) { return v.Open(4); }, LoadLine1},
         {[](const View &v) { return v.Open(1) || v.Open(3); }, ZeroAll}},
        [](const View &v) { return v.Closed(1) && v.Closed(4) && v.Closed(3); },
        {{Cur::Ik08, Cur::TwiceIw1, {T::FIw1, T::FIw2, T::FIw1, Z, T::FIw1, T::FIw1}},
         {Cur::Ik06, Cur::Zero, {T::FIw1, T::F2Iw1, T::FIw1, Z, T::FIw1, T::FIw1}},
         {Cur::Ik04, Cur::Zero, {T::FIw1mIw2, T::F2Iw1, T::FIw1, Z, T::FIw1, T::FIw1}}},
        {[](const View &v) { return v.Open(1); }, ZeroAll},
        {{Cur::Ik0, Cur::Zero, Q2other}, {Cur::Ik02, Cur::Zero, Q2other}, {Cur::Ik04, Cur::Zero, Q2other}},
        kLine1Remains,
    },
    {   // Q3
        1,
        {{[](const View &v) { return v.Open(1); }, LoadLine2F},
         {[](const View &v) { return (v.Open(2) || v.Open(4)) && v.Open(1); }, ZeroAll}},
        [](const View &v) { return v.Closed(1); },
        {{Cur::Ik0, Cur::Zero, Q3own}, {Cur::Ik02, Cur::Zero, Q3own}, {Cur::Ik04, Cur::Zero, Q3own}},
        {[](const View &v) { return v.Open(2); }, ZeroAll},
        {{Cur::Zero, Cur::Ik0, Q3other}, {Cur::Zero, Cur::Ik02, Q3other}, {Cur::Zero, Cur::Ik04, Q3other}},
        kLine2Remains,
    },
    {   // Q4
        2,
        {{[](const View &v) { return v.Open(2); }, LoadLine1F},
         {[](const View &v) { return (v.Open(1) || v.Open(3)) && v.Open(2); }, ZeroAll}},
        [](const View &v) { return v.Closed(2); },
        {{Cur::Zero, Cur::Ik0, Q4own}, {Cur::Zero, Cur::Ik02, Q4own}, {Cur::Zero, Cur::Ik04, Q4own}},
        {[](const View &v) { return v.Open(1); }, ZeroAll},
        {{Cur::Ik0, Cur::Zero, Q2other}, {Cur::Ik02, Cur::Zero, Q2other}, {Cur::Ik04, Cur::Zero, Q2other}},
        kLine1Remains,
    },
};

// Closing: Q1 and Q3 share a rule, Q2 and Q4 another, each with its partner

constexpr Closing kClosings[kBreakers + 1] = {
    {CloseRule::Load, 0},
    {CloseRule::LineOne, 3}, {CloseRule::LineTwo, 4}, {CloseRule::LineOne, 1}, {CloseRule::LineTwo, 2},
    {CloseRule::Load, 0},
};


constexpr TimerAction kTimerActions[kTripTimers + 1] = {{0, false}, {1, false}, {3, false}, {4, false}, {2, true}};

} // namespace

const OpeningRule &openingRule(int breaker) { return kOpeningRules[breaker]; }
Closing closingRule(int breaker) { return kClosings[breaker]; }
TimerAction timerAction(int timer) { return kTimerActions[timer]; }

int lineOf(int point)
{
    if (point >= 1 && point <= 3)
        return 1;
    if (point >= 4 && point <= 6)
        return 2;
    return 0;
}

} // namespace parvel::rules
