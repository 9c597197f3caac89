#pragma once

// The directional trainer's documents, handed to the kit's report and help
// commands.

#include "kit/desktop.h"

namespace kestrum {

using kit::Desktop;
using kit::SystemDesktop;

// The open-report dialog has no caption of its own.
inline constexpr kit::DocumentTable kDocuments{"Report/Report2.doc", "Help/KESTRUM.chm", "Help/KESTRUM.html",
                                               nullptr};

} // namespace kestrum
