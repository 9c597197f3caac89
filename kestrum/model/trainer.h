#pragma once

// The directional trainer's behaviour without any window: breakers, faults,
// ammeters, the three modes and the protection's trip cascade. The main
// window owns one Trainer, forwards its events to it and renders the views
// below after each call; nothing here draws.
//
// Handler to operation map (n is 1..8 everywhere):
//   QnvClick -> CloseBreaker(n)          QnoClick -> OpenBreaker(n)
//   knClick  -> ApplyFault(n)            RB3/RB2  -> SetFaultKind(...)
//   TimernTimer -> TripRelay(n)          SbrosClick -> Reset()
//   BtnIzmerenClick -> EnterMeasurementMode()
//   BtnNastrClick -> EnterSettingsMode(false), MenuWorkNastrClick -> (true)
//   BtnRZClick -> EnterProtectionMode()   (then set the eight "В" buttons down)
//   knMouseMove -> HoverFaultButton(n), RB2MouseMove -> HoverTwoPhaseButton(),
//   FormMouseMove / Image1MouseMove / PanelKZMouseMove -> HoverBackground()
// Variant dialog: write ring().Unom .. T2 one by one, ShowBreakersOpen(),
// SetAllBreakersOpen(); its cancel calls DeactivateBreakers().
// Settings panel: SetPickupCurrent(n, kA) for n = 1..8, then
// SetTripDelay(n, seconds) for n = 1..8, then ApplyTimerIntervals() (or all
// three at once with ApplySettings); SetProtectionAvailable(true) enables
// "Защита".
//
// The relay and directional check boxes are read through RelaySwitches at
// each decision; the window implements it over the settings panel.
//
// Timers: AttachTimers() with the eight relay timers (not owned, they must
// outlive the trainer's use of them), then either connect each timer's
// expiry to the window's TimernTimer (which calls TripRelay(n)), or call
// ConnectTimersToTrips() to do that wiring here.

#include "currents.h"
#include "relaytimer.h"
#include "ringstate.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace kestrum {

// Colours the window paints, as 0xRRGGBB.
namespace rgb {
inline constexpr std::uint32_t Black = 0x000000;
inline constexpr std::uint32_t Silver = 0xC0C0C0;
inline constexpr std::uint32_t Grey = 0x808080;
inline constexpr std::uint32_t Lime = 0x00FF00;
inline constexpr std::uint32_t Green = 0x008000;
inline constexpr std::uint32_t Red = 0xFF0000;
inline constexpr std::uint32_t DarkRed = 0xD20000;
inline constexpr std::uint32_t Maroon = 0x800000;
inline constexpr std::uint32_t Navy = 0x000080;
inline constexpr std::uint32_t Blue = 0x0000FF;
inline constexpr std::uint32_t Aqua = 0x00FFFF;
inline constexpr std::uint32_t Yellow = 0xFFFF00;
inline constexpr std::uint32_t RelayPanelRest = 0xE0E0E0;
inline constexpr std::uint32_t RelayPanelProtection = 0xD5F9F9;
} // namespace rgb

enum class Mode { Measurement, Settings, Protection };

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
    std::uint32_t closeLamp = rgb::Silver; // lamp above "В"
    std::uint32_t openLamp = rgb::Silver;  // lamp above "О"
    std::uint32_t symbol = rgb::Silver;    // square on the diagram
    bool panelEnabled = false;
    friend bool operator==(const BreakerView &, const BreakerView &) = default;
};

// The fault panel: its enabled state, its height (full, or shrunk to the
// reset button in protection mode) and the reset button.
struct FaultPanelView {
    static constexpr int kFullHeight = 425;
    static constexpr int kShrunkHeight = 36;
    bool enabled = true;
    int height = kFullHeight;
    bool resetEnabled = false;
};

// The fault marker on the diagram.
struct MarkerView {
    bool visible = false;
    Point position;
};

// The tripped-protection board.
struct BoardView {
    static constexpr std::uint32_t kBoxLitDigits = rgb::Lime;
    static constexpr std::uint32_t kBoxLitBackground = rgb::Blue;
    static constexpr std::uint32_t kBoxRestDigits = rgb::Silver;
    static constexpr std::uint32_t kBoxRestBackground = rgb::Black;
    bool visible = false;
    std::uint32_t titleColour = rgb::Silver;
    OneBased<bool, kRelayCount> boxLit;
    std::string faultText; // UTF-8, shown in yellow
};

// The eight relay panels: panel colour and caption colour are the same for
// all eight and follow the mode; lamps and directional marks are per relay.
struct RelayPanelsView {
    std::uint32_t panelColour = rgb::RelayPanelRest;
    std::uint32_t captionColour = rgb::Grey;
    OneBased<std::uint32_t, kRelayCount> lamp;                   // starts silver
    OneBased<bool, kDirectionalRelayCount> directionalMarkShown; // starts hidden
    RelayPanelsView() { lamp.fill(rgb::Silver); }
};

class Trainer {
public:
    Trainer();
    Trainer(const Trainer &) = delete;
    Trainer &operator=(const Trainer &) = delete;

    // --- wiring ---------------------------------------------------------
    void SetSwitches(const RelaySwitches *switches); // null: panel defaults
    void AttachTimers(const std::array<RelayTimer *, kRelayCount> &timers);
    // Sets each attached timer's expiry to TripRelay(n), then `afterTrip(n)`.
    void ConnectTimersToTrips(std::function<void(int relay)> afterTrip = {});

    // --- state ----------------------------------------------------------
    RingState &ring() { return state_; }
    const RingState &ring() const { return state_; }
    int faultPoint() const { return faultPoint_; } // kNoFault or 1..8
    bool faultApplied() const { return faultPoint_ != kNoFault; }
    FaultKind faultKind() const { return faultKind_; }
    Mode mode() const { return mode_; }
    bool protectionAvailable() const { return protectionAvailable_; } // "Защита" enabled

    // --- views ----------------------------------------------------------
    const std::string &ammeterText(int n) const { return ammeterTexts_[n]; } // "0" at start
    const BreakerView &breaker(int n) const { return breakers_[n]; }
    std::uint32_t faultCaptionColour(int point) const { return faultCaptions_[point]; }
    const FaultPanelView &faultPanel() const { return faultPanel_; }
    const MarkerView &marker() const { return marker_; }
    const BoardView &board() const { return board_; }
    const RelayPanelsView &relayPanels() const { return relays_; }

    // --- breakers -------------------------------------------------------
    void CloseBreaker(int n);
    void OpenBreaker(int n);

    // --- faults and ammeters --------------------------------------------
    void ApplyFault(int point);
    void SetFaultKind(FaultKind kind) { faultKind_ = kind; }
    void ShowRelayCurrents();

    // --- fault marker hover ---------------------------------------------
    void HoverFaultButton(int point);
    void HoverBackground();
    void HoverTwoPhaseButton();

    // --- modes ----------------------------------------------------------
    void EnterMeasurementMode();
    void EnterSettingsMode(bool fromMenu);
    void EnterProtectionMode();
    void SetProtectionAvailable(bool available) { protectionAvailable_ = available; }

    // --- protection -----------------------------------------------------
    bool PicksUp(int relay, bool directional) const;
    void TripRelay(int relay);
    void Reset();

    // --- settings -------------------------------------------------------
    void SetPickupCurrent(int relay, double kA);
    void SetTripDelay(int relay, double seconds); // stores 1000 * s + 100 ms
    void ApplyTimerIntervals();                   // every timer from its TripDelay
    void ApplySettings(const OneBased<double, kRelayCount> &pickupKA,
                       const OneBased<double, kRelayCount> &delaySeconds);

    // --- variant --------------------------------------------------------
    void ShowBreakersOpen();   // panels enabled, "О" lamps red, symbols dark red
    void SetAllBreakersOpen(); // QClosed all false; nothing shown
    void DeactivateBreakers(); // "О" lamps and symbols silver, panels disabled

private:
    void StartRelay(int relay);
    void ClearFault();
    void AssignLoadCurrents(int handler, bool opening);
    RelayTimer *Timer(int relay) const;
    bool RelayEnabled(int relay) const;
    bool DirectionalEnabled(int relay) const;

    RingState state_;
    int faultPoint_ = kNoFault;
    FaultKind faultKind_ = FaultKind::ThreePhase;
    Mode mode_ = Mode::Measurement;
    bool protectionAvailable_ = false;
    const RelaySwitches *switches_ = nullptr;
    std::array<RelayTimer *, kRelayCount> timers_{};

    OneBased<std::string, kRelayCount> ammeterTexts_;
    OneBased<BreakerView, kBreakerCount> breakers_;
    OneBased<std::uint32_t, kFaultPointCount> faultCaptions_;
    FaultPanelView faultPanel_;
    MarkerView marker_;
    BoardView board_;
    RelayPanelsView relays_;
};

} // namespace kestrum
