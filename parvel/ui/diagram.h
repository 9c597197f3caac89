#pragma once

// The one-line diagram of the parallel-line network and its fault marks.
// Geometry is in the coordinates of the diagram panel (601 x 225), the frame
// every control of the diagram is placed in.

#include <QPoint>
#include <QWidget>

#include <array>

namespace parvel::diagram {

inline constexpr int line1Y = 72;  // line 1, through the middle of Q1 and Q3
inline constexpr int line2Y = 163; // line 2, through Q2 and Q4
inline constexpr int feederY = 117;
inline constexpr int busAX = 92;
inline constexpr int busBX = 478;

// Where the marks of fault point k (1 … 7) sit: the marker's corner as the
// window design gives it (the marker and its line stand on the conductor),
// the point on the conductor, and which side of it the fault sign hangs.
struct FaultPlace {
    QPoint marker;
    QPoint point;
    bool above;
};
const FaultPlace &faultPlace(int point);

// The size of a marker and of its line, both centred on the fault point.
inline constexpr QSize markerSize(20, 20);

// Image1: the network itself, sources, buses, lines, current transformers and
// their secondary wiring to the two sets, the load.
class Picture : public QWidget {
    Q_OBJECT
public:
    explicit Picture(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *) override;
};

// K1 … K7: the red name of a fault point on its conductor, shown while the
// mouse is over its button.
class Marker : public QWidget {
    Q_OBJECT
public:
    Marker(int point, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int m_point;
};

// LK1 … LK7: the thin red stretch of conductor under a marker, which shows
// the point on either side of the name.
class Lead : public QWidget {
    Q_OBJECT
public:
    Lead(int point, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int m_conductorY; // where the conductor crosses the line's box
};

// Kz1 … Kz7: the short-circuit sign at an applied fault point.
class FaultSign : public QWidget {
    Q_OBJECT
public:
    FaultSign(int point, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    bool m_above;
};

} // namespace parvel::diagram
