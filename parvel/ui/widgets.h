#pragma once

// The kit's controls as the differential trainer's windows use them: flat
// buttons in the style's look, lamps with a dark grey edge, breaker symbols
// with a heavier black one, and the navy current displays.

#include "kit/flatbutton.h"
#include "kit/indicator.h"
#include "kit/labels.h"
#include "kit/palette.h"
#include "kit/placement.h"

#include <QFrame>
#include <QHash>
#include <QLabel>

#include <optional>
#include <span>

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

// One control of a fixed window design. Rows are built in their order, which
// is also the order the controls stack and take the focus in.
struct ControlRow
{
    enum class Kind {
        Caption,     // text the pointer passes through
        Panel,       // raised panel
        SunkenPanel, // sunken group inside a panel
        Radio,
        Button,      // flat button
        Edit,        // numeric field; its caption is its accessible name
        Display,     // current display
    };
    Kind kind;
    const char *name;   // design name, "" for an unnamed caption
    const char *parent; // design name of the row it sits in, "" for the window
    QRect place;
    const char *caption;
    int points; // font size
    bool bold;
    QColor colour = Qt::black; // of a caption's text
    Qt::Alignment align = {};
};

// Builds the rows into root and returns the named controls by design name.
// An edit takes the caption right before it as its buddy.
QHash<QString, QWidget *> buildControls(QWidget *root, std::span<const ControlRow> rows);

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
