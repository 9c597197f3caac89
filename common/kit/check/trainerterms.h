#pragma once

// The words both trainers, their journals and their checks share: which
// fault is applied, which mode the trainer is in, which button of a
// breaker's control panel is down and what its symbol shows. One definition, so that a model hands its
// state to the journal and the kit's panels without translating it. Free of
// Qt.

#include <cstdint>

namespace kit {

enum class FaultKind : std::uint8_t { ThreePhase, TwoPhase };

// The differential trainer enters Measurement and Protection only; Settings
// is the directional trainer's.
enum class Mode : std::uint8_t { Measurement, Settings, Protection };

// Position of a breaker's control switch: which of its two buttons ("В",
// "О") is down. The model owns it; the panel shows it.
enum class BreakerCommand : std::uint8_t { None, On, Off };

// A breaker as its symbol on the diagram shows it: not yet in use (at start
// or after a cancelled variant), closed or open. The model owns it; the
// window chooses the colours.
enum class BreakerStatus : std::uint8_t { Unset, Closed, Open };

// The two buttons form a group in which the button that is down comes up
// again when it is clicked.
constexpr void pressBreakerButton(BreakerCommand &position, BreakerCommand button)
{
    position = position == button ? BreakerCommand::None : button;
}

} // namespace kit
