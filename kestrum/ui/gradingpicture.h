#pragma once

// The time-grading picture of the selectivity check: for each direction round
// the ring the textbook staircase, position along the ring across (buses A,
// B, C, A with the lines Л1, Л2, Л3 between them), delay upwards, each
// relay's step over its line labelled "РЗ n" with its delay, the load
// feeders' delays as the starting steps, and the steps that break the
// grading in red. As the grading table does, it marks a relay out of service
// (its step grey and dashed, "(выведена)" in its label) and a relay whose
// directional element it needs is switched off (a warning mark with "нет
// органа направления" beside its step). An arrow beside each chart's title
// shows the direction it reads.
//
// The layout is computed apart from the painting, from the results and the
// size alone, so what is tested (no two labels touch, the clipped marks) is
// what is painted. Its cost does not depend on the values: the delay scale
// has at most as many ticks as fit the height (1–2–5 steps), and a delay
// beyond the scale's range is drawn clipped at its edge with a mark and its
// value written.

#include "check.h"

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace kestrum {

// Delays above this are drawn at the top of the chart, clipped, rather
// than scaling the others down to nothing: a ring's grading seldom needs
// more than a few seconds.
inline constexpr double kGradingScaleLimitS = 100;

enum class StepClip { None, Above, Below };

// Where one step lies in the picture, in the coordinates of the area.
struct StepShape {
    int chain = 0; // 0: A → B → C → A, 1: A → C → B → A
    int relay = 0;
    QLineF line; // the step itself, horizontal
    bool load = false;
    bool violates = false; // in service and below the required delay
    bool outOfService = false;
    bool directionalMissing = false; // needs its directional element, which is off
    StepClip clip = StepClip::None;  // beyond the scale: drawn at its edge, with a mark
    QPointF mark;                    // on the step, where the mark's base lies
};

// A text of the picture and the box it takes.
struct GradingLabel {
    enum Kind { Title, AxisName, Tick, Bus, Line, Step, Warning };
    Kind kind = Step;
    int chain = 0;
    QRectF box;
    QString text;
    int flags = 0; // Qt::Alignment within the box
    bool bold = false;
    int shape = -1; // the step's index in GradingLayout::steps, or -1
                    // (a Warning's box starts with the square of its mark)
};

struct GradingChart {
    QRectF plot;     // the axes' inner rectangle; delays 0 … topS
    QRectF clipBand; // above the plot, where clipped steps sit (empty if none)
    double topS = 1;
    std::vector<double> tickYs;
    std::vector<double> busXs;
    QLineF arrow; // the direction the chart reads, head at p2
};

struct GradingLayout {
    QFont font; // pixel size never below kGradingMinimumFontPx
    QFont boldFont;
    std::vector<GradingChart> charts;
    std::vector<StepShape> steps;
    std::vector<GradingLabel> labels;
};

inline constexpr int kGradingMinimumFontPx = 9;

// The picture's layout for an area of that size at the origin, in pixels
// of the screen (or of a page that paintGrading scales down to).
GradingLayout layoutGrading(const check::Result &result, const QSizeF &size);

std::vector<StepShape> gradingShapes(const check::Result &result, const QRectF &area);
void paintGrading(QPainter &painter, const QRectF &area, const check::Result &result);

// The colours the picture uses for a step and for a warning.
QColor gradingStepColour(const StepShape &shape);
QColor gradingWarningColour();

} // namespace kestrum
