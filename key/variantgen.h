#pragma once

// Individual variants of the directional work for a class: data drawn within
// the ranges of the ten built-in variants, in steps a student can type, and
// kept only when they make a good exercise. The sequence is fixed by the
// seed on every machine: std::mt19937's output is fixed by the standard and
// the mapping to a range is our own.

#include "variantdata.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrum {
struct MethodCoefficients;
}
namespace kestrum::check {
struct Result;
}

namespace key::directional {

inline constexpr int kMaxVariantCount = 200;
// Draws allowed per variant asked for, before the generator gives up.
inline constexpr int kDrawsPerVariant = 50;

// Why data make no good exercise, in the order they are tested.
enum class Flaw {
    ZeroDisplay,  // a current that is not zero reads 0,000 on an ammeter
    Insensitive,  // with the key's settings some relay's kч is below 1,5
    NonSelective, // the key's own settings fail a case of the check
    Repeated,     // the same data as a variant already chosen or built in
};
std::string flawText(Flaw flaw);

// The acceptance rule for one variant's data (the texts are valid): the
// ammeters, then the key's own settings through the trainer's check.
std::optional<Flaw> exerciseFlaw(const DataTexts &texts, const kestrum::MethodCoefficients &k);
// Its part on the check's result of settings: Insensitive, NonSelective or none.
std::optional<Flaw> checkFlaw(const kestrum::check::Result &result);

struct Generation {
    std::vector<DataTexts> variants; // the accepted ones, in the order drawn
    int drawn = 0;
    int rejected[4] = {};            // by Flaw
};

// Draws until `count` variants are accepted or count × kDrawsPerVariant
// draws are spent; count is 1 … kMaxVariantCount.
Generation generateVariants(int count, std::uint32_t seed, const kestrum::MethodCoefficients &k);

// "вытянуто 57, отброшено 27: …"
std::string generationText(const Generation &g);

} // namespace key::directional
