#pragma once

// The directional trainer's documents: its report template and help file,
// and the open-report dialog, handed to the desktop seam of the kit.

#include "kit/desktop.h"

namespace kestrum {

using kit::Desktop;
using kit::DocumentPaths;
using kit::SystemDesktop;

// Report/Report2.doc and Help/KESTRUM.chm against the working directory.
DocumentPaths trainerDocuments();

// The open-report dialog: no caption of its own, the home folder, *.doc.
kit::ReportQuestion reportQuestion();

} // namespace kestrum
