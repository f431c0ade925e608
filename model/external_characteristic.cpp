// Phasor triangle of the external characteristic, per phase of the star
// connection.
#include "model/external_characteristic.h"

#include "model/connection.h"
#include "model/no_load_evaluation.h"
#include "model/units.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

// Below this difference (rad) between θs and φ, or between θs − φ and π, the
// sine of the triangle's third angle is lost to rounding.
constexpr double degenerateAngle = 1e-6;

}  // namespace

std::optional<ExcitationState> excitationState(const ComputedResults& results, const ShortCircuitSheet& sheet,
                                               double excitationCurrent) {
    ExcitationState state{};
    state.emf = magnetizationEmf(results.magnetizationCoefficients, results.magnetizationDegree, excitationCurrent);
    const Coefficients& line = results.shortCircuitCoefficients;
    state.shortCircuitCurrent = line[2] * excitationCurrent + line[1];
    const double phaseResistance = starPhaseResistance(sheet);
    if (!(state.shortCircuitCurrent > 0)) return std::nullopt;
    const double testImpedance = state.emf / state.shortCircuitCurrent;
    if (!(testImpedance >= phaseResistance)) return std::nullopt;

    state.resistance = results.referenceStatorResistance;
    state.reactance = std::sqrt(testImpedance * testImpedance - phaseResistance * phaseResistance);
    state.impedance = std::sqrt(state.resistance * state.resistance + state.reactance * state.reactance);
    if (!std::isfinite(state.impedance) || !(state.impedance > 0)) return std::nullopt;
    // Without resistance the impedance is a pure reactance.
    state.impedanceAngle = state.resistance > 0 ? std::atan(state.reactance / state.resistance) : pi / 2;
    return state;
}

bool triangleCloses(const ExcitationState& state, double loadAngle) {
    return std::abs(state.impedanceAngle - loadAngle - pi) >= degenerateAngle;
}

CursorCurve externalCharacteristic(const ExcitationState& state, double loadAngle) {
    CursorCurve curve;
    const double e0 = state.emf;
    const double zs = state.impedance;
    curve[1] = {0, lineToStar * e0};
    // The angle between the phase voltage and the drop Zs · I.
    const double dropAngle = state.impedanceAngle - loadAngle;
    if (std::abs(dropAngle) < degenerateAngle) {
        // Voltage and drop in phase: the triangle flattens and, in the limit,
        // the phase voltage falls by E0 · t as the current rises by E0 · t / Zs.
        for (int k = 2; k <= 100; ++k) {
            const double t = (k - 1) / 100.0;
            curve[k] = {e0 * t / zs, lineToStar * e0 * (1 - t)};
        }
    } else {
        // Law of sines: s is the sine of the angle opposite E0.
        const double s = std::sin(pi - state.impedanceAngle + loadAngle);
        for (int k = 2; k <= 100; ++k) {
            const double delta = dropAngle * (k - 1) / 100;
            const double phaseVoltage = e0 * std::sin(dropAngle - delta) / s;
            curve[k] = {e0 * std::sin(delta) / (zs * s), lineToStar * phaseVoltage};
        }
    }
    curve[cursorPoints] = {state.shortCircuitCurrent, 0};
    return curve;
}

std::optional<WorldPoint> ratedCurrentPoint(const ExcitationState& state, double ratedCurrent, double loadAngle) {
    const double r = state.resistance;
    const double x = state.reactance;
    const double d = ratedCurrent * (r * std::cos(loadAngle) + x * std::sin(loadAngle));
    const double radicand = state.emf * state.emf - ratedCurrent * ratedCurrent * (r * r + x * x) + d * d;
    if (!(radicand >= 0)) return std::nullopt;
    const double voltage = lineToStar * (std::sqrt(radicand) - d);
    if (!(voltage >= 0)) return std::nullopt;
    return WorldPoint{ratedCurrent, voltage};
}

WorldPoint loadPoint(const ExcitationState& state, double loadAngle, double loadImpedance) {
    const double reactive = loadImpedance * std::sin(loadAngle) + state.reactance;
    const double active = loadImpedance * std::cos(loadAngle) + state.resistance;
    const double current = state.emf / std::sqrt(reactive * reactive + active * active);
    return {current, lineToStar * current * loadImpedance};
}

// The largest current and voltage of the curve, starting from Icc and E0.
WorldPoint externalReferences(const ExcitationState& state, const CursorCurve& curve) {
    WorldPoint references{state.shortCircuitCurrent, state.emf};
    for (const WorldPoint& p : curve.items) {
        if (p.x > references.x) references.x = p.x;
        if (p.y > references.y) references.y = p.y;
    }
    return references;
}
