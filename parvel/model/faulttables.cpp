/*
 * Holds, for each of the seven fault points, the ordered list of rows that says what a fault there
 * shows. A row joins a condition on a View with two currents, six display entries and the step
 * that follows, so behaviour is changed by editing rows, not control flow. Nothing here evaluates
 * a condition or carries out a result: a caller takes a point's list from faultRows and applies
 * the conditions to its own View. The lists are constant and position in the outer array is their
 * sole link to a point's number, so their order must stay K1 to K7.
 */
#include "rules.h"

#include <tuple>
#include <vector>

namespace parvel::rules {

namespace {

// Closes the lists of K2 to K7 and is the one row whose flag is false; it keeps all six displays
// and goes on to Next::Protect. It is needed because a switch can be neither On nor Off. With
// switches 1 to 4 all in that state at K2, Off(1), On(1) and On(2) are all false, so none of the
// four specific rows holds and this one is left. K1's list ends without it. It must be defined
// ahead of the tables, which copy it.
const FaultRow kOtherwise{always, false, Cur::Zero, Cur::Zero, {Keep, Keep, Keep, Keep, Keep, Keep}, Next::Protect};

// By fault point. K1 is the only point that tests the breaker symbols; the
// others test the switches.
// clang-format off
const auto kFaultTables = std::to_array<std::vector<FaultRow>>({
    {   // K1
        {[](const View &v) { return v.Closed(1); }, true, Cur::Ik0, Cur::Zero,
         {Keep, Keep, Txt::FIw1, Zero, Zero, Zero}, Next::ProtectThenSets},
        {[](const View &v) { return v.Open(2) || v.Open(3) || v.Open(4); }, true, Cur::Zero, Cur::Zero,
         {Txt::F0, Txt::F0, Zero, Zero, Zero, Zero}, Next::End},
        {[](const View &v) { return v.Closed(2) && v.Closed(3) && v.Closed(4); }, true, Cur::Ik08, Cur::TwiceIw1,
         {Txt::FIw1, Txt::FIw2, Zero, Txt::FIw1, Txt::FIw1, Txt::FIw1}, Next::End},
    },
    {   // K2
        {[](const View &v) { return v.Off(1) && (!v.On(2) || v.Off(3) || v.Off(4)); }, true, Cur::Zero, Cur::Zero,
         AllF0, Next::End},
        {[](const View &v) { return v.On(1) && !(v.On(2) && v.On(3) && v.On(4)); }, true, Cur::Ik02, Cur::Zero,
         {Txt::FIw1, Txt::FIw2, Txt::FIw1, Zero, Zero, Zero}, Next::Protect},
        {[](const View &v) { return !v.On(1) && v.On(2) && v.On(3) && v.On(4); }, true, Cur::Ik06, Cur::Ik06,
         {Txt::FIw2, Txt::F2Iw2, Zero, Txt::FIw2, Txt::FIw2, Txt::FIw2}, Next::Protect},
        {[](const View &v) { return v.OnAll(); }, true, Cur::Inear, Cur::Ifar,
         {Txt::FIw1mIw2, Txt::F2Iw2, Txt::FIw1, Txt::FIw2, Txt::FIw2, Txt::FIw2}, Next::Protect},
        kOtherwise,
    },
    {   // K3
        {[](const View &v) { return !v.On(1) && (v.Off(2) || v.Off(3) || v.Off(4)); }, true, Cur::Zero, Cur::Zero,
         AllF0, Next::Protect},
        {[](const View &v) { return v.On(1) && (v.Off(2) || v.Off(3) || v.Off(4)); }, true, Cur::Ik04, Cur::Zero,
         {Txt::FIw1mIw2, Txt::FIw2, Txt::FIw1, Txt::FIw2, Txt::FIw2, Txt::FIw2}, Next::Protect},
        {[](const View &v) { return !v.On(1) && v.On(2) && v.On(3) && v.On(4); }, true, Cur::Zero, Cur::Ik04,
         {Txt::FIw2mIw1, Txt::F2Iw2, Txt::FIw1, Txt::FIw2, Txt::FIw2, Txt::FIw2}, Next::Protect},
        {[](const View &v) { return v.OnAll(); }, true, Cur::Ik04, Cur::Ik04,
         {Txt::FIw1mIw2, Txt::F2Iw2, Txt::FIw1, Txt::FIw2, Txt::FIw1, Txt::FIw2}, Next::Protect},
        kOtherwise,
    },
    {   // K4
        {[](const View &v) { return v.Off(2) && (!v.On(1) || v.Off(3) || v.Off(4)); }, true, Cur::Zero, Cur::Zero,
         AllF0, Next::End},
        {[](const View &v) { return v.On(2) && (v.Off(1) || v.Off(3) || v.Off(4)); }, true, Cur::Zero, Cur::Ik0,
         {Txt::FIw2mIw1, Txt::FIw1, Txt::FIw1, Txt::FIw2, Txt::FIw1, Txt::FIw1}, Next::End},
        {[](const View &v) { return !v.On(2) && v.On(1) && v.On(3) && v.On(4); }, true, Cur::Ik08, Cur::Zero,
         {Txt::FIw1mIw2, Txt::F2Iw1, Txt::FIw1, Txt::FIw2, Txt::FIw1, Txt::FIw1}, Next::End},
        {[](const View &v) { return v.OnAll(); }, true, Cur::Zero, Cur::Ik0,
         {Txt::FIw2mIw1, Txt::F2Iw1, Txt::FIw1, Txt::FIw2, Txt::FIw1, Txt::FIw1}, Next::Protect},
        kOtherwise,
    },
    {   // K5
        {[](const View &v) { return v.Off(2) && (!v.On(1) || v.Off(3) || v.Off(4)); }, true, Cur::Zero, Cur::Zero,
         AllF0, Next::End},
        {[](const View &v) { return v.On(2) && !(v.On(1) && v.On(3) && v.On(4)); }, true, Cur::Zero, Cur::Ik02,
         {Txt::FIw2mIw1, Txt::FIw1, Zero, Txt::FIw2, Zero, Zero}, Next::End},
        {[](const View &v) { return !v.On(2) && v.On(1) && v.On(3) && v.On(4); }, true, Cur::Ik06, Cur::Zero,
         {Txt::FIw1, Txt::F2Iw1, Txt::FIw1, Zero, Txt::FIw1, Txt::FIw1}, Next::Protect},
        {[](const View &v) { return v.OnAll(); }, true, Cur::Ifar, Cur::Inear,
         {Txt::FIw2mIw1, Txt::F2Iw1, Txt::FIw1, Txt::FIw2, Txt::FIw1, Txt::FIw1}, Next::Protect},
        kOtherwise,
    },
    {   // K6
        {[](const View &v) { return !v.On(2) && (v.Off(1) || v.Off(3) || v.Off(4)); }, true, Cur::Zero, Cur::Zero,
         AllF0, Next::End},
        {[](const View &v) { return v.On(2) && (v.Off(1) || v.Off(3) || v.Off(4)); }, true, Cur::Zero, Cur::Ik04,
         {Txt::FIw2mIw1, Txt::FIw1, Txt::FIw1, Txt::FIw2, Txt::FIw1, Txt::FIw1}, Next::End},
        {[](const View &v) { return !v.On(2) && v.On(1) && v.On(3) && v.On(4); }, true, Cur::Ik04, Cur::Zero,
         {Txt::FIw1mIw2, Txt::F2Iw1, Txt::FIw1, Txt::FIw2, Txt::FIw1, Txt::FIw1}, Next::End},
        {[](const View &v) { return v.OnAll(); }, true, Cur::Ik04, Cur::Ik04,
         {Txt::FIw1mIw2, Txt::F2Iw1, Txt::FIw1, Txt::FIw2, Txt::FIw1, Txt::FIw1}, Next::Protect},
        kOtherwise,
    },
    {   // K7: Q5 enters no row
        {[](const View &v) { return !v.On(2) && (v.Off(1) || v.Off(3) || v.Off(4)); }, true, Cur::Zero, Cur::Zero,
         AllF0, Next::End},
        {[](const View &v) { return !v.On(1) && (!v.On(2) || (!v.On(3) && !v.On(4))); }, true, Cur::Zero, Cur::Zero,
         AllF0, Next::End},
        {[](const View &v) { return v.On(1) && v.On(3) && (!v.On(2) || !v.On(4)); }, true, Cur::Ik04, Cur::Zero,
         {Txt::FIw1mIw2, Txt::FIw1mIw2, Txt::FIw1, Txt::FIw2, Txt::FIw1, Txt::FIw2}, Next::End},
        {[](const View &v) { return v.On(2) && v.On(4) && (!v.On(1) || !v.On(3)); }, true, Cur::Zero, Cur::Ik04,
         {Txt::FIw2, Txt::FIw2, Txt::FIw1, Txt::FIw2, Txt::FIw1, Txt::FIw2}, Next::End},
        {[](const View &v) { return v.OnAll(); }, true, Cur::Iext, Cur::Iext,
         {Txt::FIw1mIw2, Txt::FIw1mIw2, Txt::FIw1, Txt::FIw2, Txt::FIw1, Txt::FIw2}, Next::End},
        kOtherwise,
    },
});
// clang-format on
static_assert(std::tuple_size_v<decltype(kFaultTables)> == kFaultPointCount, "rows for every fault point");

} // namespace

// Lends out the list of one point without copying it. The span points into a constant table with
// static lifetime, so a caller may keep it, but must not ask for it from another file's static
// initialiser, since the vectors are themselves built during start-up. Rows come in table order,
// and more than one can hold for the same View: at K1 with breakers 1 to 4 closed, both the first
// and the third condition are true.
std::span<const FaultRow> faultRows(int point)
{
    // Points count from 1 and the array from 0, so K1 reads index 0 and K7 index 6. Point 0
    // becomes -1, which the cast turns into a huge index, and point 8 becomes index 7; at() throws
    // std::out_of_range for both.
    return kFaultTables.at(static_cast<std::size_t>(point - 1));
}

} // namespace parvel::rules
