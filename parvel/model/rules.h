#pragma once

// The rules of the parallel-line network as data: which row of a fault
// point applies, what an opening breaker recomputes, which patterns the
// displays get. The engine in trainer.cpp only walks these tables.
// Internal to the model.

#include "network.h"
#include "trainer.h"

#include <array>
#include <span>
#include <vector>

namespace parvel::rules {

// The switch and symbol predicates the rules test. Conditions in the tables
// below are plain functions of this view, so each table row reads like the
// rule it encodes.
struct View {
    const ParallelLineState &s;
    bool On(int n) const { return s.QCommand[n] == BreakerCommand::On; }
    bool Off(int n) const { return s.QCommand[n] == BreakerCommand::Off; }
    bool Closed(int n) const { return s.QStatus[n] == BreakerStatus::Closed; }
    bool Open(int n) const { return s.QStatus[n] == BreakerStatus::Open; }
    bool OnAll() const { return On(1) && On(2) && On(3) && On(4); }
    bool LineFault() const { return isLine(lineOf(s.FaultPoint)); }
};

using Cond = bool (*)(const View &);

inline bool always(const View &) { return true; }

// A current a rule stores in Iw1 or Iw2. Fault currents carry kf; the double
// of the just assigned Iw1 inherits it.
enum class Cur { Zero, Ik0, Ik02, Ik04, Ik06, Ik08, Inear, Ifar, Iext, TwiceIw1 };

// What a rule writes into one display.
enum class Txt {
    Keep, // the display keeps its text
    Zero, // the literal "0"
    F0,   // F(0): " 0,000"
    FIw1,
    FIw2,
    FIw1mIw2, // F(Iw1 − Iw2)
    FIw2mIw1, // F(Iw2 − Iw1)
    F2Iw1,
    F2Iw2,
    SLoad,     // S(Iload)
    SHalfLoad, // S(Iload / 2)
    FLoad,     // F(Iload)
};

// TOK1, TOK2, TokQ1, TokQ2, TokQ3, TokQ4.
using Pattern = std::array<Txt, kDisplayCount>;

// The two texts the tables use most, by name.
inline constexpr Txt Keep = Txt::Keep;
inline constexpr Txt Zero = Txt::Zero;

inline constexpr Pattern LoadBoth{Zero, Zero, Txt::SHalfLoad, Txt::SHalfLoad, Txt::SHalfLoad, Txt::SHalfLoad};
inline constexpr Pattern LoadLine1{Txt::SLoad, Txt::SLoad, Txt::SLoad, Zero, Txt::SLoad, Zero};
inline constexpr Pattern LoadLine2{Txt::SLoad, Txt::SLoad, Zero, Txt::SLoad, Zero, Txt::SLoad};
inline constexpr Pattern LoadLine1F{Txt::SLoad, Txt::SLoad, Txt::FLoad, Zero, Txt::FLoad, Zero};
inline constexpr Pattern LoadLine2F{Txt::SLoad, Txt::SLoad, Zero, Txt::FLoad, Zero, Txt::FLoad};
inline constexpr Pattern ZeroAll{Zero, Zero, Zero, Zero, Zero, Zero};
inline constexpr Pattern KeepAll{Keep, Keep, Keep, Keep, Keep, Keep};
inline constexpr Pattern ZeroBreakers{Keep, Keep, Zero, Zero, Zero, Zero};
inline constexpr Pattern ZeroSets{Zero, Zero, Keep, Keep, Keep, Keep};
inline constexpr Pattern LoadBothAmmeters{Keep, Keep, Txt::SHalfLoad, Txt::SHalfLoad, Txt::SHalfLoad, Txt::SHalfLoad};
inline constexpr Pattern AllF0{Txt::F0, Txt::F0, Txt::F0, Txt::F0, Txt::F0, Txt::F0};

// ---------------------------------------------------------------------------
// Fault points: the first row whose condition holds is applied.

enum class Next { End, Protect, ProtectThenSets };

struct FaultRow {
    Cond when;
    bool assigns; // false: the row leaves Iw1, Iw2 as they are
    Cur iw1;
    Cur iw2;
    Pattern show;
    Next next;
};

// The rows of fault point 1 … kFaultPointCount, in the order they are tried.
std::span<const FaultRow> faultRows(int point);

// ---------------------------------------------------------------------------
// Opening a line breaker under a fault. Each breaker has its own fixed
// rule; they are deliberately not symmetric (Q1 tests the switches of its
// neighbours, Q2 their symbols, and so on), so every difference is data here.

struct ClearStep {
    Cond when;    // then the fault of the line is cleared
    Pattern show; // and this is shown
};

struct Recompute {
    Cur iw1; // assigned first
    Cur iw2;
    Pattern show;
};

struct FinalStep {
    Cond zeroAll; // ZeroAll when this holds
    Cond load;    // else loadPattern when this holds, else the displays keep
    Pattern loadPattern;
};

// A fault still applied is recomputed by its point's place along its line
// (FaultPointRow::place): ownFault for the breaker's own line, otherFault
// for the parallel one.
struct OpeningRule {
    static constexpr int kOwnClearSteps = 2; // tried in turn
    ClearStep ownClear[kOwnClearSteps];
    Cond ownStillFed; // the fault stays applied and is recomputed
    Recompute ownFault[kPointsPerLine];
    ClearStep otherClear;
    Recompute otherFault[kPointsPerLine]; // always recomputed if still applied
    FinalStep final;
};

// Opening rule of a line breaker; null for the load breaker.
const OpeningRule *openingRule(int breaker);

// Opening the load breaker Q5: nothing changes while `keepsWhen` holds;
// otherwise the displays get `show` and a fault on the load feeder (the
// point beyond Q5) is cleared.
struct LoadOpeningRule {
    Cond keepsWhen;
    Pattern show;
};

// Opening rule of the load breaker; null for a line breaker.
const LoadOpeningRule *loadOpeningRule(int breaker);

// ---------------------------------------------------------------------------
// Closing a breaker: the first row whose condition holds gives the displays;
// when none holds they keep their texts. The line breakers share their
// rows with the breaker at the other end of the same line (Q1 with Q3, Q2
// with Q4), so a condition is told that partner (0 for the load breaker).

using PartnerCond = bool (*)(const View &, int partner);

struct ClosingRow {
    PartnerCond when;
    Pattern show;
};

using ClosingRule = std::vector<ClosingRow>;

const ClosingRule &closingRule(int breaker);
// The breaker at the other end of the same line; 0 for the load breaker.
int partnerOf(int breaker);

// Trip timers: the breaker each opens, and whether it stops before opening.
struct TimerAction {
    int breaker;
    bool stopFirst;
};
TimerAction timerAction(int timer);

// ---------------------------------------------------------------------------
// Protection steps: per fault point and per sets in service, a short script
// in the words of the rule.

// The current a set compares with its setting.
enum class Seen { Iw1, Iw2, Iw1mIw2, Iw2mIw1, TwiceIw1, TwiceIw2 };

enum class Op {
    When,    // body runs if the condition holds
    Picks,   // body runs if set n picks up: current >= setting
    Open,    // breaker n opens by its opening rule, switch untouched
    Tripped, // lamp of set n shows that the set has tripped
    Start,   // trip timer n starts (a running one keeps running)
    SetIw1,
    SetIw2,
    Show,      // the displays get a pattern
    ShowReset, // "Сброс" becomes visible
    EndHandler // the fault button's handler ends here
};

struct Step {
    Op op;
    int n = 0;
    Seen seen = Seen::Iw1;
    bool magnitude = true; // Picks compares |current| (false: the signed value)
    Cond when = nullptr;
    Cur cur = Cur::Zero;
    Pattern show{};
    std::vector<Step> body{};
};

// The script of fault point 1 … kFaultPointCount for the sets in service,
// or nullptr when those sets do nothing at that point.
const std::vector<Step> *protectionScript(int point, bool set1, bool set2);

} // namespace parvel::rules
