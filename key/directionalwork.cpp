/*
 * Supplies the directional work's variant data from the trainer's own tables: the field list from
 * its dialog, the built-in texts from its variant rows, and the network state by parsing nine
 * texts in that same field order.
 */
#include "directionalwork.h"

#include "ringvariants.h"

#include <stdexcept>

namespace key::directional {

std::span<const DataField> fields()
{
    static const std::array<DataField, 9> table = [] {
        std::array<DataField, 9> t{};
        for (std::size_t i = 0; i < t.size(); ++i) {
            const kestrum::VariantDialogField &f = kestrum::kVariantDialogFields[i];
            const bool delay = std::string_view(f.name) == "T1" || std::string_view(f.name) == "T2";
            t[i] = {f.name, f.label, delay};
        }
        return t;
    }();
    return table;
}

DataTexts builtinTexts(int variant)
{
    const kestrum::VariantRow &row = kestrum::kVariantTable.at(static_cast<std::size_t>(variant));
    return DataTexts(row.texts.begin(), row.texts.end());
}

kestrum::RingState ringState(const DataTexts &texts)
{
    std::array<std::string_view, 9> views;
    // The array of views holds nine, so the count is checked before the copy, which has no bound
    // of its own.
    if (texts.size() != views.size())
        throw std::invalid_argument("the directional work has nine fields");
    std::copy(texts.begin(), texts.end(), views.begin());
    const std::optional<kestrum::RingState> s = kestrum::stateFromTexts(views);
    if (!s)
        throw std::invalid_argument("variant data hold a text that is no number");
    return *s;
}

} // namespace key::directional
