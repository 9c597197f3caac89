#pragma once

// The answer key of the directional work: for a variant, every number the
// report asks for, computed by the trainer's model.

#include "keydocument.h"
#include "directionalmethod.h"

#include <cstdint>
#include <vector>

namespace key {

// The settings the key prints, as they are typed into the trainer: pickups
// to three decimals, delays in seconds, directional elements where needed.
struct DirectionalSettings {
    kestrum::OneBased<double, kestrum::kRelayCount> pickup;   // kA
    kestrum::OneBased<double, kestrum::kRelayCount> delay;    // s
    kestrum::OneBased<bool, kestrum::kDirectionalRelayCount> directional;
};

DirectionalSettings directionalSettings(const kestrum::RingState &variant, const kestrum::MethodCoefficients &k);

// One fault with the key's settings in the protection mode.
struct DirectionalTrip {
    int relay = 0;
    std::int64_t ms = 0; // since the fault
};

struct DirectionalRun {
    int point = 0;
    kestrum::FaultKind kind = kestrum::FaultKind::ThreePhase;
    std::vector<DirectionalTrip> trips; // in order
    bool cleared = false;
    std::int64_t clearedMs = 0;
    std::string verdict; // "селективно", "неселективно", "не отключено"
};

// Every fault point and kind with all breakers closed.
std::vector<DirectionalRun> directionalTripTable(const kestrum::RingState &variant, const DirectionalSettings &settings);

// The body of one variant's section.
std::string directionalVariantBody(int variant, const kestrum::MethodCoefficients &k);

KeyDocument directionalKey(const std::vector<int> &variants, const kestrum::MethodCoefficients &k);

} // namespace key
