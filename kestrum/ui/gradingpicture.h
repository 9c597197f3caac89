#pragma once

// The time-grading picture of the selectivity check: for each direction round
// the ring the textbook staircase, position along the ring across (buses A,
// B, C, A), delay upwards, each relay's step over its line labelled "РЗ n"
// with its delay, the load feeders' delays as the starting steps, and the
// steps that break the grading in red. Painted with QPainter into any
// rectangle, so it is as sharp in a PDF as on the screen.

#include "check.h"

#include <QColor>
#include <QLineF>
#include <QRectF>

#include <vector>

class QPainter;

namespace kestrum {

// Where one step lies in the picture, in the coordinates of `area`.
struct StepShape {
    int chain = 0; // 0: A → B → C → A, 1: A → C → B → A
    int relay = 0;
    QLineF line;   // the step itself, horizontal
    bool load = false;
    bool violates = false;
};

std::vector<StepShape> gradingShapes(const check::Result &result, const QRectF &area);
void paintGrading(QPainter &painter, const QRectF &area, const check::Result &result);

// The colours the picture uses for a step.
QColor gradingStepColour(const StepShape &shape);

} // namespace kestrum
