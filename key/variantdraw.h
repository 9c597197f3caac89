#pragma once

// What both works' variant generators share: drawing a field's text within
// the range of the built-in variants, in steps a student can type, the loop
// that keeps only good exercises, and the account of what was thrown away.
// The sequence is fixed by the seed on every machine: std::mt19937's output
// is fixed by the standard and the mapping to a range is our own.

#include "variantdata.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace key {

inline constexpr int kMaxVariantCount = 200;
// Draws allowed per variant asked for, before a generator gives up.
inline constexpr int kDrawsPerVariant = 50;

// Why data make no good exercise, in the order they are tested.
enum class Flaw {
    ZeroDisplay,  // a current that is not zero reads 0,000 on a display
    Insensitive,  // with the key's settings a protection is below its kч
    NonSelective, // the key's own settings fail a case of the check
    Repeated,     // the same data as a variant already chosen or built in
};
inline constexpr int kFlawCount = 4;

struct Generation {
    std::vector<DataTexts> variants; // the accepted ones, in the order drawn
    int drawn = 0;
    int rejected[kFlawCount] = {}; // by Flaw
};

// How a field is drawn.
struct FieldDraw {
    double step;  // 0: one of the built-in texts
    int decimals; // of the written value; -1: shortest form
};

// An integer in [0, n), uniform.
std::uint32_t below(std::mt19937 &random, std::uint32_t n);

// One field's text: one of `builtin` (step 0), or a value in steps between
// their smallest and largest.
std::string drawField(std::mt19937 &random, FieldDraw draw, std::span<const std::string> builtin);

// The built-in variants of a work: their number and the texts of each.
inline constexpr int kBuiltinVariantCount = 10;
using BuiltinTexts = DataTexts (*)(int variant);

// Draws whole variants (field f within the built-in variants' field f)
// until `count` are accepted by `judge` or count × kDrawsPerVariant draws
// are spent; a variant equal to a built-in or an accepted one is Repeated.
// count is 1 … kMaxVariantCount.
Generation generate(int count, std::uint32_t seed, std::span<const FieldDraw> draws, BuiltinTexts builtin,
                    const std::function<std::optional<Flaw>(const DataTexts &)> &judge);

// "вытянуто 57, принято 30, отброшено 27: …", each flaw named by the work.
std::string generationText(const Generation &g, const std::function<std::string(Flaw)> &flawText);

} // namespace key
