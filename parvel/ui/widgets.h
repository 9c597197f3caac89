#pragma once

// The kit's controls as the differential trainer's windows use them: flat
// buttons in the style's look, lamps with a dark grey edge, breaker symbols
// with a heavier black one, and the navy current displays.

#include "kit/flatbutton.h"
#include "kit/indicator.h"
#include "kit/labels.h"
#include "kit/palette.h"
#include "kit/placement.h"

#include <QLabel>

namespace parvel {

namespace palette = kit::palette;
using kit::addHoverColors;
using kit::FlatButton;
using kit::Indicator;
using kit::LatchGroup;
using kit::makeCaption;
using kit::place;
using kit::pt;
using kit::serifFont;
using kit::setupWindow;
using kit::showOver;

// The round lamps beside the breaker buttons, the square ones on the
// protection-set panels, and the breakers' squares on the diagram (the
// pointer passes through these).
Indicator *makeRoundLamp(const QString &designName, const QColor &color, QWidget *parent);
Indicator *makeSquareLamp(const QString &designName, const QColor &color, QWidget *parent);
Indicator *makeBreakerSymbol(const QString &designName, const QColor &color, QWidget *parent);

// A current display: navy background, bold lime text, centred. Screen readers
// find it by its design name (its description) and read its text.
class CurrentDisplay : public QLabel
{
    Q_OBJECT
public:
    CurrentDisplay(const QString &name, QWidget *parent = nullptr);
    void showText(const QString &text);
};

} // namespace parvel
