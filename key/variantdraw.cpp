/*
 * Generates variants by drawing a text for each field, discarding repeats and whatever the
 * caller's judge refuses, and counting both. A single random generator runs through all draws,
 * field by field, so changing the order or number of draws changes the variants that a seed gives.
 * The tallies kept in Generation are what generationText later turns into a sentence.
 */
#include "variantdraw.h"

#include "numbers.h"
#include "numtext.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace key {

namespace {

// The separator keeps {"1", "23"} and {"12", "3"} apart as keys: "1;23;" and "12;3;".
std::string joined(const DataTexts &texts)
{
    std::string s;
    for (const std::string &t : texts)
        s += t + ';';
    return s;
}

} // namespace

std::uint32_t below(std::mt19937 &random, std::uint32_t n)
{
    // Outputs above the last whole multiple of n are drawn again, so no
    // value is favoured.
    const std::uint64_t range = std::uint64_t(std::mt19937::max()) + 1;
    // n must not be zero. For n = 10 the range 4294967296 leaves 6 over, so the six outputs from
    // 4294967290 up are redrawn. 64 bits are needed because the range itself does not fit in 32.
    const std::uint64_t limit = range - range % n;
    for (;;) {
        const std::uint64_t x = random();
        if (x < limit)
            return static_cast<std::uint32_t>(x % n);
    }
}

std::string drawField(std::mt19937 &random, FieldDraw d, std::span<const std::string> builtin)
{
    if (d.step == 0) {
        // Duplicates are removed so that a text used by several built-in variants is no likelier
        // than the others.
        std::vector<std::string> texts;
        for (const std::string &t : builtin)
            if (std::find(texts.begin(), texts.end(), t) == texts.end())
                texts.push_back(t);
        return texts[below(random, static_cast<std::uint32_t>(texts.size()))];
    }
    double lo = 1e300, hi = -1e300;
    for (const std::string &t : builtin) {
        const double v = common::parseNumber(t).value_or(0);
        lo = std::min(lo, v), hi = std::max(hi, v);
    }
    // Counting in whole steps includes both ends: 1.2 to 2.0 in steps of 0.1 is 12 to 20, nine
    // values.
    const long first = std::lround(lo / d.step), last = std::lround(hi / d.step);
    const double v =
        static_cast<double>(first + static_cast<long>(below(random, static_cast<std::uint32_t>(last - first + 1)))) *
        d.step;
    return d.decimals < 0 ? general(v) : fixed(v, d.decimals);
}

Generation generate(int count, std::uint32_t seed, std::span<const FieldDraw> draws, BuiltinTexts builtin,
                    const std::function<std::optional<Flaw>(const DataTexts &)> &judge)
{
    if (count < 1 || count > kMaxVariantCount)
        throw std::out_of_range("variant count");
    std::vector<DataTexts> builtins;
    for (int n = 0; n < kBuiltinVariantCount; ++n)
        builtins.push_back(builtin(n));
    // Each field's built-in texts, in the table's order.
    std::vector<std::vector<std::string>> columns(draws.size());
    for (const DataTexts &row : builtins)
        for (std::size_t f = 0; f < draws.size(); ++f)
            columns[f].push_back(row.at(f));

    Generation g;
    std::mt19937 random(seed);
    std::set<std::string> seen;
    for (const DataTexts &row : builtins)
        seen.insert(joined(row));
    // Bounds the loop when good data are rare; the result may then hold fewer than count variants.
    const int maxDraws = count * kDrawsPerVariant;
    while (static_cast<int>(g.variants.size()) < count && g.drawn < maxDraws) {
        DataTexts texts;
        for (std::size_t f = 0; f < draws.size(); ++f)
            texts.push_back(drawField(random, draws[f], columns[f]));
        ++g.drawn;
        // A repeat never reaches the judge. Refused data are not remembered, so drawing them again
        // is judged and counted again.
        const std::optional<Flaw> flaw = seen.contains(joined(texts)) ? Flaw::Repeated : judge(texts);
        if (flaw) {
            ++g.rejected[static_cast<int>(*flaw)];
            continue;
        }
        seen.insert(joined(texts));
        g.variants.push_back(std::move(texts));
    }
    return g;
}

std::string generationText(const Generation &g, const std::function<std::string(Flaw)> &flawText)
{
    int rejected = 0;
    std::string why;
    for (int f = 0; f < kFlawCount; ++f) {
        rejected += g.rejected[f];
        if (g.rejected[f] > 0)
            why += (why.empty() ? ": " : ", ") + flawText(static_cast<Flaw>(f)) + " – " + std::to_string(g.rejected[f]);
    }
    return "вытянуто " + std::to_string(g.drawn) + ", принято " + std::to_string(g.variants.size()) +
           ", отброшено " + std::to_string(rejected) + why;
}

} // namespace key
