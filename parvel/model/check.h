#pragma once

// The protection check of the differential trainer: both sets' settings
// tried against every fault point and kind at once, each case on a model of
// its own (the live trainer's variant data, armed, every breaker closed) on a
// virtual clock, so the live trainer, its timers and its displays are never
// touched. Free of Qt: the check window and the teacher's key print the same
// results.

#include "trainer.h"

#include "casebook.h"
#include "texttable.h"

#include <optional>
#include <string>
#include <vector>

namespace parvel::check {

// The settings dialog at the moment of the check.
struct Sets {
    bool set1 = true;
    bool set2 = true;
    double pickup1 = 0; // kA, as stored when the settings were accepted
    double pickup2 = 0;
};

// Selective: only the damaged line disconnected, each end by a set that saw
// the fault at once (its current at the moment of the fault at or above its
// pickup); cascade: an end opened by a set that reached its pickup only after
// the other end had opened, whatever the delay; non-selective: a sound line
// or the load disconnected too; not cleared: the fault is still fed at the
// end; out of zone: a fault beyond the lines, and no set acted.
using kit::check::Verdict;

enum class Refusal { OutOfService, BelowPickup, NotActed };

struct Opening {
    int breaker = 0;
    int set = 0;          // the set that opened it (1 at bus "А", 2 at bus "Б"), 0 for none
    kit::Millis atMs = 0; // since the fault was applied
    friend bool operator==(const Opening &, const Opening &) = default;
};

struct Refused {
    int set = 0;
    Refusal why = Refusal::BelowPickup;
    double currentKA = 0; // the current it compares with its pickup
    double pickupKA = 0;
};

// A set that acted only in cascade: below its pickup at the moment of the
// fault, at or above it once the other end of the line had opened.
struct LateAction {
    int set = 0;
    double atOnceKA = 0;
    double cascadeKA = 0;
    double pickupKA = 0;
    int afterBreaker = 0; // the other end's breaker, whose opening it waited for
};

struct CaseResult {
    int point = 1;
    FaultKind kind = FaultKind::ThreePhase;
    std::vector<Opening> openings; // in the order they happened
    std::vector<int> actedSets;    // sets that opened a breaker (or started the timer that did)
    std::vector<int> cascadeSets;  // of those, the ones below their pickup at the moment of the fault
    std::vector<LateAction> late;  // the same, with their currents
    std::optional<kit::Millis> clearedAtMs;
    Verdict verdict = Verdict::NotCleared;
    std::vector<Opening> foreign; // openings outside the damaged line
    std::vector<Refused> refused; // for "не отключено"
};

// What a set measures for a fault: at the moment the fault is applied, and
// after the set at the other end has opened its breaker (the cascade).
struct SeenCurrent {
    double atOnceKA = 0;
    double cascadeKA = 0;
    bool first = false; // the set that the fault point's rule tests first
};
SeenCurrent seenCurrent(const NetworkData &data, int point, FaultKind kind, int set);

// A fault point in a set's zone of cascade action: its current at the click
// does not reach its pickup, so the set acts only in cascade, or not at all.
struct CascadeZoneRow {
    int set = 0;
    int point = 0;
    FaultKind kind = FaultKind::ThreePhase;
    double currentKA = 0; // at once
    double pickupKA = 0;
    double marginKA = 0; // current − pickup, below zero
    double cascadeKA = 0;
    bool actsInCascade = false;
};

using kit::check::Counts;

struct Result {
    std::vector<CaseResult> cases; // K1 … K7 × both kinds
    std::vector<CascadeZoneRow> cascadeZone;
    // Each set's zone of cascade action as a share of the line, three-phase,
    // on the current along the line (differentialmethod.h).
    OneBased<double, kSetCount> zoneShare;
    Counts counts() const;
};

// `model` is read only: its variant data is what the check works with.
Result run(const Trainer &model, const Sets &sets);

// The breakers of the damaged line: K1 … K3 -> Q1, Q3; K4 … K6 -> Q2, Q4;
// none for K7, beyond the lines' protection.
std::vector<int> lineBreakers(int point);
// The set at a breaker's bus: Q1, Q2 -> 1; Q3, Q4 -> 2; Q5 -> 0.
int setOf(int breaker);

// --- Texts (UTF-8) -----------------------------------------------------------
// A fault its element cleared in two steps is named apart here: "каскадно".
inline constexpr kit::check::CheckWording kWording = kit::check::CheckWording::Differential;
std::string refusalText(Refusal r);            // "комплект выведен из работы", "ток не превышает уставку"
std::string kindText(FaultKind kind);          // "3-х ф.", "2-х ф."
std::string setName(int set);                  // "1 пк", "2 пк"
std::string openingsText(const CaseResult &r); // "Q1 (1 пк) — 0 мс; Q3 (2 пк, каскадно) — 600 мс"
std::string stepsText(const CaseResult &r);    // "в один приём", "в два приёма (каскадно)", "—"
std::string clearedText(const CaseResult &r);  // "600" or "не отключено"
std::string remarkText(const CaseResult &r);
std::string summaryText(const Counts &c);

kit::tables::TextTable casesTable(const Result &r);
kit::tables::TextTable cascadeZoneTable(const Result &r);

} // namespace parvel::check
