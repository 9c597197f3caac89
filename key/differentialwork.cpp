/*
 * Turns the texts of the variant dialog, typed or taken from the built-in table, into numbers for
 * the network model. Values are matched by position throughout, and unusable texts end in
 * std::invalid_argument.
 */
#include "differentialwork.h"

#include "currents.h"
#include "linevariants.h"
#include "numtext.h"

#include <array>
#include <stdexcept>

namespace key::differential {

std::span<const DataField> fields()
{
    static const std::array<DataField, 4> table = [] {
        std::array<DataField, 4> t{};
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = {parvel::kVariantDialogFields[i].name, parvel::kVariantDialogFields[i].label, false};
        return t;
    }();
    return table;
}

DataTexts builtinTexts(int variant)
{
    // at() throws for a number outside the table; a negative one becomes a huge index and is
    // refused too.
    const parvel::VariantRow &row = parvel::VariantTable.at(static_cast<std::size_t>(variant));
    return {row.unom, row.xs, row.l, row.iload};
}

parvel::NetworkData networkData(const DataTexts &texts)
{
    if (texts.size() != 4)
        throw std::invalid_argument("the differential work has four fields");
    std::array<double, 4> v{};
    for (std::size_t i = 0; i < v.size(); ++i) {
        const auto x = common::parseNumber(texts[i]);
        if (!x)
            throw std::invalid_argument("variant data hold a text that is no number");
        v[i] = *x;
    }
    // Same order as in builtinTexts: voltage, system resistance, length, load current.
    return {v[0], v[1], v[2], v[3]};
}

} // namespace key::differential
