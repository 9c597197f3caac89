#include "currents.h"

#include "numtext.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace parvel {

namespace {

const double kSqrt3 = std::sqrt(3.0);

// share * Unom / (sqrt3 * reactance), where a zero reactance means nothing
// limits the current.
double current(double share, double unom, double reactance)
{
    const double numerator = share * unom;
    if (reactance == 0)
        return numerator == 0 ? 0.0 : std::copysign(std::numeric_limits<double>::infinity(), numerator);
    return numerator / (kSqrt3 * reactance);
}

// A path's share of the fault current and its reactance per km of L at the
// K-points' places x = 0, 1/2, 1. The far path's reactance at the middle is
// 0.375 · L, not the near path's 0.15 · L: the trainer's rule, kept.
struct PathPoint {
    double share;
    double a;
};
constexpr PathPoint kNear[3] = {{1.0, 0.0}, {0.75, 0.15}, {1.0, 0.4}};
constexpr PathPoint kFar[3] = {{0.0, 0.0}, {0.25, 0.375}, {1.0, 0.4}};

double pathCurrent(const NetworkData &d, const PathPoint (&path)[3], double x)
{
    x = std::clamp(x, 0.0, 1.0);
    // The exact places take their point as it stands, so the K-points give
    // the rules' currents to the last bit.
    const int segment = x < 0.5 ? 0 : 1;
    const double t = (x - 0.5 * segment) / 0.5;
    const PathPoint a = path[segment];
    const PathPoint b = path[segment + 1];
    if (t == 0)
        return current(a.share, d.Unom, d.Xs + a.a * d.L);
    if (t == 1)
        return current(b.share, d.Unom, d.Xs + b.a * d.L);
    return current(a.share + t * (b.share - a.share), d.Unom, d.Xs + (a.a + t * (b.a - a.a)) * d.L);
}

} // namespace

double kf(FaultKind kind)
{
    return kind == FaultKind::TwoPhase ? kSqrt3 / 2 : 1.0;
}

double Ik0(const NetworkData &d) { return current(1.0, d.Unom, d.Xs); }
double Ik(const NetworkData &d, double a) { return current(1.0, d.Unom, d.Xs + a * d.L); }
double Inear(const NetworkData &d) { return pathCurrent(d, kNear, 0.5); }
double Ifar(const NetworkData &d) { return pathCurrent(d, kFar, 0.5); }
double Iext(const NetworkData &d) { return current(0.5, d.Unom, d.Xs + 0.4 * d.L); }

PathCurrents pathCurrents(const NetworkData &d, double x)
{
    return {pathCurrent(d, kNear, x), pathCurrent(d, kFar, x)};
}

double setCurrentAlongLine(const NetworkData &d, int set, double x)
{
    const PathCurrents p = pathCurrents(d, x);
    return set == 1 ? p.nearKA - p.farKA : 2 * p.farKA;
}

std::string F(double x)
{
    return common::formatCurrent(x, common::display::kParallelLineCurrent);
}

std::string S(double x)
{
    return common::formatGeneral(x, common::display::kParallelLineCurrent);
}

} // namespace parvel
