// The plausibility checks of a data set.
#include "model/plausibility_checks.h"

#include "numeric/polynomial.h"

#include <cmath>

namespace {

constexpr int curveScanSteps = 1000;
constexpr double highResistanceShare = 0.2;
constexpr double poleRatioTolerance = 0.01;
constexpr double secondsPerMinute = 60;

template <typename Sheet>
bool allWeightsZero(const Sheet& sheet, typename Sheet::Column column) {
    for (int k = 1; k <= Sheet::points; ++k) {
        if (sheet.point(k, column) != 0) return false;
    }
    return true;
}

}  // namespace

bool ratedExcitationExtrapolated(const NoLoadSheet& sheet) {
    return sheet.nameplate(ratedExcitationCurrent) > sheet.point(NoLoadSheet::points, NoLoadSheet::ascendingIec);
}

bool magnetizationFalls(const Coefficients& c, int degree, double largestIec) {
    double previous = polynomialValue(c, degree, 0);
    for (int k = 1; k <= curveScanSteps; ++k) {
        const double emf = polynomialValue(c, degree, largestIec * k / curveScanSteps);
        if (emf < previous) return true;
        previous = emf;
    }
    return false;
}

bool resistanceHigh(double referenceResistance, double reactance) {
    return referenceResistance > highResistanceShare * reactance;
}

bool anyBranchUnweighted(const MachineData& data) {
    return allWeightsZero(data.shortCircuit, ShortCircuitSheet::weight) ||
           allWeightsZero(data.noLoad, NoLoadSheet::ascendingWeight) ||
           allWeightsZero(data.noLoad, NoLoadSheet::descendingWeight);
}

bool polePairsWhole(double frequencyHz, double speedRpm) {
    if (speedRpm == 0) return false;
    const double pairs = secondsPerMinute * frequencyHz / speedRpm;
    if (!std::isfinite(pairs) || pairs < 1 - poleRatioTolerance) return false;
    return std::fabs(pairs - std::round(pairs)) <= poleRatioTolerance * pairs;
}
