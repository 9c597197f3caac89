#pragma once

// The answer key of the differential work: for a variant, every number the
// report asks for, read from the trainer's model as its displays show them.

#include "keydocument.h"
#include "differentialmethod.h"
#include "variantdata.h"

#include <array>
#include <string>
#include <vector>

namespace parvel::check {
struct Sets;
struct Result;
}

namespace key {

// The six displays TOK1, TOK2, TokQ1 … TokQ4 as the trainer shows them.
using DisplayTexts = std::array<std::string, 6>;

// The body of one variant's section: a built-in variant, or any valid data.
std::string differentialVariantBody(int variant, const parvel::MethodCoefficients &k);
std::string differentialDataBody(const DataTexts &texts, const parvel::MethodCoefficients &k);

// The trainer's protection check of the given sets on the variant.
parvel::check::Result checkDifferentialSettings(const DataTexts &texts, const parvel::check::Sets &sets);

// The built-in variants, then a section for each student.
KeyDocument differentialKey(const std::vector<int> &variants, const parvel::MethodCoefficients &k,
                            const std::vector<StudentVariant> &students = {});

} // namespace key
