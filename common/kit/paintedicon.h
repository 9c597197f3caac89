#pragma once

// Icons drawn with vector strokes on a square canvas of the picture's own
// units, scaled to whatever size is asked for, so they stay crisp. Each
// program supplies its pictures as drawings.

#include <QIcon>

#include <functional>

class QPainter;

namespace kit {

// Draws one picture on a canvas of canvasSize x canvasSize units.
using Drawing = std::function<void(QPainter &)>;

// The disabled look is the picture at a third of its opacity.
QIcon paintedIcon(Drawing drawing, qreal canvasSize);

// Draws one picture in the given mode: a picture with a disabled look of its
// own (greyed inks) instead of the faded one.
using ModeDrawing = std::function<void(QPainter &, QIcon::Mode)>;
QIcon paintedIconPerMode(ModeDrawing drawing, qreal canvasSize);

} // namespace kit
