// Straight-line fit of the short-circuit characteristic and the synchronous
// impedance per phase of the star connection.
#include "sheets/short_circuit_evaluation.h"

#include "numeric/least_squares.h"
#include "sheets/sheet_checks.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int lineDegree = 1;
// Copper: resistance proportional to 235 + temperature in degrees C.
constexpr double copperTemperatureConstant = 235;
// A shorted winding without resistance is purely reactive.
constexpr double reactiveAngle = 90;

struct SynchronousImpedance {
    double reactance;
    double referenceResistance;
    double impedance;
    double angle;
};

// Z_t is the impedance per phase at the test temperature: the no-load EMF is
// a star value, the short-circuit current a line current. Only its square
// enters the reactance, so a negative current or EMF gives the same machine
// as a positive one. The reactance does not depend on temperature; the
// resistance is referred to the reference temperature.
ImpedanceOutcome deriveImpedance(const ShortCircuitSheet& sheet, double emf, double steadyCurrent,
                                 SynchronousImpedance& out) {
    if (steadyCurrent == 0) return ImpedanceOutcome::NoShortCircuitCurrent;
    const double r = sheet.nameplate(statorPhaseResistance);
    const double referenceTemperatureC = sheet.nameplate(referenceTemperature);
    const double testTemperatureC = sheet.nameplate(testTemperature);
    const bool delta = isDeltaConnection(sheet.statorConnection);

    const double zt = emf / steadyCurrent;
    if (!std::isfinite(zt)) return ImpedanceOutcome::NotRepresentable;
    const double radicand = delta ? zt * zt - (r * r) / 9 : zt * zt - r * r;
    if (!(radicand >= 0)) {
        return std::isfinite(radicand) ? ImpedanceOutcome::ImpedanceBelowResistance
                                       : ImpedanceOutcome::NotRepresentable;
    }

    // A test temperature of -235 degrees C would leave no copper resistance.
    if (copperTemperatureConstant + testTemperatureC == 0) return ImpedanceOutcome::NotRepresentable;

    SynchronousImpedance z{};
    z.reactance = std::sqrt(radicand);
    z.referenceResistance =
        delta ? ((r * (1.0 / 3)) * (copperTemperatureConstant + referenceTemperatureC)) /
                    (copperTemperatureConstant + testTemperatureC)
              : ((copperTemperatureConstant + referenceTemperatureC) * r) /
                    (copperTemperatureConstant + testTemperatureC);
    z.impedance = std::sqrt(z.referenceResistance * z.referenceResistance + z.reactance * z.reactance);
    z.angle = z.referenceResistance == 0
                  ? reactiveAngle
                  : std::atan(z.reactance / z.referenceResistance) * 180 / std::numbers::pi;
    if (!std::isfinite(z.reactance) || !std::isfinite(z.referenceResistance) ||
        !std::isfinite(z.impedance) || !std::isfinite(z.angle)) {
        return ImpedanceOutcome::NotRepresentable;
    }
    out = z;
    return ImpedanceOutcome::Computed;
}

}  // namespace

bool isDeltaConnection(const std::string& statorConnection) {
    return !statorConnection.empty() && (statorConnection.front() == 't' || statorConnection.front() == 'T');
}

ShortCircuitOutcome evaluateShortCircuit(const MachineData& data, ComputedResults& results) {
    const ShortCircuitSheet& sheet = data.shortCircuit;
    for (int k = 1; k <= ShortCircuitSheet::points; ++k) {
        results.fitX[k] = sheet.point(k, ShortCircuitSheet::iec);
        results.fitY[k] = sheet.point(k, ShortCircuitSheet::icc);
        results.fitWeight[k] = sheet.point(k, ShortCircuitSheet::weight);
    }
    Coefficients c = results.shortCircuitCoefficients;
    const FitOutcome fit = fitWeightedPolynomial(results.fitX, results.fitY, results.fitWeight, lineDegree,
                                                 ShortCircuitSheet::points, c);
    if (fit != FitOutcome::Fitted) return {fitOutcome(fit), ImpedanceOutcome::NotAvailable};
    const double steadyCurrent = c[2] * sheet.nameplate(ratedExcitationCurrent) + c[1];
    if (!std::isfinite(steadyCurrent)) {
        return {EvaluationOutcome::NotRepresentable, ImpedanceOutcome::NotAvailable};
    }

    results.shortCircuitDone = true;
    results.shortCircuitCoefficients = c;
    results.steadyShortCircuitCurrent = steadyCurrent;
    results.impedanceAvailable = results.noLoadDone && nameplatesAgree(data);
    if (!results.impedanceAvailable) return {EvaluationOutcome::Evaluated, ImpedanceOutcome::NotAvailable};

    // Where the formulas give no impedance for these data, none of another
    // evaluation may stay behind for the diagrams: the values become 0.
    SynchronousImpedance z{};
    const ImpedanceOutcome impedance = deriveImpedance(sheet, results.emfAtRatedExcitation, steadyCurrent, z);
    results.synchronousReactance = z.reactance;
    results.referenceStatorResistance = z.referenceResistance;
    results.synchronousImpedance = z.impedance;
    results.shortCircuitAngle = z.angle;
    return {EvaluationOutcome::Evaluated, impedance};
}
