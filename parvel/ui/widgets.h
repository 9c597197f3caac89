#pragma once

// The kit's controls as the differential trainer's windows use them: flat
// buttons in the style's look, lamps with a dark grey edge, breaker symbols
// with a heavier black one, and the navy current displays.

#include "kit/controlrows.h"
#include "kit/flatbutton.h"
#include "kit/indicator.h"
#include "kit/labels.h"
#include "kit/palette.h"
#include "kit/placement.h"

#include <QFrame>
#include <QLabel>

#include <optional>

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

// The square lamps on the protection-set panels, and the breakers' squares
// on the diagram (the pointer passes through these).
Indicator *makeSquareLamp(const QString &designName, const QColor &color, QWidget *parent);
Indicator *makeBreakerSymbol(const QString &designName, const QColor &color, QWidget *parent);

// A frame under its design name: a raised panel, a sunken styled group or
// a plain frame, filled with its own background if it has one.
QFrame *makePanel(QWidget *parent, const QString &designName, QFrame::Shape shape,
                  std::optional<QColor> background = std::nullopt);

using kit::buildControls;
using kit::ControlRow;
using kit::operator""_pt;

// A current display: navy background, bold lime text, centred. Screen readers
// find it by its design name (its description) and read its text.
class CurrentDisplay : public QLabel {
    Q_OBJECT
public:
    CurrentDisplay(const QString &name, QWidget *parent = nullptr);
    void showText(const QString &text);
};

// A row's display, for the builder: a current display under the row's name.
QWidget *makeCurrentDisplay(const ControlRow &row, QWidget *parent);

} // namespace parvel
