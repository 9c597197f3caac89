#pragma once

// Individual variants of the differential work for a class: data drawn within
// the ranges of the ten built-in variants, in steps a student can type, and
// kept only when they make a good exercise.

#include "variantdraw.h"

namespace parvel {
struct MethodCoefficients;
}
namespace parvel::check {
struct Result;
}

namespace key::differential {

// Flaw::Insensitive here: a set's kч below the report's minimum (in the
// line's middle or in cascade) with the key's pickup.
std::string flawText(Flaw flaw);

// The acceptance rule for one variant's data (the texts are valid): the
// displays, the sensitivity of the key's pickup, then the key's pickup on
// both sets through the trainer's protection check.
std::optional<Flaw> exerciseFlaw(const DataTexts &texts, const parvel::MethodCoefficients &k);
// Its part on the check's result: NonSelective when a case fails (a cascade
// does not), or none.
std::optional<Flaw> checkFlaw(const parvel::check::Result &result);

// Draws until `count` variants are accepted or count × kDrawsPerVariant
// draws are spent; count is 1 … kMaxVariantCount.
Generation generateVariants(int count, std::uint32_t seed, const parvel::MethodCoefficients &k);

// "вытянуто 31, принято 30, отброшено 1: …"
std::string generationText(const Generation &g);

} // namespace key::differential
