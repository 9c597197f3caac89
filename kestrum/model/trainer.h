#pragma once

// The directional trainer's behaviour without any window: breakers, faults,
// ammeters, the three modes and the protection's trip cascade. The main
// window owns one Trainer, forwards its events to it and renders the views
// below after each call; the views say what a control means (a lamp lit, a
// breaker open, a caption hovered), the window chooses colours and places.
//
// Handler to operation map (n is 1..8 everywhere):
//   QnvClick -> closeBreaker(n)          QnoClick -> openBreaker(n)
//   knClick  -> applyFault(n)            RB3/RB2  -> setFaultKind(...)
//   TimernTimer -> tripRelay(n)          SbrosClick -> reset()
//   BtnIzmerenClick -> enterMeasurementMode()
//   BtnNastrClick -> enterSettingsMode(false), MenuWorkNastrClick -> (true)
//   BtnRZClick -> enterProtectionMode()   (which sets the eight "В" buttons down)
//   knMouseMove -> hoverFaultButton(n), RB2MouseMove -> hoverTwoPhaseButton(),
//   FormMouseMove / Image1MouseMove / PanelKZMouseMove -> hoverBackground()
// Variant dialog: write state().Unom .. T2 one by one, showBreakersOpen(),
// setAllBreakersOpen(); its cancel calls deactivateBreakers().
// Settings panel: setPickupCurrent(n, kA) for n = 1..8, then
// setTripDelay(n, seconds) for n = 1..8, then applyTimerIntervals() (or all
// three at once with applySettings); setProtectionAvailable(true) enables
// "Защита".
//
// The relay and directional check boxes are read through RelaySwitches at
// each decision; the window implements it over the settings panel.
//
// Relay timers: the trainer owns its eight timers (timers()); attach them to
// a driver (Qt's clock in the program, a virtual clock in tests). Each
// expiry trips its relay and then calls the changed-callback, so the window
// can repaint. A copy of the trainer has the same state and running timers,
// attached to no driver and with no callback, e.g. to run the rest of a
// cascade on a virtual clock.

#include "currents.h"
#include "journal.h"
#include "relaytimers.h"
#include "ringstate.h"

#include <array>
#include <functional>
#include <string>

namespace kestrum {

using kit::BreakerCommand;
using kit::BreakerStatus;
using kit::Mode;

// The breaker's own time, added to every relay's delay as the student set it.
inline constexpr double kBreakerMs = 100.0;
inline constexpr double kBreakerSeconds = kBreakerMs / 1000.0;

// The relay-enable boxes "Вкл РЗ" (relays 1..8) and directional-element boxes
// "Вкл KW" (relays 1..6) of the settings panel, read at each decision.
class RelaySwitches {
public:
    virtual ~RelaySwitches() = default;
    virtual bool relayEnabled(int relay) const = 0;
    virtual bool directionalEnabled(int relay) const = 0; // asked for 1..6 only
};


// Breaker control panel and diagram symbol of one breaker.
struct BreakerView {
    bool closeLampLit = false; // lamp above "В"
    bool openLampLit = false;  // lamp above "О"
    BreakerStatus status = BreakerStatus::Unset;
    bool panelEnabled = false;
    friend bool operator==(const BreakerView &, const BreakerView &) = default;
};

// The caption of a fault button: at rest, under the mouse, or the applied
// fault's.
enum class FaultCaption { Rest, Hovered, Applied };

// The fault panel: its enabled state, whether it is collapsed to its reset
// button (protection mode with a fault) and the reset button.
struct FaultPanelView {
    bool enabled = true;
    bool collapsed = false;
    bool resetEnabled = false;
};

// The fault marker on the diagram: shown or not, and the fault point whose
// place it stands at (kNoFault before it was ever placed).
struct MarkerView {
    bool visible = false;
    int point = kNoFault;
};

// The board title: at rest, after a trip, or after a trip of relay 6 (the
// relay that never stops another one).
enum class BoardTitle { Rest, Tripped, TrippedRelay6 };

// The tripped-protection board.
struct BoardView {
    bool visible = false;
    BoardTitle title = BoardTitle::Rest;
    OneBased<bool, kRelayCount> boxLit;
    std::string faultText; // UTF-8
};

// How the eight relay panels look: at rest (measurement mode, settings from
// the mode button), dimmed while the settings are entered from the menu, or
// armed in protection mode.
enum class RelayPanelLook { Rest, Dimmed, Armed };

// A relay's lamp: off, armed (in service in protection mode) or tripped.
enum class RelayLamp { Off, Armed, Tripped };

// The eight relay panels: the look is the same for all eight and follows the
// mode; lamps and directional marks are per relay.
struct RelayPanelsView {
    RelayPanelLook look = RelayPanelLook::Rest;
    OneBased<RelayLamp, kRelayCount> lamp;                       // starts off
    OneBased<bool, kDirectionalRelayCount> directionalMarkShown; // starts hidden
};

class Trainer {
public:
    Trainer();
    Trainer(const Trainer &other);
    Trainer &operator=(const Trainer &) = delete;

    // --- wiring ---------------------------------------------------------
    void setSwitches(const RelaySwitches *switches); // null: panel defaults
    kit::RelayTimers &timers() { return timers_; }
    const kit::RelayTimers &timers() const { return timers_; }
    // Called after a relay timer's expiry has changed the state.
    void setChangedCallback(std::function<void()> callback) { changed_ = std::move(callback); }

    // What happened and what the ammeters read in measurement mode, for the
    // student's journal; times since a fault are on the relay timers' clock.
    // A copy of the trainer starts an empty journal of its own.
    kit::journal::Journal &journal() { return journal_; }
    // "Записать замер": the ammeters as they read now kept in the journal,
    // even for a state the report does not list. Only in measurement mode;
    // returns whether it was.
    bool recordReadingByHand();
    // The report's tables of working and fault currents, row by row.
    static kit::journal::ReportShape reportShape();
    const kit::journal::Journal &journal() const { return journal_; }

    // --- state ----------------------------------------------------------
    RingState &state() { return state_; }
    const RingState &state() const { return state_; }
    int faultPoint() const { return faultPoint_; } // kNoFault or 1..8
    bool faultApplied() const { return faultPoint_ != kNoFault; }
    FaultKind faultKind() const { return faultKind_; }
    Mode mode() const { return mode_; }
    bool protectionAvailable() const { return protectionAvailable_; } // "Защита" enabled

    // --- views ----------------------------------------------------------
    const std::string &ammeterText(int n) const { return ammeterTexts_[n]; } // "0" at start
    const BreakerView &breaker(int n) const { return breakers_[n]; }
    // Which of the breaker's "В" and "О" buttons is down.
    BreakerCommand breakerCommand(int n) const { return breakerCommands_[n]; }
    FaultCaption faultCaption(int point) const { return faultCaptions_[point]; }
    const FaultPanelView &faultPanel() const { return faultPanel_; }
    const MarkerView &marker() const { return marker_; }
    const BoardView &board() const { return board_; }
    const RelayPanelsView &relayPanels() const { return relays_; }

    // --- breakers -------------------------------------------------------
    void closeBreaker(int n);
    void openBreaker(int n);

    // --- faults and ammeters --------------------------------------------
    void applyFault(int point);
    void setFaultKind(FaultKind kind) { faultKind_ = kind; }
    void showRelayCurrents();

    // --- fault marker hover ---------------------------------------------
    void hoverFaultButton(int point);
    void hoverBackground();
    void hoverTwoPhaseButton();

    // --- modes ----------------------------------------------------------
    void enterMeasurementMode();
    void enterSettingsMode(bool fromMenu);
    void enterProtectionMode();
    void setProtectionAvailable(bool available) { protectionAvailable_ = available; }

    // --- protection -----------------------------------------------------
    bool picksUp(int relay, bool directional) const;
    void tripRelay(int relay);
    // Expiry of relay timer n: the trip, then the changed-callback.
    void timerExpired(int relay);
    void reset();

    // --- settings -------------------------------------------------------
    void setPickupCurrent(int relay, double kA);
    // Stores TripDelay = 1000 * s + 100 ms: a relay trips 0,1 s after the
    // delay the student entered, the breaker's own time.
    void setTripDelay(int relay, double seconds);
    double delaySeconds(int relay) const; // as entered, from TripDelay
    void applyTimerIntervals();           // every timer from its TripDelay
    void applySettings(const OneBased<double, kRelayCount> &pickupKA,
                       const OneBased<double, kRelayCount> &delaySeconds);

    // --- variant --------------------------------------------------------
    void showBreakersOpen();          // panels enabled, "О" lamps lit, symbols open
    void setAllBreakersOpen();        // QClosed all false; nothing shown
    void deactivateBreakers();        // "О" lamps off, symbols unset, panels disabled
    void variantAccepted(int number); // the dialog's number, once it is in place

    // --- settings file, for the journal -----------------------------------
    void settingsFileLoaded(const std::string &fileName);
    void settingsFileSaved(const std::string &fileName);

private:
    kit::journal::Event timerStartedEvent(int relay) const;

    // Who moves a breaker: the student, a relay's trip (its number), the
    // protection mode's entry or the reset.
    struct Mover {
        kit::journal::Cause cause = kit::journal::Cause::Hand;
        int relay = 0;
    };
    // The rules, as the handlers, the protection and the reset call them.
    void applyClosing(int n, Mover by); // closing rule; switch untouched
    void applyOpening(int n, Mover by); // opening rule; switch untouched
    void applyFaultAt(int point);       // fault point rule
    void startRelay(int relay);
    // Starts a relay's timer unless it runs, noting its pickup.
    void startTimer(int relay);
    // Stops a relay's running timer, noting why it dropped out.
    void dropOut(int relay);
    // Notes a relay that would pick up but for its directional element.
    void noteBlocked(int relay, bool directional);
    void recordReading();
    kit::journal::Reading currentReading() const;
    void clearFault(int byBreaker);
    void assignLoadCurrents(int handler, bool opening);
    bool relayEnabled(int relay) const;
    bool directionalEnabled(int relay) const;

    RingState state_;
    int faultPoint_ = kNoFault;
    FaultKind faultKind_ = FaultKind::ThreePhase;
    Mode mode_ = Mode::Measurement;
    bool protectionAvailable_ = false;
    const RelaySwitches *switches_ = nullptr;
    kit::RelayTimers timers_{kRelayCount};
    OneBased<kit::Millis, kRelayCount> timerStart_; // when each relay last started timing
    std::function<void()> changed_;
    kit::journal::Journal journal_{reportShape()};

    OneBased<std::string, kRelayCount> ammeterTexts_;
    OneBased<BreakerView, kBreakerCount> breakers_;
    OneBased<BreakerCommand, kBreakerCount> breakerCommands_;
    OneBased<FaultCaption, kFaultPointCount> faultCaptions_;
    FaultPanelView faultPanel_;
    MarkerView marker_;
    BoardView board_;
    RelayPanelsView relays_;
};

// A relay's trip delay (ms, a real) as a whole timer interval: rounded to the
// nearest millisecond with ties to the even neighbour, and kept within
// 0 .. INT_MAX (a negative, NaN or huge delay never reaches a timer as
// garbage).
int timerIntervalMs(double tripDelayMs);

} // namespace kestrum
