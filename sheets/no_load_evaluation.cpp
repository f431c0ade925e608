// Fit, EMF at rated excitation and tabulation of the magnetization curve.
#include "sheets/no_load_evaluation.h"

#include "numeric/least_squares.h"
#include "sheets/sheet_checks.h"

#include <cmath>

namespace {

// The table runs in 50 equal steps from 0 to the rated excitation current
// (point 51) and in 50 more to the largest ascending current (point 101).
constexpr int ratedPoint = 51;
constexpr int stepsPerSegment = 50;

void fillFitArrays(const NoLoadSheet& sheet, ComputedResults& results) {
    for (int k = 1; k <= NoLoadSheet::points; ++k) {
        results.fitX[k] = sheet.point(k, NoLoadSheet::ascendingIec);
        results.fitY[k] = sheet.point(k, NoLoadSheet::ascendingEoy);
        results.fitWeight[k] = sheet.point(k, NoLoadSheet::ascendingWeight);
        const int descending = NoLoadSheet::points + k;
        results.fitX[descending] = sheet.point(k, NoLoadSheet::descendingIec);
        results.fitY[descending] = sheet.point(k, NoLoadSheet::descendingEoy);
        results.fitWeight[descending] = sheet.point(k, NoLoadSheet::descendingWeight);
    }
}

// Abscissas and EMFs of the curve, into the iec and eoy fields only: the
// short-circuit diagram owns icc and zs. False when a value is not finite.
bool tabulate(const Coefficients& c, double ratedIec, double largestIec, CharacteristicTable& table) {
    table[1].iec = 0;
    table[1].eoy = c[1];
    for (int k = 2; k <= characteristicPoints; ++k) {
        CharacteristicPoint& point = table[k];
        if (k <= ratedPoint) {
            point.iec = (k - 1) * ratedIec / stepsPerSegment;
        } else {
            point.iec = table[ratedPoint].iec + (largestIec - ratedIec) * (k - ratedPoint) / stepsPerSegment;
        }
        point.eoy = magnetizationEmf(c, magnetizationFitDegree, point.iec);
        if (!std::isfinite(point.iec) || !std::isfinite(point.eoy)) return false;
    }
    return true;
}

}  // namespace

double magnetizationEmf(const Coefficients& c, int degree, double iec) {
    if (iec == 0) return c[1];
    double emf = 0;
    const double logIec = std::log(iec);
    for (int j = 1; j <= degree + 1; ++j) emf += c[j] * std::exp((j - 1) * logIec);
    return emf;
}

EvaluationOutcome evaluateNoLoad(const MachineData& data, ComputedResults& results) {
    const NoLoadSheet& sheet = data.noLoad;
    fillFitArrays(sheet, results);
    Coefficients c = results.magnetizationCoefficients;
    const FitOutcome fit = fitWeightedPolynomial(results.fitX, results.fitY, results.fitWeight,
                                                 magnetizationFitDegree, 2 * NoLoadSheet::points, c);
    if (fit != FitOutcome::Fitted) return fitOutcome(fit);

    const double ratedIec = sheet.nameplate(ratedExcitationCurrent);
    const double emf = magnetizationEmf(c, magnetizationFitDegree, ratedIec);
    CharacteristicTable table = results.characteristicTable;
    const double largestIec = sheet.point(NoLoadSheet::points, NoLoadSheet::ascendingIec);
    if (!std::isfinite(emf) || !tabulate(c, ratedIec, largestIec, table)) {
        return EvaluationOutcome::NotRepresentable;
    }

    results.noLoadDone = true;
    results.magnetizationDegree = magnetizationFitDegree;
    results.magnetizationCoefficients = c;
    results.emfAtRatedExcitation = emf;
    results.characteristicTable = table;
    results.impedanceAvailable = results.shortCircuitDone && nameplatesAgree(data);
    return EvaluationOutcome::Evaluated;
}
