// Scan and bisection of the magnetization curve, and the ratio of the two
// excitation currents.
#include "model/short_circuit_ratio.h"

#include "model/no_load_evaluation.h"
#include "model/units.h"
#include "numeric/polynomial.h"

#include <cmath>

namespace {

// Steps of the scan along the fitted curve between 0 and the largest
// measured current: fine enough that a crossing of the rated voltage of a
// degree-5 fit does not slip between two samples.
constexpr int curveScanSteps = 1000;
constexpr int bisectionSteps = 100;

}  // namespace

std::optional<double> excitationReaching(const Coefficients& c, int degree, double largestIec, double starVoltage) {
    // The scan finds the step by Horner's rule; the step is then cut with the
    // curve as the screens evaluate it, so the crossing is that of their curve.
    const auto roughlyAbove = [&](double iec) { return polynomialValue(c, degree, iec) >= starVoltage; };
    const auto above = [&](double iec) { return magnetizationEmf(c, degree, iec) >= starVoltage; };
    if (above(0)) return 0.0;
    double low = 0;
    for (int k = 1; k <= curveScanSteps; ++k) {
        double high = largestIec * k / curveScanSteps;
        if (roughlyAbove(high)) {
            for (int step = 0; step < bisectionSteps; ++step) {
                const double middle = (low + high) / 2;
                if (middle <= low || middle >= high) break;
                (above(middle) ? high : low) = middle;
            }
            return high;
        }
        low = largestIec * k / curveScanSteps;
    }
    return std::nullopt;
}

std::optional<double> shortCircuitExcitation(const Coefficients& line, double ratedCurrent) {
    if (!(line[2] > 0)) return std::nullopt;
    const double excitation = (ratedCurrent - line[1]) / line[2];
    if (!(excitation > 0)) return std::nullopt;
    return excitation;
}

std::optional<double> ratioToShortCircuitExcitation(std::optional<double> noLoadExcitation, const MachineData& data,
                                                    const ComputedResults& results) {
    const std::optional<double> excitationAtRatedCurrent =
        shortCircuitExcitation(results.shortCircuitCoefficients, data.shortCircuit.nameplate(ratedCurrent));
    if (!noLoadExcitation || !excitationAtRatedCurrent) return std::nullopt;
    const double ratio = *noLoadExcitation / *excitationAtRatedCurrent;
    if (!std::isfinite(ratio)) return std::nullopt;
    return ratio;
}

std::optional<double> shortCircuitRatio(const MachineData& data, const ComputedResults& results) {
    const double largestIec = data.noLoad.point(NoLoadSheet::points, NoLoadSheet::ascendingIec);
    return ratioToShortCircuitExcitation(
        excitationReaching(results.magnetizationCoefficients, results.magnetizationDegree, largestIec,
                           data.noLoad.nameplate(ratedLineVoltage) / lineToStar),
        data, results);
}
