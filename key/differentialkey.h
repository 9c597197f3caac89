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
} // namespace parvel::check

namespace key {

// The six displays TOK1, TOK2, TokQ1 … TokQ4 as the trainer shows them.
using DisplayTexts = std::array<std::string, 6>;

// The body of one variant's section: a built-in variant, or any valid data.
std::string differentialVariantBody(int variant, const parvel::MethodCoefficients &k);
std::string differentialDataBody(const DataTexts &texts, const parvel::MethodCoefficients &k);

// The key's pickup, taken alike by both sets, and each set's sensitivity,
// all from the trainer's displays as the report reads them.
struct DifferentialSetSensitivity {
    double middleKA = 0;  // two-phase fault K2, every breaker closed
    double cascadeKA = 0; // two-phase, after the other end opened: set 1 K3 less Q3, set 2 K1 less Q1
    double middleKch = 0;
    double cascadeKch = 0;
    bool sufficient = false; // kч ≥ kRequiredMiddleSensitivity and ≥ kRequiredCascadeSensitivity
};
struct DifferentialSettings {
    double unbalanceKA = 0;                         // the sets' current at the external fault K7, three-phase
    double loadKA = 0;                              // the sets' largest working current, a line off or not
    double pickupKA = 0;                            // the larger of the method's two, as a display would show it
    std::array<DifferentialSetSensitivity, 2> sets; // set 1, set 2
};
DifferentialSettings differentialSettings(const parvel::NetworkData &variant, const parvel::MethodCoefficients &k);

// Whether a current that is not zero reads 0,000 on a display in any
// measurement the report asks for (working currents, faults, cascades).
bool readsZeroOnDisplay(const parvel::NetworkData &variant);

// The trainer's protection check of the given sets on the variant.
parvel::check::Result checkDifferentialSettings(const DataTexts &texts, const parvel::check::Sets &sets);

// The built-in variants, then a section for each student.
KeyDocument differentialKey(const std::vector<int> &variants, const parvel::MethodCoefficients &k,
                            const std::vector<StudentVariant> &students = {});

} // namespace key
