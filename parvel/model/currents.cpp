#include "currents.h"

#include "numtext.h"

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

} // namespace

double kf(FaultKind kind)
{
    return kind == FaultKind::TwoPhase ? kSqrt3 / 2 : 1.0;
}

double Ik0(const NetworkData &d) { return current(1.0, d.Unom, d.Xs); }
double Ik(const NetworkData &d, double a) { return current(1.0, d.Unom, d.Xs + a * d.L); }
double Inear(const NetworkData &d) { return current(0.75, d.Unom, d.Xs + 0.15 * d.L); }
double Ifar(const NetworkData &d) { return current(0.25, d.Unom, d.Xs + 0.375 * d.L); }
double Iext(const NetworkData &d) { return current(0.5, d.Unom, d.Xs + 0.4 * d.L); }

std::string F(double x)
{
    return common::formatCurrent(x, common::display::kParallelLineCurrent);
}

std::string S(double x)
{
    return common::formatGeneral(x, common::display::kParallelLineCurrent);
}

} // namespace parvel
