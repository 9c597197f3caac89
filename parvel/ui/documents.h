#pragma once

// The differential trainer's documents, handed to the kit's report and help
// commands.

#include "kit/desktop.h"

namespace parvel {

using kit::Desktop;
using kit::SystemDesktop;

inline constexpr kit::DocumentTable kDocuments{"Report/Report3.doc", "Help/PARVEL.chm", "Help/PARVEL.html",
                                               "Открыть отчет"};

} // namespace parvel
