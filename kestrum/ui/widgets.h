#pragma once

// The kit's controls as the directional trainer's windows use them: flat
// buttons with drawn edges that report the pointer's moves, round lamps and
// square breaker symbols with a thin black edge.

#include "kit/flatbutton.h"
#include "kit/indicator.h"
#include "kit/labels.h"
#include "kit/palette.h"

#include <QRect>

namespace kestrum {

namespace palette = kit::palette;
using kit::backgroundColor;
using kit::FlatButton;
using kit::Indicator;
using kit::LatchGroup;
using kit::makeLabel;
using kit::Panel;
using kit::setBackgroundColor;
using kit::setTextColor;
using kit::textColor;

// A flat button under its design name, announced by its caption (by the
// design name when it has none).
FlatButton *makeFlatButton(const QString &designName, const QString &caption, QWidget *parent);

// One caption or button of a window design, as a row of a layout table:
// design name, caption, place and size in its parent, Liberation Sans at a
// pixel size, and the caption's colour (none: the control's own).
struct ControlRow
{
    const char *name;
    const char *caption;
    QRect place;
    int fontPixels;
    bool bold;
    const QColor *colour;
};

// The row's label, and the row's flat button.
QLabel *makeLabel(const ControlRow &row, QWidget *parent);
FlatButton *makeFlatButton(const ControlRow &row, QWidget *parent);

// A round lamp and a breaker's square symbol, silver until told otherwise;
// the pointer passes through them.
Indicator *makeLamp(const QString &designName, QWidget *parent);
Indicator *makeBreakerSymbol(const QString &designName, QWidget *parent);

} // namespace kestrum
