#pragma once

// Individual variants of the directional work for a class: data drawn within
// the ranges of the ten built-in variants, in steps a student can type, and
// kept only when they make a good exercise.

#include "variantdraw.h"

namespace kestrum {
struct MethodCoefficients;
}
namespace kestrum::check {
struct Result;
}

namespace key::directional {

using key::Flaw;
using key::Generation;
using key::kDrawsPerVariant;
using key::kMaxVariantCount;

// Flaw::Insensitive here: a relay's kч below 1,5 with the key's settings.
std::string flawText(Flaw flaw);

// The acceptance rule for one variant's data (the texts are valid): the
// ammeters, then the key's own settings through the trainer's check.
std::optional<Flaw> exerciseFlaw(const DataTexts &texts, const kestrum::MethodCoefficients &k);
// Its part on the check's result of settings: Insensitive, NonSelective or none.
std::optional<Flaw> checkFlaw(const kestrum::check::Result &result);

// Draws until `count` variants are accepted or count × kDrawsPerVariant
// draws are spent; count is 1 … kMaxVariantCount.
Generation generateVariants(int count, std::uint32_t seed, const kestrum::MethodCoefficients &k);

// "вытянуто 57, отброшено 27: …"
std::string generationText(const Generation &g);

} // namespace key::directional
