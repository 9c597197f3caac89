#pragma once

// The tool bar and menu pictures, drawn with vector strokes so they stay
// crisp at any size.

#include <QIcon>

namespace parvel::icons {

QIcon newReport();
QIcon openReport();
QIcon assignment();
QIcon variant();
QIcon settings();
QIcon help();
QIcon about();
QIcon application();

} // namespace parvel::icons
