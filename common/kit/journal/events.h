#pragma once

// What a trainer's journal records: one event of the protection scheme, in
// kinds and parameters. describe() turns an event into the Russian sentence
// the student reads; the wording lives there and nowhere else. Free of Qt so
// the models record their own events.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "trainerterms.h"

namespace kit::journal {

// The object an event concerns, numbered as on the diagram.
enum class ObjectKind : std::uint8_t { None, Relay, Breaker, FaultPoint, ProtectionSet };

struct ObjectRef {
    ObjectKind kind = ObjectKind::None;
    int number = 0;
    friend bool operator==(const ObjectRef &, const ObjectRef &) = default;
};

inline constexpr ObjectRef relay(int n) { return {ObjectKind::Relay, n}; }
inline constexpr ObjectRef breaker(int n) { return {ObjectKind::Breaker, n}; }
inline constexpr ObjectRef faultPoint(int n) { return {ObjectKind::FaultPoint, n}; }
inline constexpr ObjectRef protectionSet(int n) { return {ObjectKind::ProtectionSet, n}; }

// "РЗ 3", "Q3", "K3", "1 пк"; empty for none.
std::string objectName(ObjectRef object);

using kit::FaultKind;
using kit::Mode;

// Who moved a breaker.
enum class Cause : std::uint8_t {
    Hand,           // its "В" or "О" button
    Protection,     // a relay's or a set's trip; `by` names it
    ProtectionMode, // entering protection mode
    Reset,          // the reset button
};

// Why a started relay stopped timing.
enum class DropReason : std::uint8_t {
    AtOrBelowPickup, // its current no longer exceeds the pickup
    FaultCleared,    // the fault is no longer fed
    Directional,     // its directional element now blocks it
    Disabled,        // it was taken out of service
    Reset,           // the reset stopped it
};

enum class EventKind : std::uint8_t {
    VariantAccepted,
    ModeEntered,
    SettingsHandedOver,
    SettingsLoaded,
    SettingsSaved,
    BreakerClosed,
    BreakerOpened,
    FaultApplied,
    FaultCleared,
    Reset,
    RelayPickedUp,
    RelayBlocked,
    TimerStarted,
    RelayDroppedOut,
    RelayTripped,
};

struct Event {
    EventKind kind = EventKind::Reset;
    ObjectRef object;          // what the row is about
    ObjectRef by;              // the tripping relay, the clearing breaker
    std::uint8_t code = 0;     // Mode, FaultKind, Cause or DropReason
    int number = 0;            // variant number, interval or delay in ms
    double current = 0;        // kA, signed as the ammeter shows it
    double pickup = 0;         // kA
    double delaySeconds = 0;   // a timer's or trip's delay as the student set it
    double breakerSeconds = 0; // the breaker's own time added to it
    std::string text;          // file name, settings list, button caption

    // Set by the event log when the event is recorded.
    std::optional<std::int64_t> sinceFaultMs; // none outside a fault
    std::int64_t wallMs = 0;                  // ms since the epoch
    int fault = 0;                            // the number of the fault whose group it is in; 0: none

    friend bool operator==(const Event &, const Event &) = default;
};

// One relay's or set's settings as handed over by a settings panel.
struct Setting {
    ObjectRef object;
    double pickupKA = 0;
    std::optional<double> delaySeconds;
    bool inService = true;    // its "in service" switch
    bool directional = false; // its directional element switched in
};

// The events, built with their parameters.
namespace event {
Event variantAccepted(int variant); // -1: data typed without a variant
Event modeEntered(Mode mode);
Event settingsHandedOver(std::span<const Setting> settings);
Event settingsLoaded(std::string fileName);
Event settingsSaved(std::string fileName);
Event breakerClosed(int n, Cause cause, ObjectRef by = {});
Event breakerOpened(int n, Cause cause, ObjectRef by = {});
Event faultApplied(int point, FaultKind kind);
Event faultCleared(int point, int byBreaker); // 0: by the reset
Event reset(std::string caption);
Event pickedUp(ObjectRef relay, double currentKA, double pickupKA);
Event blocked(ObjectRef relay, double currentKA);
// `intervalMs` is what the timer runs: the delay set plus the breaker's time.
Event timerStarted(ObjectRef relay, int intervalMs, double delaySeconds, double breakerSeconds);
Event droppedOut(ObjectRef relay, DropReason reason, double currentKA = 0, double pickupKA = 0);
// `afterMs` since the protection picked up; 0 with no delay: at once.
Event tripped(ObjectRef relay, int afterMs, double delaySeconds, double breakerSeconds);
} // namespace event

// The kinds the journal's filter offers: "КЗ", "пуски и срабатывания",
// "выключатели", "уставки", "режимы" (with the variant and the reset).
enum class EventGroup : std::uint8_t { Faults, Relays, Breakers, Settings, Modes };
inline constexpr int kEventGroupCount = 5;
EventGroup groupOf(EventKind kind);
// The group as the filter names it: "КЗ", "Пуски и срабатывания", …
std::string groupName(EventGroup group);

// The event as the student reads it, in Russian.
std::string describe(const Event &event);

// A mode as its button is captioned: "Измерен", "Настройка", "Защита".
std::string modeCaption(Mode mode);

// A current as the ammeters show it, without their leading blank: "5,052".
std::string currentText(double kA);

} // namespace kit::journal
