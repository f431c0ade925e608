// The EMF of the regulation curve, point by point.
#include "model/regulation_curve.h"

#include <cmath>

namespace {

constexpr double largestCurrent = 1.25;  // times the rated current

}  // namespace

CursorCurve regulationCurve(double phaseVoltage, double loadAngle, double resistance, double reactance,
                            double ratedCurrent) {
    CursorCurve curve;
    for (int i = 0; i <= 100; ++i) {
        const double current = i * largestCurrent * ratedCurrent / 100;
        const double active = phaseVoltage * std::cos(loadAngle) + resistance * current;
        const double reactive = phaseVoltage * std::sin(loadAngle) + reactance * current;
        curve[i + 1] = {current, std::sqrt(active * active + reactive * reactive)};
    }
    return curve;
}
