// Readings off the measured points and the air-gap line.
#include "model/standard_readings.h"

#include "model/no_load_evaluation.h"
#include "model/short_circuit_ratio.h"
#include "model/units.h"

#include <cmath>

namespace {

// The stretch of the curve taken as straight: up to half the rated star
// voltage, well below the knee of any machine.
constexpr double unsaturatedStretch = 0.5;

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
    const std::optional<double> noLoadExcitation =
        excitationReachingOnReadings(data.noLoad, data.noLoad.nameplate(ratedLineVoltage) / lineToStar);
    const std::optional<double> excitationAtRatedCurrent =
        shortCircuitExcitation(results.shortCircuitCoefficients, data.shortCircuit.nameplate(ratedCurrent));
    if (!noLoadExcitation || !excitationAtRatedCurrent) return std::nullopt;
    const double ratio = *noLoadExcitation / *excitationAtRatedCurrent;
    if (!std::isfinite(ratio)) return std::nullopt;
    return ratio;
}

std::optional<double> airGapSlope(const MachineData& data, const ComputedResults& results) {
    const Coefficients& c = results.magnetizationCoefficients;
    const int degree = results.magnetizationDegree;
    const double largestIec = data.noLoad.point(NoLoadSheet::points, NoLoadSheet::ascendingIec);
    const double residual = magnetizationEmf(c, degree, 0);
    const double halfVoltage = unsaturatedStretch * data.noLoad.nameplate(ratedLineVoltage) / lineToStar;
    const std::optional<double> end = excitationReaching(c, degree, largestIec, halfVoltage);
    if (!end || !(*end > 0)) return std::nullopt;
    const double slope = (magnetizationEmf(c, degree, *end) - residual) / *end;
    if (!(slope > 0) || !std::isfinite(slope)) return std::nullopt;
    return slope;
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
