#pragma once

// The answer key of the differential work: for a variant, every number the
// report asks for, read from the trainer's model as its displays show them.

#include "keydocument.h"
#include "differentialmethod.h"

#include <array>
#include <string>
#include <vector>

namespace key {

// The six displays TOK1, TOK2, TokQ1 … TokQ4 as the trainer shows them.
using DisplayTexts = std::array<std::string, 6>;

std::string differentialVariantBody(int variant, const parvel::MethodCoefficients &k);

KeyDocument differentialKey(const std::vector<int> &variants, const parvel::MethodCoefficients &k);

} // namespace key
