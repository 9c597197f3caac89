/*
 * Holds, for each fault point, the steps the protection takes as a table of scripts, and picks the
 * one that fits the sets in service. The small builder functions turn each action into a Step, so
 * a table row reads as a sequence. Steps nested in a pickup or condition form its body and run
 * only when it holds; steps beside it run regardless. The engine in trainer.cpp walks a script
 * from top to bottom, so a stored current affects only the comparisons and display texts after it.
 */
#include "rules.h"

#include <tuple>

namespace parvel::rules {

namespace {

// Leaves magnitude at its default of true, so a difference counts in either direction: a setting
// of 2 is reached by Iw1 − Iw2 = −3 as well as by 3.
Step picks(int set, Seen seen, std::vector<Step> body)
{
    return {.op = Op::Picks, .n = set, .seen = seen, .body = std::move(body)};
}
// K1 and K4 compare the signed current, not its magnitude: a fault current
// flowing back into the bus must not pick up.
Step picksSigned(int set, Seen seen, std::vector<Step> body)
{
    return {.op = Op::Picks, .n = set, .seen = seen, .magnitude = false, .body = std::move(body)};
}
// The condition is tested when the step is reached, so it sees breakers that earlier steps of the
// same script have opened.
Step when(Cond c, std::vector<Step> body) { return {.op = Op::When, .when = c, .body = std::move(body)}; }
Step openQ(int breaker) { return {.op = Op::Open, .n = breaker}; }
Step tripped(int set) { return {.op = Op::Tripped, .n = set}; }
Step start(int timer) { return {.op = Op::Start, .n = timer}; }
Step setIw1(Cur c) { return {.op = Op::SetIw1, .cur = c}; }
Step setIw2(Cur c) { return {.op = Op::SetIw2, .cur = c}; }
Step show(Pattern p) { return {.op = Op::Show, .show = p}; }
// Writes only TOK1 and TOK2; the four breaker ammeters keep what the fault row or an opening
// breaker has put there.
Step showSets(Txt tok1, Txt tok2) { return show({tok1, tok2, Keep, Keep, Keep, Keep}); }
Step showReset() { return {.op = Op::ShowReset}; }
Step endHandler() { return {.op = Op::EndHandler}; }

enum class Sets { Both, Set1, Set2, Any };

// Order within steps carries meaning. At K1 with both sets, setIw2(Cur::Ik08) stands before the
// pickup of set 2, so that set compares twice the new Iw2, not the one set 1 worked with.
struct Script {
    Sets sets;
    std::vector<Step> steps;
};

// By fault point: its scripts for the sets in service.
// clang-format off
const auto kScripts = std::to_array<std::vector<Script>>({
    {   // K1
        {Sets::Both,
         {picksSigned(1, Seen::Iw1, {openQ(1)}), tripped(1), setIw2(Cur::Ik08),
          picksSigned(2, Seen::TwiceIw2, {start(2)}), tripped(2), showReset(), endHandler()}},
        {Sets::Set1, {picksSigned(1, Seen::Iw1, {openQ(1)}), tripped(1), showReset()}},
    },
    {   // K2
        {Sets::Both,
         {picks(1, Seen::Iw1mIw2, {openQ(1), tripped(1), showSets(Txt::FIw2, Txt::F2Iw2), showReset()}),
          picks(2, Seen::TwiceIw2, {openQ(3), tripped(2), showSets(Txt::FLoad, Txt::FLoad)})}},
        {Sets::Set1, {picks(1, Seen::Iw1mIw2, {openQ(1), tripped(1), showSets(Txt::FIw2, Txt::F2Iw2), showReset()})}},
        {Sets::Set2,
         {picks(2, Seen::TwiceIw2, {openQ(3), tripped(2), showSets(Txt::FIw1mIw2, Txt::F2Iw2), showReset()})}},
    },
    {   // K3
        {Sets::Both,
         {picks(2, Seen::TwiceIw2,
                {openQ(3), tripped(2), showReset(), setIw2(Cur::Zero), setIw1(Cur::Ik04),
                 picks(1, Seen::Iw1, {start(1), tripped(1)})}),
          showSets(Txt::FLoad, Txt::FLoad)}},
        {Sets::Set2,
         {picks(2, Seen::TwiceIw2,
                {openQ(3), tripped(2), showReset(), setIw2(Cur::Zero), setIw1(Cur::Ik04),
                 show({Txt::FIw1, Txt::FIw2, Txt::FIw1, Txt::FIw2, Txt::FIw2, Txt::FIw2})})}},
    },
    {   // K4
        {Sets::Both,
         {picksSigned(1, Seen::Iw2, {openQ(2)}), tripped(1), setIw1(Cur::Ik08),
          picksSigned(2, Seen::TwiceIw1, {start(3)}), tripped(2), showReset()}},
        {Sets::Set1,
         {picksSigned(1, Seen::Iw2, {openQ(2)}), tripped(1), setIw1(Cur::Ik08), setIw2(Cur::Zero),
          show({Txt::FIw1, Txt::F2Iw1, Txt::FIw1, Txt::FIw2, Txt::FIw1, Txt::FIw1}), showReset()}},
    },
    {   // K5
        {Sets::Both,
         {picks(1, Seen::Iw2mIw1, {openQ(2), showSets(Txt::FIw1, Txt::F2Iw1), tripped(1)}),
          picks(2, Seen::TwiceIw1, {openQ(4), showReset(), showSets(Txt::FLoad, Txt::FLoad), tripped(2)})}},
        {Sets::Set1,
         {picks(1, Seen::Iw1mIw2,
                {openQ(2), tripped(1), showSets(Txt::FIw1, Txt::F2Iw1), showReset(), setIw2(Cur::Zero),
                 show({Keep, Keep, Txt::FIw1, Txt::FIw2, Txt::FIw1, Txt::FIw1})})}},
        {Sets::Set2,
         {picks(2, Seen::TwiceIw1,
                {openQ(4), tripped(2), setIw1(Cur::Zero), setIw2(Cur::Ik02),
                 show({Txt::FIw2, Txt::FIw1, Txt::FIw1, Txt::FIw2, Txt::FIw1, Txt::FIw1}), showReset()})}},
    },
    {   // K6
        {Sets::Both,
         {picks(2, Seen::TwiceIw1,
                {openQ(4), tripped(2), setIw1(Cur::Zero), setIw2(Cur::Ik04),
                 picks(1, Seen::Iw2, {start(4), tripped(1), showReset(), showSets(Txt::FIw1, Txt::F2Iw1)})})}},
        {Sets::Set2,
         {setIw1(Cur::Ik04),
          picks(2, Seen::TwiceIw1,
                {openQ(4), tripped(2), showReset(), setIw1(Cur::Zero), setIw2(Cur::Ik04),
                 show({Txt::FIw2, Txt::FIw1, Txt::FIw1, Txt::FIw2, Txt::FIw1, Txt::FIw1})})}},
    },
    {   // K7: beyond Q5 both lines carry the same current, so no set sees
        // anything; the enables are not read.
        {Sets::Any,
         {when([](const View &v) { return v.Closed(1) && v.Closed(2) && v.Closed(3) && v.Closed(4) && v.Closed(5); },
               {openQ(5)}),
          showReset()}},
    },
});
// clang-format on
static_assert(std::tuple_size_v<decltype(kScripts)> == kFaultPointCount, "scripts for every fault point");

} // namespace

const std::vector<Step> *protectionScript(int point, bool set1, bool set2)
{
    // With both sets out of service this also yields Set2, which is why the loop below tests set1
    // || set2 before it compares: only a Sets::Any script can then match.
    const Sets sets = set1 && set2 ? Sets::Both : set1 ? Sets::Set1
                                                       : Sets::Set2;
    // Points count from 1 and the table from 0, so K3 is entry 2. A point outside the table makes
    // at() throw std::out_of_range.
    for (const Script &script : kScripts.at(static_cast<std::size_t>(point - 1))) {
        // The returned address points into the constant table, so the caller may keep it and must
        // not free it.
        if (script.sets == Sets::Any || ((set1 || set2) && script.sets == sets))
            return &script.steps;
    }
    // An ordinary result, not an error: K1 and K4 have no script for set 2 alone, K3 and K6 none
    // for set 1 alone.
    return nullptr;
}

} // namespace parvel::rules
