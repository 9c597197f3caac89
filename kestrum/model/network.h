#pragma once

// The ring network's parts as rows: its five elements (three lines, two load
// feeders), its eight breakers with the relays that open them, and its eight
// fault points. Every other per-breaker or per-point fact of the model is
// read from these rows or derived from them, so a point or a breaker is
// added by adding its row. Free of Qt.
//
// The source feeds bus "A"; line "Л1" runs A-B, "Л2" B-C, "Л3" C-A; load
// "Н1" hangs on bus B, "Н2" on bus C.

#include "ringstate.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace kestrum {

enum class Bus { A, B, C };

// A set of breakers or relays, bit n for number n.
using NumberSet = std::uint16_t;

constexpr NumberSet numberSet(std::initializer_list<int> numbers)
{
    NumberSet set = 0;
    for (int n : numbers)
        set = static_cast<NumberSet>(set | (1u << n));
    return set;
}

constexpr bool contains(NumberSet set, int n) { return (set >> n) & 1u; }

// --- elements ------------------------------------------------------------------

enum class Element { L1, L2, L3, N1, N2 };
inline constexpr int kElementCount = 5;

struct ElementRow {
    Element element;
    std::string_view name;      // as on the diagram: "Л1"
    bool feeder;                // a load's feeder rather than a line of the ring
    std::string_view faultText; // the tripped-protection board's text (UTF-8)
};

// --- fault currents ----------------------------------------------------------

// A set of lines, bit k for line "Лk": the lengths a fault path runs over.
using Lines = std::uint8_t;
inline constexpr Lines W1 = 1u << 1, W2 = 1u << 2, W3 = 1u << 3, AllLines = W1 | W2 | W3;

// How a formula row gets its currents.
enum class Base {
    SourceBus, // I = E / Xs: the fault sits on the source bus
    Radial,    // I = Irad(path), fed over one path
    Ring,      // J = Iring(cw, ccw), split between the two halves of the ring
};

// What one relay's column says.
enum class Term : std::uint8_t { Zero, Plus, Minus, PlusCw, MinusCw, PlusCcw, MinusCcw, Total };

// A formula row applies when every breaker of `allClosed` is closed and, if
// `notAllClosed` names any, at least one of those is open.
struct FaultCase {
    NumberSet allClosed;
    NumberSet notAllClosed;
    Base base;
    Lines path; // Radial: the path's lines; Ring: the clockwise half (via Q1)
    std::array<Term, kRelayCount> relay;
};

// Rows with all zeros ("otherwise") are left out: when no row applies, the
// fault is not fed.
struct FaultRows {
    std::array<FaultCase, 3> rows;
    int count;
};

// --- load currents after a breaker operation ---------------------------------

// The network terms the load-current update rules are written in, taken
// after the operation has set its breaker.
struct Net {
    bool w1, w2, w3; // lines in service
    bool q3, q4, q7, q8;
    explicit Net(const BreakerStates &q)
        : w1(q[1] && q[2])
        , w2(q[3] && q[4])
        , w3(q[5] && q[6])
        , q3(q[3])
        , q4(q[4])
        , q7(q[7])
        , q8(q[8]) {}
};

// Which of the eight load currents an operation assigns; the rest keep what
// they held (a load current or a fault current of an earlier operation).
struct Assignment {
    enum Kind { All, Pair, None } kind;
    int first = 0; // Pair: these two relays only
};

using LoadRule = Assignment (*)(const Net &);

// --- protection ----------------------------------------------------------------

// What a relay's trip re-evaluates, in this order. With `stopsDropouts` it
// starts the relays that pick up and stops those that do not; without it
// only starts. `directional`: the relays whose directional element counts.
struct TripRule {
    std::array<int, kRelayCount> order;
    int count;
    bool stopsDropouts;
    NumberSet directional;
};

// --- the rows --------------------------------------------------------------------

// Breaker Qn and relay n, which opens it.
struct BreakerRow {
    int number;
    Element element;  // the line or feeder it switches
    Bus bus;          // where the breaker and its relay sit
    LoadRule closing; // load currents after the student closes it
    LoadRule opening; // ... and after it opens
    TripRule trip;
};

// Fault point Kn.
struct FaultPointRow {
    int number;
    Element element;
    int atBreaker;         // the breaker it lies beside: K1 at Q1, K7 behind Q7
    std::string_view name; // in reports and tables: "K1"
    FaultRows currents;    // the formula rows of its fault currents
};

// The rows; numbers outside the table throw std::out_of_range.
const ElementRow &elementRow(Element element);
const BreakerRow &breakerRow(int breaker);
const FaultPointRow &faultPointRow(int point);

// --- derived -------------------------------------------------------------------

// The breakers of an element: a line's two ends, a feeder's one.
NumberSet elementBreakers(Element element);
// A load feeder's breaker (its relay has no directional element).
bool feederBreaker(int breaker);
// Relays 1 .. kDirectionalRelayCount: those of the lines.
bool hasDirectionalElement(int relay);
// The breaker at a line's other end; 0 for a feeder's.
int otherEnd(int breaker);
// The fault point beside a breaker.
int pointAt(int breaker);
// The breakers of the faulted element at a point.
NumberSet pointBreakers(int point);
// The relay of the feeder a point lies on; 0 for a point on a line.
int feederRelay(int point);
// Relays whose directional element counts when the fault is applied: exactly
// those its current can flow through from their line into their bus.
NumberSet directionalAt(int point);
// The line breakers at the source bus: opening one leaves the ring open and
// every bus fed (the report's repair states), in breaker order.
const std::array<int, 2> &ringOpenings();

} // namespace kestrum
