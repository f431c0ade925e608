// Readings off the measured points and the air-gap line.
#include "model/standard_readings.h"

#include "model/short_circuit_ratio.h"
#include "model/units.h"
#include "numeric/polynomial.h"

#include <cmath>

namespace {

// The stretch of the curve taken as straight: up to half the rated star
// voltage, well below the knee of any machine.
constexpr double unsaturatedStretch = 0.5;
constexpr int chordScanSteps = 1000;

}  // namespace

std::optional<double> excitationReachingOnReadings(const NoLoadSheet& sheet, double starVoltage) {
    bool havePrevious = false;
    double previousIec = 0, previousEoy = 0;
    for (int k = 1; k <= NoLoadSheet::points; ++k) {
        if (!(sheet.point(k, NoLoadSheet::ascendingWeight) > 0)) continue;
        const double iec = sheet.point(k, NoLoadSheet::ascendingIec);
        const double eoy = sheet.point(k, NoLoadSheet::ascendingEoy);
        if (eoy >= starVoltage) {
            if (!havePrevious) return iec;
            // previousEoy < starVoltage <= eoy, so the step rises.
            return previousIec + (starVoltage - previousEoy) * (iec - previousIec) / (eoy - previousEoy);
        }
        havePrevious = true;
        previousIec = iec;
        previousEoy = eoy;
    }
    return std::nullopt;
}

std::optional<double> shortCircuitRatioFromReadings(const MachineData& data, const ComputedResults& results) {
    return ratioToShortCircuitExcitation(
        excitationReachingOnReadings(data.noLoad, data.noLoad.nameplate(ratedLineVoltage) / lineToStar), data, results);
}

std::optional<double> airGapSlope(const MachineData& data, const ComputedResults& results) {
    const Coefficients& c = results.magnetizationCoefficients;
    const int degree = results.magnetizationDegree;
    const double largestIec = data.noLoad.point(NoLoadSheet::points, NoLoadSheet::ascendingIec);
    const double residual = c[1];
    const double halfVoltage = unsaturatedStretch * data.noLoad.nameplate(ratedLineVoltage) / lineToStar;
    // The chord's end: the step of the scan where the curve first reaches
    // half the voltage, interpolated within the step (a thousandth of the
    // range, over which the curve is as good as straight).
    double previousIec = 0, previousEmf = residual;
    if (previousEmf >= halfVoltage) return std::nullopt;
    for (int k = 1; k <= chordScanSteps; ++k) {
        const double iec = largestIec * k / chordScanSteps;
        const double emf = polynomialValue(c, degree, iec);
        if (emf >= halfVoltage) {
            const double end = previousIec + (halfVoltage - previousEmf) * (iec - previousIec) / (emf - previousEmf);
            const double slope = (halfVoltage - residual) / end;
            if (!(slope > 0) || !std::isfinite(slope)) return std::nullopt;
            return slope;
        }
        previousIec = iec;
        previousEmf = emf;
    }
    return std::nullopt;
}

std::optional<double> unsaturatedReactance(const MachineData& data, const ComputedResults& results) {
    const std::optional<double> slope = airGapSlope(data, results);
    const double ratedCurrentA = data.shortCircuit.nameplate(ratedCurrent);
    const std::optional<double> excitationAtRatedCurrent =
        shortCircuitExcitation(results.shortCircuitCoefficients, ratedCurrentA);
    if (!slope || !excitationAtRatedCurrent || !(ratedCurrentA > 0)) return std::nullopt;
    const double reactance = *slope * *excitationAtRatedCurrent / ratedCurrentA;
    if (!std::isfinite(reactance)) return std::nullopt;
    return reactance;
}
