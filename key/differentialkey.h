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

// One fault with the key's settings, both sets in service.
struct DifferentialRun {
    int point = 0;
    std::vector<int> atOnce;  // breakers opened by the fault's own step
    std::vector<int> cascade; // breakers opened later by a trip timer
    bool cleared = false;
    bool correct = false;
};

// Pickups of set 1 and set 2 (kA, as printed) run through every fault point
// of the given kind with all five breakers closed.
std::vector<DifferentialRun> differentialTripTable(int variant, double pickup1, double pickup2, bool twoPhase);

std::string differentialVariantBody(int variant, const parvel::MethodCoefficients &k);

KeyDocument differentialKey(const std::vector<int> &variants, const parvel::MethodCoefficients &k);

} // namespace key
