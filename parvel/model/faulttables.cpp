#include "rules.h"

#include <vector>

namespace parvel::rules {

namespace {

const FaultRow kOtherwise{always, false, Cur::Zero, Cur::Zero, {K, K, K, K, K, K}, Next::Protect};

// K1 is the only point that tests the breaker symbols; the others test the
// switches.
const std::vector<FaultRow> kFaultTables[kFaultPoints + 1] = {
    {},
    {   // K1
        {[](const View &v) { return v.Closed(1); }, true, Cur::Ik0, Cur::Zero,
         {K, K, T::FIw1, Z, Z, Z}, Next::ProtectThenSets},
        {[](const View &v) { return v.Open(2) || v.Open(3) || v.Open(4); }, true, Cur::Zero, Cur::Zero,
         {T::F0, T::F0, Z, Z, Z, Z}, Next::End},
        {[](const View &v) { return v.Closed(2) && v.Closed(3) && v.Closed(4); }, true, Cur::Ik08, Cur::TwiceIw1,
         {T::FIw1, T::FIw2, Z, T::FIw1, T::FIw1, T::FIw1}, Next::End},
    },
    {   // K2
        {[](const View &v) { return v.Off(1) && (!v.On(2) || v.Off(3) || v.Off(4)); }, true, Cur::Zero, Cur::Zero,
         AllF0, Next::End},
        {[](const View &v) { return v.On(1) && !(v.On(2) && v.On(3) && v.On(4)); }, true, Cur::Ik02, Cur::Zero,
         {T::FIw1, T::FIw2, T::FIw1, Z, Z, Z}, Next::Protect},
        {[](const View &v) { return !v.On(1) && v.On(2) && v.On(3) && v.On(4); }, true, Cur::Ik06, Cur::Ik06,
         {T::FIw2, T::F2Iw2, Z, T::FIw2, T::FIw2, T::FIw2}, Next::Protect},
        {[](const View &v) { return v.OnAll(); }, true, Cur::Inear, Cur::Ifar,
         {T::FIw1mIw2, T::F2Iw2, T::FIw1, T::FIw2, T::FIw2, T::FIw2}, Next::Protect},
        kOtherwise,
    },
    {   // K3
        {[](const View &v) { return !v.On(1) && (v.Off(2) || v.Off(3) || v.Off(4)); }, true, Cur::Zero, Cur::Zero,
         AllF0, Next::Protect},
        {[](const View &v) { return v.On(1) && (v.Off(2) || v.Off(3) || v.Off(4)); }, true, Cur::Ik04, Cur::Zero,
         {T::FIw1mIw2, T::FIw2, T::FIw1, T::FIw2, T::FIw2, T::FIw2}, Next::Protect},
        {[](const View &v) { return !v.On(1) && v.On(2) && v.On(3) && v.On(4); }, true, Cur::Zero, Cur::Ik04,
         {T::FIw2mIw1, T::F2Iw2, T::FIw1, T::FIw2, T::FIw2, T::FIw2}, Next::Protect},
        {[](const View &v) { return v.OnAll(); }, true, Cur::Ik04, Cur::Ik04,
         {T::FIw1mIw2, T::F2Iw2, T::FIw1, T::FIw2, T::FIw1, T::FIw2}, Next::Protect},
        kOtherwise,
    },
    {   // K4
        {[](const View &v) { return v.Off(2) && (!v.On(1) || v.Off(3) || v.Off(4)); }, true, Cur::Zero, Cur::Zero,
         AllF0, Next::End},
        {[](const View &v) { return v.On(2) && (v.Off(1) || v.Off(3) || v.Off(4)); }, true, Cur::Zero, Cur::Ik0,
         {T::FIw2mIw1, T::FIw1, T::FIw1, T::FIw2, T::FIw1, T::FIw1}, Next::End},
        {[](const View &v) { return !v.On(2) && v.On(1) && v.On(3) && v.On(4); }, true, Cur::Ik08, Cur::Zero,
         {T::FIw1mIw2, T::F2Iw1, T::FIw1, T::FIw2, T::FIw1, T::FIw1}, Next::End},
        {[](const View &v) { return v.OnAll(); }, true, Cur::Zero, Cur::Ik0,
         {T::FIw2mIw1, T::F2Iw1, T::FIw1, T::FIw2, T::FIw1, T::FIw1}, Next::Protect},
        kOtherwise,
    },
    {   // K5
        {[](const View &v) { return v.Off(2) && (!v.On(1) || v.Off(3) || v.Off(4)); }, true, Cur::Zero, Cur::Zero,
         AllF0, Next::End},
        {[](const View &v) { return v.On(2) && !(v.On(1) && v.On(3) && v.On(4)); }, true, Cur::Zero, Cur::Ik02,
         {T::FIw2mIw1, T::FIw1, Z, T::FIw2, Z, Z}, Next::End},
        {[](const View &v) { return !v.On(2) && v.On(1) && v.On(3) && v.On(4); }, true, Cur::Ik06, Cur::Zero,
         {T::FIw1, T::F2Iw1, T::FIw1, Z, T::FIw1, T::FIw1}, Next::Protect},
        {[](const View &v) { return v.OnAll(); }, true, Cur::Ifar, Cur::Inear,
         {T::FIw2mIw1, T::F2Iw1, T::FIw1, T::FIw2, T::FIw1, T::FIw1}, Next::Protect},
        kOtherwise,
    },
    {   // K6
        {[](const View &v) { return !v.On(2) && (v.Off(1) || v.Off(3) || v.Off(4)); }, true, Cur::Zero, Cur::Zero,
         AllF0, Next::End},
        {[](const View &v) { return v.On(2) && (v.Off(1) || v.Off(3) || v.Off(4)); }, true, Cur::Zero, Cur::Ik04,
         {T::FIw2mIw1, T::FIw1, T::FIw1, T::FIw2, T::FIw1, T::FIw1}, Next::End},
        {[](const View &v) { return !v.On(2) && v.On(1) && v.On(3) && v.On(4); }, true, Cur::Ik04, Cur::Zero,
         {T::FIw1mIw2, T::F2Iw1, T::FIw1, T::FIw2, T::FIw1, T::FIw1}, Next::End},
        {[](const View &v) { return v.OnAll(); }, true, Cur::Ik04, Cur::Ik04,
         {T::FIw1mIw2, T::F2Iw1, T::FIw1, T::FIw2, T::FIw1, T::FIw1}, Next::Protect},
        kOtherwise,
    },
    {   // K7: Q5 enters no row
        {[](const View &v) { return !v.On(2) && (v.Off(1) || v.Off(3) || v.Off(4)); }, true, Cur::Zero, Cur::Zero,
         AllF0, Next::End},
        {[](const View &v) { return !v.On(1) && (!v.On(2) || (!v.On(3) && !v.On(4))); }, true, Cur::Zero, Cur::Zero,
         AllF0, Next::End},
        {[](const View &v) { return v.On(1) && v.On(3) && (!v.On(2) || !v.On(4)); }, true, Cur::Ik04, Cur::Zero,
         {T::FIw1mIw2, T::FIw1mIw2, T::FIw1, T::FIw2, T::FIw1, T::FIw2}, Next::End},
        {[](const View &v) { return v.On(2) && v.On(4) && (!v.On(1) || !v.On(3)); }, true, Cur::Zero, Cur::Ik04,
         {T::FIw2, T::FIw2, T::FIw1, T::FIw2, T::FIw1, T::FIw2}, Next::End},
        {[](const View &v) { return v.OnAll(); }, true, Cur::Iext, Cur::Iext,
         {T::FIw1mIw2, T::FIw1mIw2, T::FIw1, T::FIw2, T::FIw1, T::FIw2}, Next::End},
        kOtherwise,
    },
};

} // namespace

std::span<const FaultRow> faultRows(int point)
{
    return kFaultTables[point];
}

} // namespace parvel::rules
