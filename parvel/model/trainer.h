#pragma once

// The differential trainer's whole simulation: two parallel lines between
// buses "А" and "Б", breakers Q1 … Q5, fault points K1 … K7, the two
// transverse differential protection sets and their trip timers.
//
// The window renders ParallelLineState and forwards its events here:
//
//   "В" / "О" of breaker n      closeBreaker(n) / openBreaker(n)
//   fault button "Kk"           applyFault(k)
//   "3фазн КЗ" / "2фазн КЗ"     setFaultKind(...)
//   hover over "Kk" / elsewhere hoverFaultButton(k) / hoverBackground()
//   "Измерен" / "Защита"        enterMeasurementMode() / enterProtectionMode()
//   "Сброс"                     reset()
//   "Вариант выбран"            setVariantValue(...) per converted field, then
//                               showBreakersOpen() (or acceptVariant(...))
//   "Защиты настроены"          settingsAccepted()
//
// The model owns its four trip timers (timers()); attach them to a driver
// (Qt's clock in the program, a virtual clock in tests). After a trip timer
// runs out the model calls the changed-callback so the window can repaint;
// every other change follows a call from the window. A copy of the model has
// the same state and running timers, attached to no driver and with no
// callback, e.g. to run the rest of a cascade on a virtual clock.
//
// Breakers, fault points, sets and timers are numbered from 1 as on the
// diagram (kit::OneBased): QCommand[3] is the switch of Q3.

#include "currents.h"
#include "journal.h"
#include "onebased.h"
#include "relaytimers.h"

#include <array>
#include <functional>
#include <string>

namespace parvel {

using kit::BreakerCommand;
using kit::BreakerStatus;
// Lamp of a protection set: off (at start and after the settings are
// accepted), armed (protection mode, set in service) or tripped.
enum class SetLamp { Off, Armed, Tripped };
// Measurement or Protection: this trainer never enters Settings.
using kit::Mode;
// The six current displays, in the order the rules list them.
enum class Display { TOK1, TOK2, TokQ1, TokQ2, TokQ3, TokQ4 };
enum class VariantField { Unom, Xs, L, Iload };

inline constexpr int kBreakerCount = 5;
inline constexpr int kFaultPointCount = 7;
inline constexpr int kSetCount = 2;
inline constexpr int kTripTimerCount = 4;
inline constexpr int kTripIntervalMs = 600;
inline constexpr int kDisplayCount = 6; // TOK1, TOK2 and the ammeters TokQ1 … TokQ4

// Fault point K1..K7, or none.
inline constexpr int kNoFault = 0;

using kit::OneBased;

struct ParallelLineState {
    double Unom = 0;
    double Xs = 0;
    double L = 0;
    double Iload = 0;

    OneBased<BreakerCommand, kBreakerCount> QCommand;
    OneBased<BreakerStatus, kBreakerCount> QStatus;
    OneBased<bool, kBreakerCount> closeLampLit; // Slv1 … Slv5
    OneBased<bool, kBreakerCount> openLampLit;  // Slo1 … Slo5

    int FaultPoint = kNoFault; // else the point whose picture Kz1 … Kz7 shows
    parvel::FaultKind FaultKind = parvel::FaultKind::ThreePhase;

    double Iw1 = 0;
    double Iw2 = 0;
    double Iset1 = 0;
    double Iset2 = 0;

    // TOK1, TOK2, TokQ1 … TokQ4, each "0" at start.
    std::array<std::string, kDisplayCount> displays{"0", "0", "0", "0", "0", "0"};

    OneBased<SetLamp, kSetCount> RZ;
    bool sbrosVisible = false;
    Mode mode = Mode::Measurement;

    bool faultPanelEnabled = true;  // panelKZ
    bool threePhaseEnabled = true;  // RadioButton1
    bool twoPhaseEnabled = true;    // RadioButton2
    int faultButtonDown = kNoFault; // none of "K1" … "K7" is down
    int previewPoint = kNoFault;    // hover marker K1 … K7 and line LK1 … LK7

    const std::string &text(Display d) const { return displays[static_cast<int>(d)]; }
    NetworkData network() const { return {Unom, Xs, L, Iload}; }
};

// The settings dialog, read at the moment of each decision: the in-service
// check boxes and the pickup values stored when the settings were accepted.
class ProtectionSettings {
public:
    virtual ~ProtectionSettings() = default;
    virtual bool set1Enabled() const = 0;     // Vkl1K "Первый комплект"
    virtual bool set2Enabled() const = 0;     // Vkl2K "Второй комплект"
    virtual double storedPickup1() const = 0; // Israb1, kA
    virtual double storedPickup2() const = 0; // Israb2, kA
};

class Trainer {
public:
    // The settings must outlive the model; the four trip timers have their
    // 600 ms interval and are stopped.
    explicit Trainer(const ProtectionSettings &settings);
    ~Trainer();
    Trainer(const Trainer &other);
    Trainer &operator=(const Trainer &) = delete;

    const ParallelLineState &state() const { return state_; }

    // What happened and what the displays read in measurement mode, for the
    // student's journal; times since a fault are on the trip timers' clock.
    // A copy of the model starts an empty journal of its own.
    kit::journal::Journal &journal() { return journal_; }
    // "Записать замер": the displays as they read now kept in the journal,
    // even for a state the report does not list. Only in measurement mode;
    // returns whether it was.
    bool recordReadingByHand();
    // The report's tables of working and fault currents, row by row.
    static kit::journal::ReportShape reportShape();
    const kit::journal::Journal &journal() const { return journal_; }
    kit::RelayTimers &timers() { return timers_; }
    const kit::RelayTimers &timers() const { return timers_; }

    // Called after a trip timer has changed the state.
    void setChangedCallback(std::function<void()> callback);

    // --- Window events -------------------------------------------------
    // Breaker panels: the two buttons form a group; a click on the button
    // that is down raises it (BreakerCommand::None). The handler runs on every click.
    void closeBreaker(int breaker); // Q1vClick, Qv2Click, Qv3Click, Qv4Click, Qv5Click
    void openBreaker(int breaker);  // Q1oClick, Q2oClick, Qo3Click, Q4oClick, Qo5Click

    // Fault buttons (one group; a click on the down button raises it and
    // still applies the point). Ignored while the fault panel is disabled.
    void applyFault(int point); // K1BClick … K7BClick
    // Fault kind radio buttons; ignored for a disabled one.
    void setFaultKind(FaultKind kind);
    // Hover preview over fault button 1 … 7 (any other number: none), and
    // over a background.
    void hoverFaultButton(int point);
    void hoverBackground();

    void enterMeasurementMode(); // RBIz: only leaves protection mode
    void enterProtectionMode();  // RBZClick: protection mode and arming
    void reset();                // sbrosClick
    void settingsAccepted();     // both set lamps gray
    // The dialog has stored both pickups: the hand-over, for the journal.
    void settingsStored();

    // Variant data as the dialog converts it, one field at a time (a failed
    // conversion leaves the fields before it assigned).
    void setVariantValue(VariantField field, double value);
    // All five breakers shown open (symbol and "О" lamp red, "О" button
    // down) without running the opening rules.
    void showBreakersOpen();
    void acceptVariant(const NetworkData &data);
    // The dialog's variant number, once the variant is in place.
    void variantAccepted(int number);

    // Expiry of Timer1 … Timer4 (Timer1Timer … Timer4Timer): the breaker's
    // opening, then the changed-callback.
    void timerExpired(int timer);

private:
    struct Impl;
    friend struct Impl;

    // The rules, as the handlers call them.
    void applyClosing(int breaker); // closing rule; switch untouched
    void applyOpening(int breaker); // opening rule; switch untouched
    void applyFaultAt(int point);   // fault point rule with its protection step

    void recordReading();
    kit::journal::Reading currentReading() const;

    const ProtectionSettings &settings_;
    ParallelLineState state_;
    kit::RelayTimers timers_{kTripTimerCount};
    // The set that started each trip timer, and when.
    OneBased<int, kTripTimerCount> timerSet_;
    OneBased<kit::Millis, kTripTimerCount> timerStart_;
    std::function<void()> changed_;
    kit::journal::Journal journal_{reportShape()};
};

} // namespace parvel
