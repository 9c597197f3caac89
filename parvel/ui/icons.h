#pragma once

// The tool bar and menu pictures, drawn with vector strokes so they stay
// crisp at any size.

#include "kit/bakedicon.h"

#include <QIcon>

namespace parvel::icons {

QIcon newReport();
QIcon openReport();
QIcon assignment();
QIcon variant();
QIcon settings();
QIcon help();
QIcon about();
// The program's icon, which every window shows, painted live. The program
// hands the window system bakedApplication() over it.
QIcon application();
// The program's icon at the window system's sizes, painted when the program
// is built; linked into the program and its tests only.
std::span<const kit::BakedPicture> bakedApplication();

} // namespace parvel::icons
