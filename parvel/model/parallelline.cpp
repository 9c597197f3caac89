#include "parallelline.h"

#include <cmath>
#include <utility>
#include <vector>

namespace parvel {

namespace {

// The switch and symbol predicates the rules test. Conditions in the tables
// below are plain functions of this view, so each table row reads like the
// rule it encodes.
struct View {
    const ParallelLineState &s;
    bool On(int n) const { return s.QCommand[n] == Command::On; }
    bool Off(int n) const { return s.QCommand[n] == Command::Off; }
    bool Closed(int n) const { return s.QStatus[n] == Status::Closed; }
    bool Open(int n) const { return s.QStatus[n] == Status::Open; }
    bool OnAll() const { return On(1) && On(2) && On(3) && On(4); }
};

using Cond = bool (*)(const View &);

bool always(const View &) { return true; }

// A current a rule stores in Iw1 or Iw2. Fault currents carry kf; the double
// of the just assigned Iw1 inherits it.
enum class Cur { Zero, Ik0, Ik02, Ik04, Ik06, Ik08, Inear, Ifar, Iext, TwiceIw1 };

// What a rule writes into one display.
enum class Txt {
    Keep,      // the display keeps its text
    Lit0,      // the literal "0"
    F0,        // F(0): " 0,000"
    FIw1,
    FIw2,
    FIw1mIw2,  // F(Iw1 − Iw2)
    FIw2mIw1,  // F(Iw2 − Iw1)
    F2Iw1,
    F2Iw2,
    SLoad,     // S(Iload)
    SHalfLoad, // S(Iload / 2)
    FLoad,     // F(Iload)
};

// TOK1, TOK2, TokQ1, TokQ2, TokQ3, TokQ4.
using Pattern = std::array<Txt, 6>;

constexpr Txt K = Txt::Keep;
constexpr Txt Z = Txt::Lit0;

constexpr Pattern LoadBoth{Z, Z, Txt::SHalfLoad, Txt::SHalfLoad, Txt::SHalfLoad, Txt::SHalfLoad};
constexpr Pattern LoadLine1{Txt::SLoad, Txt::SLoad, Txt::SLoad, Z, Txt::SLoad, Z};
constexpr Pattern LoadLine2{Txt::SLoad, Txt::SLoad, Z, Txt::SLoad, Z, Txt::SLoad};
constexpr Pattern LoadLine1F{Txt::SLoad, Txt::SLoad, Txt::FLoad, Z, Txt::FLoad, Z};
constexpr Pattern LoadLine2F{Txt::SLoad, Txt::SLoad, Z, Txt::FLoad, Z, Txt::FLoad};
constexpr Pattern ZeroAll{Z, Z, Z, Z, Z, Z};
constexpr Pattern ZeroBreakers{K, K, Z, Z, Z, Z};
constexpr Pattern ZeroSets{Z, Z, K, K, K, K};
constexpr Pattern LoadBothAmmeters{K, K, Txt::SHalfLoad, Txt::SHalfLoad, Txt::SHalfLoad, Txt::SHalfLoad};
constexpr Pattern AllF0{Txt::F0, Txt::F0, Txt::F0, Txt::F0, Txt::F0, Txt::F0};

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

using T = Txt;

const FaultRow kOtherwise{always, false, Cur::Zero, Cur::Zero, {K, K, K, K, K, K}, Next::Protect};

// K1 is the only point that tests the breaker symbols; the others test the
// switches.
const std::vector<FaultRow> kFaultTables[kFaultPoints + 1] = {
    {},
    {   // K1
        {[](const View &v) { return v.Closed(1); }, true, Cur::Ik0, Cur::Zero,
         {K, K, T::FIw1, Z, Z, Z}, Next::ProtectThenSets},
        {[](const View &v) { return v.Open(2) || v.Open(3) || v.Open(4); }, true, Cur::Zero, Cur::Zero,
         {T::F0, T::F0, Z, Z, Z, Z}, Next::End},
        {[](const View &v) { return v.Closed(2) && v.Closed(3) && v.Closed(4); }, true, Cur::Ik08, Cur::TwiceIw1,
         {T::FIw1, T::FIw2, Z, T::FIw1, T::FIw1, T::FIw1}, Next::End},
    },
    {   // K2
        {[](const View &v) { return v.Off(1) && (!v.On(2) || v.Off(3) || v.Off(4)); }, true, Cur::Zero, Cur::Zero,
         AllF0, Next::End},
        {[](const View &v) { return v.On(1) && !(v.On(2) && v.On(3) && v.On(4)); }, true, Cur::Ik02, Cur::Zero,
         {T::FIw1, T::FIw2, T::FIw1, Z, Z, Z}, Next::Protect},
        {[](const View &v) { return !v.On(1) && v.On(2) && v.On(3) && v.On(4); }, true, Cur::Ik06, Cur::Ik06,
         {T::FIw2, T::F2Iw2, Z, T::FIw2, T::FIw2, T::FIw2}, Next::Protect},
        {[](const View &v) { return v.OnAll(); }, true, Cur::Inear, Cur::Ifar,
         {T::FIw1mIw2, T::F2Iw2, T::FIw1, T::FIw2, T::FIw2, T::FIw2}, Next::Protect},
        kOtherwise,
    },
    {   // K3
        {[](const View &v) { return !v.On(1) && (v.Off(2) || v.Off(3) || v.Off(4)); }, true, Cur::Zero, Cur::Zero,
         AllF0, Next::Protect},
        {[](const View &v) { return v.On(1) && (v.Off(2) || v.Off(3) || v.Off(4)); }, true, Cur::Ik04, Cur::Zero,
         {T::FIw1mIw2, T::FIw2, T::FIw1, T::FIw2, T::FIw2, T::FIw2}, Next::Protect},
        {[](const View &v) { return !v.On(1) && v.On(2) && v.On(3) && v.On(4); }, true, Cur::Zero, Cur::Ik04,
         {T::FIw2mIw1, T::F2Iw2, T::FIw1, T::FIw2, T::FIw2, T::FIw2}, Next::Protect},
        {[](const View &v) { return v.OnAll(); }, true, Cur::Ik04, Cur::Ik04,
         {T::FIw1mIw2, T::F2Iw2, T::FIw1, T::FIw2, T::FIw1, T::FIw2}, Next::Protect},
        kOtherwise,
    },
    {   // K4
        {[](const View &v) { return v.Off(2) && (!v.On(1) || v.Off(3) || v.Off(4)); }, true, Cur::Zero, Cur::Zero,
         AllF0, Next::End},
        {[](const View &v) { return v.On(2) && (v.Off(1) || v.Off(3) || v.Off(4)); }, true, Cur::Zero, Cur::Ik0,
         {T::FIw2mIw1, T::FIw1, T::FIw1, T::FIw2, T::FIw1, T::FIw1}, Next::End},
        {[](const View &v) { return !v.On(2) && v.On(1) && v.On(3) && v.On(4); }, true, Cur::Ik08, Cur::Zero,
         {T::FIw1mIw2, T::F2Iw1, T::FIw1, T::FIw2, T::FIw1, T::FIw1}, Next::End},
        {[](const View &v) { return v.OnAll(); }, true, Cur::Zero, Cur::Ik0,
         {T::FIw2mIw1, T::F2Iw1, T::FIw1, T::FIw2, T::FIw1, T::FIw1}, Next::Protect},
        kOtherwise,
    },
    {   // K5
        {[](const View &v) { return v.Off(2) && (!v.On(1) || v.Off(3) || v.Off(4)); }, true, Cur::Zero, Cur::Zero,
         AllF0, Next::End},
        {[](const View &v) { return v.On(2) && !(v.On(1) && v.On(3) && v.On(4)); }, true, Cur::Zero, Cur::Ik02,
         {T::FIw2mIw1, T::FIw1, Z, T::FIw2, Z, Z}, Next::End},
        {[](const View &v) { return !v.On(2) && v.On(1) && v.On(3) && v.On(4); }, true, Cur::Ik06, Cur::Zero,
         {T::FIw1, T::F2Iw1, T::FIw1, Z, T::FIw1, T::FIw1}, Next::Protect},
        {[](const View &v) { return v.OnAll(); }, true, Cur::Ifar, Cur::Inear,
         {T::FIw2mIw1, T::F2Iw1, T::FIw1, T::FIw2, T::FIw1, T::FIw1}, Next::Protect},
        kOtherwise,
    },
    {   // K6
        {[](const View &v) { return !v.On(2) && (v.Off(1) || v.Off(3) || v.Off(4)); }, true, Cur::Zero, Cur::Zero,
         AllF0, Next::End},
        {[](const View &v) { return v.On(2) && (v.Off(1) || v.Off(3) || v.Off(4)); }, true, Cur::Zero, Cur::Ik04,
         {T::FIw2mIw1, T::FIw1, T::FIw1, T::FIw2, T::FIw1, T::FIw1}, Next::End},
        {[](const View &v) { return !v.On(2) && v.On(1) && v.On(3) && v.On(4); }, true, Cur::Ik04, Cur::Zero,
         {T::FIw1mIw2, T::F2Iw1, T::FIw1, T::FIw2, T::FIw1, T::FIw1}, Next::End},
        {[](const View &v) { return v.OnAll(); }, true, Cur::Ik04, Cur::Ik04,
         {T::FIw1mIw2, T::F2Iw1, T::FIw1, T::FIw2, T::FIw1, T::FIw1}, Next::Protect},
        kOtherwise,
    },
    {   // K7: Q5 enters no row
        {[](const View &v) { return !v.On(2) && (v.Off(1) || v.Off(3) || v.Off(4)); }, true, Cur::Zero, Cur::Zero,
         AllF0, Next::End},
        {[](const View &v) { return !v.On(1) && (!v.On(2) || (!v.On(3) && !v.On(4))); }, true, Cur::Zero, Cur::Zero,
         AllF0, Next::End},
        {[](const View &v) { return v.On(1) && v.On(3) && (!v.On(2) || !v.On(4)); }, true, Cur::Ik04, Cur::Zero,
         {T::FIw1mIw2, T::FIw1mIw2, T::FIw1, T::FIw2, T::FIw1, T::FIw2}, Next::End},
        {[](const View &v) { return v.On(2) && v.On(4) && (!v.On(1) || !v.On(3)); }, true, Cur::Zero, Cur::Ik04,
         {T::FIw2, T::FIw2, T::FIw1, T::FIw2, T::FIw1, T::FIw2}, Next::End},
        {[](const View &v) { return v.OnAll(); }, true, Cur::Iext, Cur::Iext,
         {T::FIw1mIw2, T::FIw1mIw2, T::FIw1, T::FIw2, T::FIw1, T::FIw2}, Next::End},
        kOtherwise,
    },
};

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

struct OpeningRule {
    int ownLine;
    ClearStep ownClear[2];
    Cond ownStillFed;          // the fault stays applied and is recomputed
    Recompute ownFault[3];     // for the line's three points, in order
    ClearStep otherClear;
    Recompute otherFault[3];   // always recomputed if still applied
    FinalStep final;
};

constexpr Pattern Q3own{T::FIw1mIw2, T::F2Iw2, T::FIw1, Z, Z, Z};
constexpr Pattern Q1other{T::FIw2mIw1, T::FIw1, K, K, K, K};
constexpr Pattern Q3other{T::FIw2, T::FIw1, Z, T::FIw2, Z, Z};
constexpr Pattern Q2other{T::FIw1mIw2, T::FIw2, T::FIw1, Z, Z, Z};
constexpr Pattern Q4own{T::FIw2mIw1, T::F2Iw1, T::FIw1, T::FIw2, Z, Z};

const FinalStep kLine2Remains{[](const View &v) { return !(v.On(2) && v.On(4) && v.On(5)); }, always, LoadLine2F};
const FinalStep kLine1Remains{[](const View &v) { return v.Off(1) || !v.On(3) || !v.On(5); },
                              [](const View &v) { return v.On(1); }, LoadLine1F};

const OpeningRule kOpeningRules[5] = {
    {},
    {   // Q1
        1,
        {{[](const View &v) { return v.Open(3); }, LoadLine2F},
         {[](const View &v) { return v.Open(2) || v.Open(4); }, ZeroAll}},
        [](const View &v) { return v.On(2) && v.On(4) && v.On(3); },
        {{Cur::Ik08, Cur::TwiceIw1, {T::FIw1, T::FIw2, Z, T::FIw1, T::FIw1, T::FIw1}},
         {Cur::Ik06, Cur::Ik06, {T::FIw2, T::F2Iw2, Z, T::FIw2, T::FIw2, T::FIw2}},
         {Cur::Zero, Cur::Ik04, {T::FIw2mIw1, T::F2Iw2, K, K, K, K}}},
        {[](const View &v) { return v.Open(2); }, ZeroSets},
        {{Cur::Zero, Cur::Ik0, Q1other}, {Cur::Zero, Cur::Ik02, Q1other}, {Cur::Zero, Cur::Ik04, Q1other}},
        kLine2Remains,
    },
    {   // Q2
        2,
        {{[](const View &v) { return v.Open(4); }, LoadLine1},
         {[](const View &v) { return v.Open(1) || v.Open(3); }, ZeroAll}},
        [](const View &v) { return v.Closed(1) && v.Closed(4) && v.Closed(3); },
        {{Cur::Ik08, Cur::TwiceIw1, {T::FIw1, T::FIw2, T::FIw1, Z, T::FIw1, T::FIw1}},
         {Cur::Ik06, Cur::Zero, {T::FIw1, T::F2Iw1, T::FIw1, Z, T::FIw1, T::FIw1}},
         {Cur::Ik04, Cur::Zero, {T::FIw1mIw2, T::F2Iw1, T::FIw1, Z, T::FIw1, T::FIw1}}},
        {[](const View &v) { return v.Open(1); }, ZeroAll},
        {{Cur::Ik0, Cur::Zero, Q2other}, {Cur::Ik02, Cur::Zero, Q2other}, {Cur::Ik04, Cur::Zero, Q2other}},
        kLine1Remains,
    },
    {   // Q3
        1,
        {{[](const View &v) { return v.Open(1); }, LoadLine2F},
         {[](const View &v) { return (v.Open(2) || v.Open(4)) && v.Open(1); }, ZeroAll}},
        [](const View &v) { return v.Closed(1); },
        {{Cur::Ik0, Cur::Zero, Q3own}, {Cur::Ik02, Cur::Zero, Q3own}, {Cur::Ik04, Cur::Zero, Q3own}},
        {[](const View &v) { return v.Open(2); }, ZeroAll},
        {{Cur::Zero, Cur::Ik0, Q3other}, {Cur::Zero, Cur::Ik02, Q3other}, {Cur::Zero, Cur::Ik04, Q3other}},
        kLine2Remains,
    },
    {   // Q4
        2,
        {{[](const View &v) { return v.Open(2); }, LoadLine1F},
         {[](const View &v) { return (v.Open(1) || v.Open(3)) && v.Open(2); }, ZeroAll}},
        [](const View &v) { return v.Closed(2); },
        {{Cur::Zero, Cur::Ik0, Q4own}, {Cur::Zero, Cur::Ik02, Q4own}, {Cur::Zero, Cur::Ik04, Q4own}},
        {[](const View &v) { return v.Open(1); }, ZeroAll},
        {{Cur::Ik0, Cur::Zero, Q2other}, {Cur::Ik02, Cur::Zero, Q2other}, {Cur::Ik04, Cur::Zero, Q2other}},
        kLine1Remains,
    },
};

// Closing: Q1 and Q3 share a rule, Q2 and Q4 another, each with its partner
// at the other end of the same line.
enum class CloseRule { LineOne, LineTwo, Load };
struct Closing {
    CloseRule rule;
    int partner;
};
constexpr Closing kClosings[kBreakers + 1] = {
    {CloseRule::Load, 0},
    {CloseRule::LineOne, 3}, {CloseRule::LineTwo, 4}, {CloseRule::LineOne, 1}, {CloseRule::LineTwo, 2},
    {CloseRule::Load, 0},
};

// Trip timers: the breaker each opens, and whether it stops before opening.
struct TimerAction {
    int breaker;
    bool stopFirst;
};
constexpr TimerAction kTimerActions[kTripTimers + 1] = {{0, false}, {1, false}, {3, false}, {4, false}, {2, true}};

int lineOf(int point)
{
    if (point >= 1 && point <= 3)
        return 1;
    if (point >= 4 && point <= 6)
        return 2;
    return 0;
}

bool validBreaker(int n) { return n >= 1 && n <= kBreakers; }

} // namespace

// The rules themselves, with access to the model's state and timers.
struct ParallelLine::Impl {
    ParallelLine &m;
    ParallelLineState &s;

    View view() const { return View{s}; }
    double k() const { return kf(s.FaultKind); }

    double current(Cur c) const
    {
        const NetworkData d = s.network();
        switch (c) {
        case Cur::Zero: return 0;
        case Cur::Ik0: return k() * Ik0(d);
        case Cur::Ik02: return k() * Ik(d, 0.2);
        case Cur::Ik04: return k() * Ik(d, 0.4);
        case Cur::Ik06: return k() * Ik(d, 0.6);
        case Cur::Ik08: return k() * Ik(d, 0.8);
        case Cur::Inear: return k() * Inear(d);
        case Cur::Ifar: return k() * Ifar(d);
        case Cur::Iext: return k() * Iext(d);
        case Cur::TwiceIw1: return 2 * s.Iw1;
        }
        return 0;
    }

    void assign(Cur iw1, Cur iw2)
    {
        s.Iw1 = current(iw1);
        s.Iw2 = current(iw2);
    }

    void write(Display d, std::string text) { s.displays[static_cast<int>(d)] = std::move(text); }

    void show(const Pattern &p)
    {
        for (int i = 0; i < 6; ++i) {
            std::string &text = s.displays[i];
            switch (p[i]) {
            case Txt::Keep: break;
            case Txt::Lit0: text = "0"; break;
            case Txt::F0: text = F(0); break;
            case Txt::FIw1: text = F(s.Iw1); break;
            case Txt::FIw2: text = F(s.Iw2); break;
            case Txt::FIw1mIw2: text = F(s.Iw1 - s.Iw2); break;
            case Txt::FIw2mIw1: text = F(s.Iw2 - s.Iw1); break;
            case Txt::F2Iw1: text = F(2 * s.Iw1); break;
            case Txt::F2Iw2: text = F(2 * s.Iw2); break;
            case Txt::SLoad: text = S(s.Iload); break;
            case Txt::SHalfLoad: text = S(s.Iload / 2); break;
            case Txt::FLoad: text = F(s.Iload); break;
            }
        }
    }

    void showSets(const std::string &tok1, const std::string &tok2)
    {
        write(Display::TOK1, tok1);
        write(Display::TOK2, tok2);
    }

    void unlockFaultPanel()
    {
        s.threePhaseEnabled = true;
        s.twoPhaseEnabled = true;
        s.faultPanelEnabled = true;
    }

    void clearLineFault(int line)
    {
        if (lineOf(s.FaultPoint) == line)
            s.FaultPoint = 0;
        unlockFaultPanel();
        if (lineOf(s.faultButtonDown) == line)
            s.faultButtonDown = 0;
    }

    // --- Breakers ----------------------------------------------------------

    void close(int n)
    {
        s.QStatus[n] = Status::Closed;
        s.closeLampLit[n] = true;
        s.openLampLit[n] = false;

        const View v = view();
        const int p = kClosings[n].partner;
        switch (kClosings[n].rule) {
        case CloseRule::LineOne:
            if (v.On(p) && v.On(5))
                show(v.On(2) && v.On(4) ? LoadBoth : LoadLine1);
            else if (!(v.On(2) && v.On(4)))
                show(ZeroAll);
            break;
        case CloseRule::LineTwo:
            if (v.On(p) && v.On(5) && !(v.On(1) && v.On(3))) {
                show(LoadLine2);
            } else if (!v.On(p) && v.On(5) && v.On(1) && v.On(3)) {
                show(LoadLine1);
            } else {
                if (v.On(p) && v.On(5) && v.On(1) && v.On(3))
                    show(LoadBoth);
                if ((!v.On(p) && !v.On(5)) || !v.On(1) || (!v.On(3) && !v.On(5)))
                    show(ZeroBreakers);
            }
            break;
        case CloseRule::Load: {
            if (lineOf(s.FaultPoint) != 0)
                return;
            const bool line1 = v.On(1) && v.On(3);
            const bool line2 = v.On(2) && v.On(4);
            if (line1 && line2)
                show(LoadBothAmmeters);
            else if (line1)
                show(LoadLine1);
            else if (line2)
                show(LoadLine2);
            else
                show(ZeroAll);
            break;
        }
        }
    }

    void open(int n)
    {
        s.QStatus[n] = Status::Open;
        s.closeLampLit[n] = false;
        s.openLampLit[n] = true;

        if (n == 5) {
            if (lineOf(s.FaultPoint) != 0)
                return;
            show(ZeroAll);
            if (s.FaultPoint == 7) {
                s.FaultPoint = 0;
                unlockFaultPanel();
                if (s.faultButtonDown == 7)
                    s.faultButtonDown = 0;
            }
            return;
        }

        const OpeningRule &r = kOpeningRules[n];
        const int otherLine = 3 - r.ownLine;
        const int firstPoint[3] = {0, 1, 4};

        if (lineOf(s.FaultPoint) == r.ownLine) {
            const int point = s.FaultPoint;
            for (const ClearStep &c : r.ownClear) {
                if (c.when(view())) {
                    clearLineFault(r.ownLine);
                    show(c.show);
                }
            }
            if (s.FaultPoint != 0 && r.ownStillFed(view())) {
                const Recompute &f = r.ownFault[point - firstPoint[r.ownLine]];
                assign(f.iw1, f.iw2);
                show(f.show);
                return;
            }
        }
        if (lineOf(s.FaultPoint) == otherLine) {
            if (r.otherClear.when(view())) {
                clearLineFault(otherLine);
                show(r.otherClear.show);
            }
            if (s.FaultPoint != 0) {
                const Recompute &f = r.otherFault[s.FaultPoint - firstPoint[otherLine]];
                assign(f.iw1, f.iw2);
                show(f.show);
                return;
            }
        }
        const View v = view();
        if (r.final.zeroAll(v))
            show(ZeroAll);
        else if (r.final.load(v))
            show(r.final.loadPattern);
    }

    // --- Faults and protection ---------------------------------------------

    void applyFault(int point)
    {
        s.FaultPoint = point;
        s.faultPanelEnabled = false;
        if (s.FaultKind == ShortCircuit::ThreePhase)
            s.twoPhaseEnabled = false;
        else
            s.threePhaseEnabled = false;

        for (const FaultRow &row : kFaultTables[point]) {
            if (!row.when(view()))
                continue;
            if (row.assigns)
                assign(row.iw1, row.iw2);
            show(row.show);
            switch (row.next) {
            case Next::End:
                break;
            case Next::Protect:
                protect(point);
                break;
            case Next::ProtectThenSets:
                if (!protect(point))
                    showSets(F(s.Iw1), F(s.Iw2));
                break;
            }
            return;
        }
    }

    void startTimer(int t) { m.timers_[t]->start(); }
    void lamp(int set) { s.RZ[set] = SetLamp::Yellow; }

    // The protection step of a fault point. Returns true when it ends the
    // fault button's handler (K1 with both sets).
    bool protect(int point)
    {
        if (s.mode != Mode::Protection)
            return false;
        if (point == 7) {
            bool allClosed = true;
            for (int n = 1; n <= kBreakers; ++n)
                allClosed = allClosed && s.QStatus[n] == Status::Closed;
            if (allClosed)
                open(5);
            s.sbrosVisible = true;
            return false;
        }

        const bool set1 = m.settings_.set1Enabled();
        const bool set2 = m.settings_.set2Enabled();
        if (!set1 && !set2)
            return false;
        const bool both = set1 && set2;
        const double kk = k();
        const NetworkData d = s.network();
        auto picks1 = [&](double i) { return std::fabs(i) >= s.Iset1; };
        auto picks2 = [&](double i) { return std::fabs(i) >= s.Iset2; };

        switch (point) {
        case 1:
            if (!set1)
                return false;
            if (s.Iw1 >= s.Iset1)
                open(1);
            lamp(1);
            if (both) {
                s.Iw2 = kk * Ik(d, 0.8);
                if (2 * s.Iw2 >= s.Iset2)
                    startTimer(2);
                lamp(2);
            }
            s.sbrosVisible = true;
            return both;

        case 2:
            if (set1 && picks1(s.Iw1 - s.Iw2)) {
                open(1);
                lamp(1);
                showSets(F(s.Iw2), F(2 * s.Iw2));
                s.sbrosVisible = true;
            }
            if (set2 && picks2(2 * s.Iw2)) {
                open(3);
                lamp(2);
                if (both) {
                    showSets(F(s.Iload), F(s.Iload));
                } else {
                    showSets(F(s.Iw1 - s.Iw2), F(2 * s.Iw2));
                    s.sbrosVisible = true;
                }
            }
            return false;

        case 3:
            if (!set2)
                return false;
            if (picks2(2 * s.Iw2)) {
                open(3);
                lamp(2);
                s.sbrosVisible = true;
                s.Iw2 = 0;
                s.Iw1 = kk * Ik(d, 0.4);
                if (both && picks1(s.Iw1)) {
                    startTimer(1);
                    lamp(1);
                }
                if (!both)
                    show({T::FIw1, T::FIw2, T::FIw1, T::FIw2, T::FIw2, T::FIw2});
            }
            if (both)
                showSets(F(s.Iload), F(s.Iload));
            return false;

        case 4:
            if (!set1)
                return false;
            if (s.Iw2 >= s.Iset1)
                open(2);
            lamp(1);
            s.Iw1 = kk * Ik(d, 0.8);
            if (both) {
                if (2 * s.Iw1 >= s.Iset2)
                    startTimer(3);
                lamp(2);
            } else {
                s.Iw2 = 0;
                show({T::FIw1, T::F2Iw1, T::FIw1, T::FIw2, T::FIw1, T::FIw1});
            }
            s.sbrosVisible = true;
            return false;

        case 5:
            if (set1 && picks1(s.Iw2 - s.Iw1)) {
                open(2);
                showSets(F(s.Iw1), F(2 * s.Iw1));
                lamp(1);
                if (!both) {
                    s.sbrosVisible = true;
                    s.Iw2 = 0;
                    show({K, K, T::FIw1, T::FIw2, T::FIw1, T::FIw1});
                }
            }
            if (set2 && picks2(2 * s.Iw1)) {
                open(4);
                lamp(2);
                s.sbrosVisible = true;
                if (both) {
                    showSets(F(s.Iload), F(s.Iload));
                } else {
                    s.Iw1 = 0;
                    s.Iw2 = kk * Ik(d, 0.2);
                    show({T::FIw2, T::FIw1, T::FIw1, T::FIw2, T::FIw1, T::FIw1});
                }
            }
            return false;

        case 6:
            if (!set2)
                return false;
            if (!both)
                s.Iw1 = kk * Ik(d, 0.4);
            if (picks2(2 * s.Iw1)) {
                open(4);
                lamp(2);
                s.Iw1 = 0;
                s.Iw2 = kk * Ik(d, 0.4);
                if (!both) {
                    s.sbrosVisible = true;
                    show({T::FIw2, T::FIw1, T::FIw1, T::FIw2, T::FIw1, T::FIw1});
                } else if (picks1(s.Iw2)) {
                    startTimer(4);
                    lamp(1);
                    s.sbrosVisible = true;
                    showSets(F(s.Iw1), F(2 * s.Iw1));
                }
            }
            return false;
        }
        return false;
    }

    void arm()
    {
        // A trip still pending from before would open a breaker of the
        // freshly armed network; the reset is meant to start clean.
        for (int t = 1; t <= kTripTimers; ++t)
            m.timers_[t]->stop();

        if (m.settings_.set1Enabled())
            s.RZ[1] = SetLamp::Lime;
        if (m.settings_.set2Enabled())
            s.RZ[2] = SetLamp::Lime;
        for (int n : {1, 3, 2, 4, 5}) {
            open(n);
            s.QCommand[n] = Command::Off;
        }
        s.Iset1 = m.settings_.storedPickup1();
        s.Iset2 = m.settings_.storedPickup2();
        s.sbrosVisible = false;
    }
};

ParallelLine::ParallelLine(const ProtectionSettings &settings, TimerFactory &timers) : settings_(settings)
{
    for (int t = 1; t <= kTripTimers; ++t) {
        timers_[t] = timers.createTimer([this, t] { timerExpired(t); });
        timers_[t]->setInterval(kTripIntervalMs);
    }
}

ParallelLine::~ParallelLine() = default;

void ParallelLine::setChangedCallback(std::function<void()> callback) { changed_ = std::move(callback); }

void ParallelLine::closeButtonClicked(int breaker)
{
    if (!validBreaker(breaker))
        return;
    Command &c = state_.QCommand[breaker];
    c = c == Command::On ? Command::None : Command::On;
    closeBreaker(breaker);
}

void ParallelLine::openButtonClicked(int breaker)
{
    if (!validBreaker(breaker))
        return;
    Command &c = state_.QCommand[breaker];
    c = c == Command::Off ? Command::None : Command::Off;
    openBreaker(breaker);
}

void ParallelLine::faultButtonClicked(int point)
{
    if (point < 1 || point > kFaultPoints || !state_.faultPanelEnabled)
        return;
    state_.faultButtonDown = state_.faultButtonDown == point ? 0 : point;
    applyFault(point);
}

void ParallelLine::setFaultKind(ShortCircuit kind)
{
    const bool enabled = kind == ShortCircuit::ThreePhase ? state_.threePhaseEnabled : state_.twoPhaseEnabled;
    if (enabled)
        state_.FaultKind = kind;
}

void ParallelLine::hoverFault(int point)
{
    state_.previewPoint = point >= 1 && point <= kFaultPoints ? point : 0;
}

void ParallelLine::selectMeasurement() { state_.mode = Mode::Measurement; }

void ParallelLine::selectProtection()
{
    // The radio button reports a click only when it becomes checked.
    if (state_.mode == Mode::Protection)
        return;
    state_.mode = Mode::Protection;
    arm();
}

void ParallelLine::resetClicked() { arm(); }

void ParallelLine::settingsAccepted()
{
    state_.RZ[1] = SetLamp::Gray;
    state_.RZ[2] = SetLamp::Gray;
}

void ParallelLine::setVariantValue(VariantField field, double value)
{
    switch (field) {
    case VariantField::Unom: state_.Unom = value; break;
    case VariantField::Xs: state_.Xs = value; break;
    case VariantField::L: state_.L = value; break;
    case VariantField::Iload: state_.Iload = value; break;
    }
}

void ParallelLine::showBreakersOpen()
{
    for (int n = 1; n <= kBreakers; ++n) {
        state_.QStatus[n] = Status::Open;
        state_.openLampLit[n] = true;
        state_.QCommand[n] = Command::Off;
    }
}

void ParallelLine::acceptVariant(const NetworkData &data)
{
    setVariantValue(VariantField::Unom, data.Unom);
    setVariantValue(VariantField::Xs, data.Xs);
    setVariantValue(VariantField::L, data.L);
    setVariantValue(VariantField::Iload, data.Iload);
    showBreakersOpen();
}

void ParallelLine::timerExpired(int timer)
{
    if (timer < 1 || timer > kTripTimers || !timers_[timer]->isActive())
        return;
    const TimerAction &t = kTimerActions[timer];
    if (t.stopFirst)
        timers_[timer]->stop();
    openBreaker(t.breaker);
    timers_[timer]->stop();
    if (changed_)
        changed_();
}

bool ParallelLine::timerActive(int timer) const
{
    return timer >= 1 && timer <= kTripTimers && timers_[timer]->isActive();
}

void ParallelLine::closeBreaker(int breaker)
{
    if (validBreaker(breaker))
        Impl{*this, state_}.close(breaker);
}

void ParallelLine::openBreaker(int breaker)
{
    if (validBreaker(breaker))
        Impl{*this, state_}.open(breaker);
}

void ParallelLine::applyFault(int point)
{
    if (point >= 1 && point <= kFaultPoints)
        Impl{*this, state_}.applyFault(point);
}

void ParallelLine::arm() { Impl{*this, state_}.arm(); }

} // namespace parvel
