#pragma once

// The selectivity check of the directional trainer: a whole set of settings
// tried against every fault at once, on copies of the trainer driven by a
// virtual clock, so the live trainer, its timers and its displays are never
// touched. Free of Qt: the check window and the teacher's key print the same
// results.
//
// What is run, each case from the fully closed network of protection mode
// with the relay and directional switches as given:
//  - every fault point K1 … K8 of both kinds;
//  - the same with the ring opened at Q1 and at Q6 (the cascade cases of the
//    report).
// The trips are read from the copy after each timer expiry (lamp turned to
// "tripped", breaker open, fault gone) with the time of the copy's clock.

#include "currents.h"
#include "trainer.h"

#include "casebook.h"
#include "texttable.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrum::check {

// The settings panel's switches at the moment of the check.
struct Switches {
    OneBased<bool, kRelayCount> relayEnabled;
    OneBased<bool, kDirectionalRelayCount> directionalEnabled;
    Switches()
    {
        relayEnabled.fill(true);
        directionalEnabled.fill(false);
    }
};

// Delay step of the grading, s, as the report's method states it.
inline constexpr double kGradingStepS = 0.5;
// Required sensitivity.
inline constexpr double kRequiredSensitivity = 1.5;

// A case cleared by the faulted element alone is cascade when one of its
// relays started only after another breaker had opened (K1: relay 2 sees the
// fault only once Q1 is open).
using kit::check::Verdict;

// Why a relay that should have cleared the fault did not.
enum class Refusal {
    BelowPickup,      // its current does not exceed its pickup
    OutOfService,     // "Вкл РЗ" unchecked
    DirectionalBlock, // the current flows into the bus and "Вкл KW" is on
    NotStarted        // the trainer's rules never start it in this state
};

struct Trip {
    int relay = 0;         // relay n opens breaker Qn
    kit::Millis atMs = 0;  // since the fault was applied
    double delayS = 0;     // the relay's delay as the student set it
    kit::Millis ownMs = 0; // from its pickup: the delay plus the breaker's time
    friend bool operator==(const Trip &, const Trip &) = default;
};

struct Refused {
    int relay = 0;
    Refusal why = Refusal::BelowPickup;
    double currentKA = 0; // signed, in the state of the case where it saw the fault most
    double pickupKA = 0;
};

struct Case {
    int point = 1;
    FaultKind kind = FaultKind::ThreePhase;
    int openBreaker = 0; // the breaker open before the fault, 0 for none
};

struct CaseResult {
    Case fault;
    std::vector<Trip> trips;                // in the order they happened
    std::optional<kit::Millis> clearedAtMs; // none: still fed at the end
    Verdict verdict = Verdict::NotCleared;
    std::vector<Trip> foreignTrips; // trips of breakers outside the faulted element
                                    // (those after clearedAtMs: on load current)
    std::vector<Refused> refused;   // for "не отключено"
    std::vector<int> lateRelays;    // of the element, started only after a trip (cascade)
};

// A ring line's relay is judged with the ring closed first. Where it is not
// sensitive enough there it may still be accepted, relying on cascade
// clearing: only if the relay at the line's other end, which then opens
// first, is sensitive at the same point with the ring closed, and this one
// is after that breaker has opened. A load feeder's relay is judged on the
// least current over the ring's states (minimum mode).
struct SensitivityRow {
    int relay = 0;
    double pickupKA = 0;
    int point = 0; // the fault point at the far end of its zone
    // Two-phase fault current at `point`: for a line with the ring closed,
    // for a load feeder the least over the states (see `openBreaker`).
    double minFaultKA = 0;
    std::optional<double> kch; // none when the pickup is not positive
    int openBreaker = 0;       // a load feeder's state of the least current, or 0
    // Lines only: the cascade, the other end's breaker `otherEnd` opened first.
    int otherEnd = 0; // 0 for a load feeder
    double cascadeFaultKA = 0;
    std::optional<double> cascadeKch;
    std::optional<double> otherEndKch; // the other end's relay at `point`, ring closed
    bool cascadeOnly = false;          // accepted on the cascade alone
    bool sufficient = false;           // acceptable by the rule above
};

// One relay's step of the time grading.
struct GradingStep {
    int relay = 0;
    double delayS = 0;      // as the student entered it
    double fromKm = 0;      // along the ring from bus "A", clockwise
    double toKm = 0;        // the end of its zone
    int nextRelays[2] = {}; // the steps it must be above (0: none)
    double requiredS = 0;   // the least delay that keeps the grading
    bool violates = false;
    bool inService = true;
    bool directionalNeeded = false; // relays 1 … 6 with these delays
    bool directionalOn = false;
    bool directionalMissing() const { return inService && directionalNeeded && !directionalOn; }
};

// The relays acting in one direction round the ring, source end first, and
// the load steps they start from.
struct GradingChain {
    std::string title;                  // UTF-8
    std::vector<GradingStep> steps;     // relays 1, 3, 5 or 6, 4, 2
    std::vector<GradingStep> loadSteps; // relays 7 and 8 at their buses
};

using kit::check::Counts;

struct Result {
    std::vector<CaseResult> closedRing;      // K1 … K8 × both kinds
    std::vector<CaseResult> openedRing;      // Q1 open, then Q6 open
    std::vector<SensitivityRow> sensitivity; // relays 1 … 8
    GradingChain chains[2];
    double ringKm[4] = {}; // positions of buses A, B, C, A again
    Counts counts() const;
};

// The whole check. `trainer` is read only: its variant data and the
// settings it was handed (pickups, delays) are what the check works with.
Result run(const Trainer &trainer, const Switches &switches);

// The breakers of the faulted element: K1, K2 -> Q1, Q2; … K7 -> Q7.
std::vector<int> elementBreakers(int point);
// The relay's own zone: the fault point at its far end and the breaker
// whose opening lets it see a fault there (0 for none).
struct Zone {
    int farPoint;
    int otherEnd;
};
Zone zoneOf(int relay);

// --- Texts (UTF-8) -----------------------------------------------------------

// A fault its element cleared in two steps counts as selective here:
// "селективно (каскадно)".
inline constexpr kit::check::CheckWording kWording = kit::check::CheckWording::Directional;
std::string refusalText(Refusal r);         // "ток не превышает уставку", …
std::string pointText(const Case &c);       // "K1"
std::string kindText(FaultKind kind);       // "3-х ф.", "2-х ф."
std::string openedText(const Case &c);      // "—" or "Q1"
std::string tripsText(const CaseResult &r); // "РЗ 1 — 1600 мс; РЗ 2 — 2200 мс"
// Each tripped relay's own time in full, once, by relay:
// "РЗ 1 — выдержка 1,5 с + 0,1 с (выключатель) = 1600 мс; …".
std::string tripTimesText(const std::vector<CaseResult> &cases);
std::string breakersText(const CaseResult &r); // "Q1, Q2"
std::string clearedText(const CaseResult &r);  // "2200" or "не отключено"
std::string remarkText(const CaseResult &r);   // the verdict's explanation
std::string summaryText(const Counts &c);
// kч as shown: two decimals, three where two would round a value below the
// required 1,5 up to it ("1,498"). Sufficiency is judged on the value shown.
std::string kchText(double kch);
bool sensitivityEnough(double kch);
std::string sensitivityRuleText(const Result &r);
// "РЗ 6: kч = 1,29 при замкнутом кольце, 1,57 каскадно после отключения Q5
// (РЗ 5, kч = 2,98)": why a relay is accepted or not on the cascade.
std::string cascadeText(const SensitivityRow &row);
// The rule by which a relay needs a directional element (the grading table's
// note and the key's section).
std::string directionalRuleText();

kit::tables::TextTable casesTable(const std::vector<CaseResult> &cases, const std::string &title);
kit::tables::TextTable sensitivityTable(const Result &r);
kit::tables::TextTable gradingTable(const Result &r);

} // namespace kestrum::check
