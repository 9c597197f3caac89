#pragma once

// The parallel-line network as data: one row per breaker and one per fault
// point, in the order of their numbers. Every other per-breaker or per-point
// fact of the model (the rules' rows, the check, the report) is either kept
// in a table of the same length, checked at compile time, or derived from
// these rows.

#include "trainer.h"

#include <array>
#include <string>
#include <vector>

namespace parvel {

// Two equal lines between buses "А" and "Б"; the load feeder leaves bus "Б".
inline constexpr int kLineCount = 2;
// The element a breaker or fault point belongs to when it is on no line.
inline constexpr int kLoadFeeder = 0;
// Fault points along each line: at bus "А", in the middle, at bus "Б".
inline constexpr int kPointsPerLine = 3;
// Breakers at the lines' ends, each with its ammeter TokQ1 … TokQ4.
inline constexpr int kLineBreakerCount = 2 * kLineCount;

struct BreakerRow {
    const char *name; // "Q1", as the diagram, the journal and the check name it
    int line;         // the line whose end it is (1, 2), or kLoadFeeder
    int set;          // the set at its bus that opens it: 1 at "А", 2 at "Б"; 0 for none
};

struct FaultPointRow {
    const char *name; // "K1", as its button, the journal and the reports name it
    int line;         // the damaged line (1, 2), or kLoadFeeder beyond the lines
    // Along the line: 0 at bus "А", 1 in the middle, 2 at bus "Б".
    int place;
    // The set the point's rule tests first, the one that sees the fault
    // before the other end has opened; 0 off the lines.
    int firstSet;
    // After the first set's breaker has opened the fault is fed over one
    // path, Unom / (sqrt3 · (Xs + a · L)): this a.
    double cascadeReach;
    // The end the report opens to measure the currents of the cascade; 0:
    // the report measures none at this point.
    int cascadeOpened;
};

inline constexpr auto kBreakers = std::to_array<BreakerRow>({
    {"Q1", 1, 1},
    {"Q2", 2, 1},
    {"Q3", 1, 2},
    {"Q4", 2, 2},
    {"Q5", kLoadFeeder, 0},
});
static_assert(kBreakers.size() == kBreakerCount, "one row per breaker");

inline constexpr auto kFaultPoints = std::to_array<FaultPointRow>({
    {"K1", 1, 0, 1, 0.8, 1},
    {"K2", 1, 1, 1, 0.6, 0},
    {"K3", 1, 2, 2, 0.4, 3},
    {"K4", 2, 0, 1, 0.8, 2},
    {"K5", 2, 1, 1, 0.6, 0},
    {"K6", 2, 2, 2, 0.4, 4},
    {"K7", kLoadFeeder, 0, 0, 0, 0},
});
static_assert(kFaultPoints.size() == kFaultPointCount, "one row per fault point");

// Row of breaker 1 … kBreakerCount and of fault point 1 … kFaultPointCount;
// any other number throws std::out_of_range.
const BreakerRow &breaker(int n);
const FaultPointRow &faultPoint(int point);

// Whether the number names one of the two lines (not the load feeder).
constexpr bool isLine(int line) { return line >= 1 && line <= kLineCount; }
// The line a fault point lies on, 0 off the lines or for kNoFault.
int lineOf(int point);
// The line parallel to `line`.
int otherLine(int line);
// The breakers at the ends of a line, the one at bus "А" first.
std::vector<int> breakersOfLine(int line);
// Where along its line a fault point lies: 0 at bus "А", 1 at bus "Б".
double placeAlongLine(int point);

} // namespace parvel
