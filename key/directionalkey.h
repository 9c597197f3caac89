#pragma once

// The answer key of the directional work: for a variant, every number the
// report asks for, computed by the trainer's model.

#include "keydocument.h"
#include "variantdata.h"
#include "check.h"
#include "directionalmethod.h"

#include <vector>

namespace key {

// The settings the key prints, as they are typed into the trainer: pickups
// to three decimals, delays in seconds, directional elements where needed.
// Where a pickup comes from.
enum class PickupBasis {
    Load,        // kн · kсзп · Iраб / kв
    Least,       // no load in the tripping direction: kн · Iраб.обр
    Coordination // kнс · Iсз of the next relay in its chain
};

struct DirectionalSettings {
    kestrum::OneBased<double, kestrum::kRelayCount> pickup; // kA
    kestrum::OneBased<double, kestrum::kRelayCount> delay;  // s
    kestrum::OneBased<bool, kestrum::kDirectionalRelayCount> directional;
    kestrum::OneBased<PickupBasis, kestrum::kRelayCount> basis;
    kestrum::OneBased<double, kestrum::kRelayCount> ownPickup;    // before the coordination, kA
    kestrum::OneBased<int, kestrum::kRelayCount> coordinatedWith; // the next relay that sets it, or 0
};

DirectionalSettings directionalSettings(const kestrum::RingState &variant, const kestrum::MethodCoefficients &k);

// Counter-graded delays, s: relays 7 and 8 take the load feeders' t1, t2;
// each line relay is one step Δt above the relays its step must be above in
// the check's time grading (0 where there are none: beyond the source bus).
kestrum::OneBased<double, kestrum::kRelayCount> gradedDelays(const kestrum::RingState &variant, double dt);

// The selectivity check of the trainer with the key's settings: every fault
// point and kind in the closed ring and with the ring opened at Q1 and Q6.
kestrum::check::Result checkSettings(const kestrum::RingState &variant, const DirectionalSettings &settings);
// The same with the panel's switches as given (a student's settings file);
// `settings.directional` is not read.
kestrum::check::Result checkSettings(const kestrum::RingState &variant, const DirectionalSettings &settings,
                                     const kestrum::check::Switches &switches);

// What keeps the key's settings from being proven right: each case of the
// check not cleared selectively and each relay not sensitive enough, with
// its reason. Empty when the settings pass.
std::vector<std::string> provenFailures(const kestrum::check::Result &checked);

// The body of one variant's section: a built-in variant, or any valid data.
std::string directionalVariantBody(int variant, const kestrum::MethodCoefficients &k);
std::string directionalDataBody(const DataTexts &texts, const kestrum::MethodCoefficients &k);

// The built-in variants, then a section for each student.
KeyDocument directionalKey(const std::vector<int> &variants, const kestrum::MethodCoefficients &k,
                           const std::vector<StudentVariant> &students = {});

} // namespace key
