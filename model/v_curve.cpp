// The operating constants, the load-angle table and the two curves of the
// V-curve diagram that do not depend on the power.
#include "model/v_curve.h"

#include "model/units.h"

#include <algorithm>
#include <limits>
#include <numbers>

namespace {

constexpr double rightAngle = std::numbers::pi / 2;

constexpr int sideSegments = 51;           // of each curve that does not depend on the power
constexpr double stabilityEmfReach = 0.3;  // times the rated line voltage

constexpr double undefined = std::numeric_limits<double>::quiet_NaN();

// arctan(y / x) for x ≥ 0, a right angle where x is 0.
double angleOfQuotient(double y, double x) { return x == 0 ? rightAngle : std::atan(y / x); }

}  // namespace

double powerFactorAtRatedCurrent(double power, double ratedVoltage, double ratedCurrent) {
    return power / (lineToStar * ratedVoltage * ratedCurrent);
}

VCurveConstants vCurveConstants(double power, double ratedVoltage, double ratedCurrent, double impedance) {
    const double v = ratedVoltage / lineToStar;
    VCurveConstants c{};
    c.powerFactor = powerFactorAtRatedCurrent(power, ratedVoltage, ratedCurrent);
    const double k = c.powerFactor;
    c.ratedAngle = angleOfQuotient(std::sqrt(1 - k * k), k);
    const double reactive = v * std::sin(c.ratedAngle) + impedance * ratedCurrent;
    c.ratedEmf = std::sqrt((v * k) * (v * k) + reactive * reactive);
    // s = sin δ1, at most 1 but for rounding; no load angle without an EMF.
    const double s = c.ratedEmf > 0 ? impedance * ratedCurrent * k / c.ratedEmf : undefined;
    c.ratedLoadAngle = s <= 1 ? angleOfQuotient(s, std::sqrt(1 - s * s)) : undefined;
    c.emfSinDelta = impedance * ratedCurrent * k;
    c.unityLoadAngle = v != 0 ? std::atan(c.emfSinDelta / v) : undefined;
    return c;
}

VCurveTable vCurveTable(const VCurveConstants& c, double phaseVoltage, double impedance) {
    const double above = 1.1 * c.unityLoadAngle;
    const double below = 0.9 * c.unityLoadAngle;
    std::array<double, 101> d{};
    // Four stretches of equal steps, finer near the bottom of the curve; the
    // constant is 1.75 − π/2, so that entry 5 lies on the stability limit.
    for (int i = 0; i <= 5; ++i) d[i] = 1.75 - i * 0.179203673205 / 5;
    for (int i = 1; i <= 50; ++i) d[5 + i] = rightAngle - i * (rightAngle - above) / 50;
    for (int i = 1; i <= 30; ++i) d[55 + i] = above - i * (above - below) / 30;
    for (int i = 1; i <= 15; ++i) d[85 + i] = below - i * (below - c.ratedLoadAngle) / 15;

    VCurveTable table{};
    for (std::size_t j = 0; j < table.size(); ++j) {
        table[j] = {d[j], undefined, undefined};
        // E · sin δ is fixed: no EMF at a load angle whose sine is 0.
        const double sine = std::sin(d[j]);
        if (sine == 0 || impedance == 0) continue;
        const double emf = c.emfSinDelta / sine;
        // |E − V|² of the two phasors at the load angle; never below 0 but
        // for rounding.
        const double drop2 = emf * emf + phaseVoltage * phaseVoltage - 2 * emf * phaseVoltage * std::cos(d[j]);
        const double current = std::sqrt(std::max(0.0, drop2)) / impedance;
        if (std::isfinite(emf) && std::isfinite(drop2) && std::isfinite(current)) {
            table[j] = {d[j], emf, current};
        }
    }
    return table;
}

CursorCurve vCurve(const VCurveTable& table) {
    CursorCurve curve;
    for (int k = 1; k <= cursorPoints; ++k) {
        const VCurvePoint& p = table[static_cast<std::size_t>(k - 1)];
        curve[k] = {p.emf, p.current};
    }
    return curve;
}

WorldPoint vCurveReferences(const VCurveTable& table) {
    WorldPoint references{};
    bool first = true;
    for (int j = 100; j >= 0; --j) {
        const VCurvePoint& p = table[static_cast<std::size_t>(j)];
        if (!p.defined()) continue;
        if (first || p.emf > references.x) references.x = p.emf;
        if (first || p.current > references.y) references.y = p.current;
        first = false;
    }
    return references;
}

std::vector<WorldPoint> unityPowerFactorCurve(double phaseVoltage, double impedance, double ratedCurrent) {
    std::vector<WorldPoint> points;
    for (int i = 0; i <= sideSegments; ++i) {
        const double drop = i * impedance * ratedCurrent / sideSegments;
        points.push_back({std::sqrt(drop * drop + phaseVoltage * phaseVoltage), i * ratedCurrent / sideSegments});
    }
    return points;
}

std::vector<WorldPoint> stabilityLimitCurve(double phaseVoltage, double impedance, double ratedVoltage) {
    std::vector<WorldPoint> points;
    for (int i = 0; i <= sideSegments; ++i) {
        const double emf = i * stabilityEmfReach * ratedVoltage / sideSegments;
        points.push_back({emf, std::sqrt(emf * emf + phaseVoltage * phaseVoltage) / impedance});
    }
    return points;
}
