#pragma once

// The fixed window designs as tables of rows: one row a control, built in
// table order, which is also the order the controls stack and take the
// keyboard focus in.

#include "kit/flatbutton.h"
#include "kit/labels.h"

#include <QColor>
#include <QFrame>
#include <QHash>
#include <QRect>
#include <QString>

#include <functional>
#include <span>

namespace kit {

// A font size as the design states it: in pixels, or in points at 96 dots
// per inch. No size: the control keeps its parent's font.
struct FontSize {
    enum class Unit { Pixels, Points };
    int value = 0;
    Unit unit = Unit::Pixels;

    constexpr bool given() const { return value > 0; }
    constexpr int pixels() const { return unit == Unit::Points ? pt(value) : value; }
};

inline namespace fontsizes {
constexpr FontSize operator""_px(unsigned long long pixels) { return {int(pixels), FontSize::Unit::Pixels}; }
constexpr FontSize operator""_pt(unsigned long long points) { return {int(points), FontSize::Unit::Points}; }
} // namespace fontsizes

// One control of a fixed window design: what it is, where it sits and how it
// reads. Rows name their parents, so a table holds panels and their contents.
struct ControlRow {
    enum class Kind {
        Label,       // text
        Caption,     // text the pointer passes through
        Panel,       // raised panel, filled with the row's colour if it has one
        SunkenPanel, // the style's sunken group
        Bevel,       // sunken panel
        Radio,
        FlatButton,      // the kit's flat button in the style's look
        EdgedButton,     // the kit's flat button with drawn edges; reports pointer moves
        ToolButton,      // the style's tool button
        AutoRaiseButton, // the style's tool button, raised under the pointer
        Edit,            // numeric field; its caption is its accessible name
        Display,         // a value's readout, made by the program's MakeDisplay
    };
    enum Flag : unsigned {
        Plain = 0,
        Bold = 1u << 0,
        Hidden = 1u << 1,
        HandCursor = 1u << 2,
        Unannounced = 1u << 3, // a panel screen readers get no name for
    };

    Kind kind;
    const char *name;   // design name; "" for an unnamed control
    const char *parent; // design name of an earlier row it sits in; "" for the root
    QRect place;        // a text without a width takes its caption's size
    const char *caption = "";
    FontSize font = {};
    unsigned flags = Plain;
    QColor colour = {}; // of the text, or a panel's background; none: the control's own
    Qt::Alignment align = {};
    const char *icon = nullptr; // resource path of a tool button's picture
};

// Makes a Display row's control in its parent; the builder then names,
// places and shows it as any other.
using MakeDisplay = std::function<QWidget *(const ControlRow &row, QWidget *parent)>;

// Builds rows into a root, finding each row's parent among the named
// controls built before it. An edit takes the text right before it as its
// buddy.
class ControlBuilder {
public:
    explicit ControlBuilder(QWidget *root, MakeDisplay makeDisplay = {});

    QWidget *add(const ControlRow &row);
    void add(std::span<const ControlRow> rows);

    const QHash<QString, QWidget *> &named() const { return m_named; }

private:
    QWidget *m_root;
    MakeDisplay m_makeDisplay;
    QHash<QString, QWidget *> m_named;
    QLabel *m_lastText = nullptr;
};

// The rows built into root: the named controls by design name.
QHash<QString, QWidget *> buildControls(QWidget *root, std::span<const ControlRow> rows,
                                        MakeDisplay makeDisplay = {});

// One row's control in the given parent, whatever parent the row names.
QWidget *makeRowControl(const ControlRow &row, QWidget *parent, const MakeDisplay &makeDisplay = {});

template <class T = QWidget>
T *makeControl(const ControlRow &row, QWidget *parent)
{
    return static_cast<T *>(makeRowControl(row, parent));
}

// The parts the rows are made of, for controls a window makes by hand.

// A flat button with drawn edges under its design name that reports the
// pointer's moves, announced by its caption (by its design name when it has
// none).
FlatButton *makeEdgedButton(const QString &designName, const QString &caption, QWidget *parent);

// A frame under its design name and of the given style, filled with its
// background when that is valid.
QFrame *makeFrame(const QString &designName, int frameStyle, const QColor &background, QWidget *parent);

} // namespace kit
