#pragma once

// The ten task variants of the directional work, as the texts the variant
// buttons write into the dialog's fields ("1,0" stays "1,0").

#include "numtext.h"
#include "ringstate.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace kestrum {

struct VariantRow {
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

// The dialog's nine fields in their order: design name, the label on the
// field's left and what the error dialog calls it when it is left empty.
struct VariantDialogField {
    const char *name;
    const char *label;
    const char *errorName;
};

inline constexpr std::array<VariantDialogField, 9> kVariantDialogFields{{
    {"Unom", "Номинальное напряжение, кВ", "Номинальное напряжение"},
    {"Xs", "Сопротивление системы, Ом", "Сопротивление системы"},
    {"L1", "Длина линии W1, км", "Длина линии W1"},
    {"L2", "Длина линии W2, км", "Длина линии W2"},
    {"L3", "Длина линии W3, км", "Длина линии W3"},
    {"I1", "Ток 1-ой нагрузки, кА", "Ток 1-ой нагрузки"},
    {"T1", "Время срабатывания защиты 1-й нагрузки, сек", "Время срабатывания защиты 1-ой нагрузки"},
    {"I2", "Ток 2-й нагрузки, кА", "Ток 2-ой нагрузки"},
    {"T2", "Время срабатывания 2-й нагрузки, сек", "Время срабатывания защиты 2-ой нагрузки"},
}};

// The network data as the dialog stores them on acceptance, all breakers
// open, from the nine texts in the fields' order; nullopt when a text is no
// number.
inline std::optional<RingState> stateFromTexts(const std::array<std::string_view, 9> &texts)
{
    std::array<double, 9> v{};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto x = common::parseNumber(texts[i]);
        if (!x)
            return std::nullopt;
        v[i] = *x;
    }
    RingState s;
    s.Unom = v[0], s.Xs = v[1], s.L1 = v[2], s.L2 = v[3], s.L3 = v[4];
    s.I1 = v[5], s.T1 = v[6], s.I2 = v[7], s.T2 = v[8];
    return s;
}

// The network data of variant 0 … 9.
inline RingState variantState(int variant)
{
    const VariantRow &row = kVariantTable.at(static_cast<std::size_t>(variant));
    std::array<std::string_view, 9> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = row.texts[i];
    const std::optional<RingState> s = stateFromTexts(texts);
    if (!s)
        throw std::logic_error("variant table holds a text that is no number");
    return *s;
}

} // namespace kestrum
