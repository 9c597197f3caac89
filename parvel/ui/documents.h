#pragma once

// The differential trainer's documents: its report template and help file,
// and the open-report dialog, handed to the desktop seam of the kit.

#include "kit/desktop.h"

namespace parvel {

using kit::Desktop;
using kit::DocumentPaths;
using kit::SystemDesktop;

// Report/Report3.doc and Help/PARVEL.chm against the given directory.
DocumentPaths trainerDocuments(const QDir &workingDirectory = QDir::current());

// The open-report dialog: "Открыть отчет", the home folder, *.doc.
kit::ReportQuestion reportQuestion();

} // namespace parvel
