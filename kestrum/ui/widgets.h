#pragma once

// The kit's controls as the directional trainer's windows use them: flat
// buttons with drawn edges that report the pointer's moves, round lamps and
// square breaker symbols with a thin black edge.

#include "kit/controlrows.h"
#include "kit/flatbutton.h"
#include "kit/indicator.h"
#include "kit/labels.h"
#include "kit/palette.h"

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

using kit::ControlRow;
using kit::makeControl;
using kit::makeEdgedButton;
using kit::operator""_px;

// A round lamp and a breaker's square symbol, silver until told otherwise;
// the pointer passes through them.
Indicator *makeLamp(const QString &designName, QWidget *parent);
Indicator *makeBreakerSymbol(const QString &designName, QWidget *parent);

} // namespace kestrum
