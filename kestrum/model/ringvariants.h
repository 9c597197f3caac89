#pragma once

// The ten task variants of the directional work, as the texts the variant
// buttons write into the dialog's fields ("1,0" stays "1,0").

#include "numtext.h"
#include "ringstate.h"

#include <array>
#include <stdexcept>

namespace kestrum {

struct VariantRow
{
    // Unom, Xs, L1, L2, L3, I1, T1, I2, T2: the dialog's field order.
    std::array<const char *, 9> texts;
};

inline constexpr std::array<VariantRow, 10> kVariantTable{{
    {{"10,5", "1,2", "25", "21", "17", "0,04", "1,5", "0,036", "0,5"}},
    {{"6,3", "2,5", "15", "10", "12", "0,04", "1,0", "0,03", "1,0"}},
    {{"35", "1,7", "30", "25", "21", "0,08", "1,0", "0,09", "0,5"}},
    {{"10,5", "2,0", "20", "17", "13", "0,044", "1,5", "0,032", "1,0"}},
    {{"6,3", "2,1", "10", "12", "13", "0,05", "1,0", "0,045", "0,5"}},
    {{"35", "2,2", "24", "16", "18", "0,062", "1,5", "0,056", "2,0"}},
    {{"10,5", "3,2", "18", "14", "18", "0,03", "1,0", "0,05", "1,5"}},
    {{"10,5", "2,6", "24", "18", "16", "0,06", "0,5", "0,025", "1,0"}},
    {{"6,3", "3,0", "12", "10", "14", "0,05", "1,0", "0,06", "1,5"}},
    {{"35", "2,4", "32", "21", "24", "0,07", "2,0", "0,03", "1,5"}},
}};

// The network data of variant 0 … 9 as the dialog stores them on
// acceptance, all breakers open.
inline RingState variantState(int variant)
{
    const VariantRow &row = kVariantTable.at(static_cast<std::size_t>(variant));
    auto value = [&row](int field) {
        const auto v = common::parseNumber(row.texts[static_cast<std::size_t>(field)]);
        if (!v)
            throw std::logic_error("variant table holds a text that is no number");
        return *v;
    };
    RingState s;
    s.Unom = value(0), s.Xs = value(1), s.L1 = value(2), s.L2 = value(3), s.L3 = value(4);
    s.I1 = value(5), s.T1 = value(6), s.I2 = value(7), s.T2 = value(8);
    return s;
}

} // namespace kestrum
