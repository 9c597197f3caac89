#pragma once

#include <QIcon>

namespace kit::journal {

// The journal's icon: a ruled log sheet with a clock, painted at whatever
// size it is asked for.
QIcon journalIcon();

} // namespace kit::journal
