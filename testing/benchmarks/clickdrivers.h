#pragma once

// Each trainer's run of click_bench: builds its windows offscreen on a
// virtual clock, clicks through `rounds` rounds and prints its table. False
// when the run did not go as a student's would (an event that reached no
// control, a protection that never tripped).

namespace clickbench {

bool measureDirectional(int rounds);
bool measureDifferential(int rounds);

} // namespace clickbench
