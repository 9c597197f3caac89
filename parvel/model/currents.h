#pragma once

// Fault currents of the parallel-line network and the text forms its
// displays use. Every current is a fixed expression of the variant data, not
// a network calculation: two equal lines and seven fault points leave a
// handful of closed forms, which a student can check by hand against the
// displays.

#include <string>

#include "trainerterms.h"

namespace parvel {

using kit::FaultKind;

struct NetworkData {
    double Unom = 0;  // kV
    double Xs = 0;    // Ohm
    double L = 0;     // km, each of the two lines
    double Iload = 0; // kA
};

// Fault-kind factor: 1 for a three-phase fault, sqrt(3)/2 for a two-phase one.
double kf(FaultKind kind);

// A reactance that passes the variant check can still be zero ("0,0"); the
// current through it is then unbounded and comes back as +infinity (zero
// when the voltage is zero too), never as a division by zero.
double Ik0(const NetworkData &d);          // Unom / (sqrt3 * Xs)
double Ik(const NetworkData &d, double a); // Unom / (sqrt3 * (Xs + a*L))
double Inear(const NetworkData &d);        // 0.75 Unom / (sqrt3 * (Xs + 0.15 L))
double Ifar(const NetworkData &d);         // 0.25 Unom / (sqrt3 * (Xs + 0.375 L))
double Iext(const NetworkData &d);         // 0.5 Unom / (sqrt3 * (Xs + 0.4 L))

// A three-phase fault on a line with both lines in service, at the place x
// (0 at bus "А", 1 at bus "Б"): the fault is fed over two paths, the near
// one through the damaged line's breaker at bus "А" and the far one over the
// sound line and back through bus "Б". Each path carries
// share · Unom / (sqrt3 · (Xs + a · L)); the rules' K-points pin share and a
// at x = 0, 1/2 and 1 (Ik0 and none; Inear and Ifar; Ik(0.4) on both) and
// between them both run straight along the line, so the reactance grows
// with the distance as a line's does. Inear, Ifar, and the K-points' set
// currents are this one expression at their places.
struct PathCurrents {
    double nearKA = 0; // through the damaged line at bus "А"
    double farKA = 0;  // through each of Q3, Q4 and the sound line's Q2
};
PathCurrents pathCurrents(const NetworkData &d, double x);

// What the sets measure there: set 1 ("1 пк") the difference of the lines'
// currents at bus "А", near − far; set 2 ("2 пк") that at bus "Б", 2 · far.
double setCurrentAlongLine(const NetworkData &d, int set, double x);

// "%6.3f" with a decimal comma: " 1,375", "28,868", " 0,000".
// An unbounded current, or one too large for the displays, shows as "∞"
// ("-∞"), an undefined one (the difference of two unbounded currents) as "—".
std::string F(double x);
// Shortest general form, up to 15 significant digits, decimal comma:
// "0,087", "0,0435", "0" for zero; fewer digits where the displays are too
// narrow for fifteen; unbounded values as in F.
std::string S(double x);

} // namespace parvel
