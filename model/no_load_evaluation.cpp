// Fit, EMF at rated excitation and tabulation of the magnetization curve.
#include "model/no_load_evaluation.h"

#include "model/characteristic_table.h"
#include "numeric/least_squares.h"

#include <cmath>

namespace {

// The abscissas of the table and the EMFs of the curve at them. False when
// a value is not finite.
bool tabulate(const Coefficients& c, double ratedIec, double largestIec, CursorCurve& curve) {
    CharacteristicTable table;
    tabulateExcitation(table, ratedIec, largestIec);
    // At zero current only the constant term remains, so the first point takes it directly and the
    // loop starts at 2.
    curve[1] = {table[1].iec, c[1]};
    for (int k = 2; k <= characteristicPoints; ++k) {
        const double iec = table[k].iec;
        curve[k] = {iec, magnetizationEmf(c, magnetizationFitDegree, iec)};
        // Stops at the first value that is not finite and leaves the curve partly filled; the
        // caller must then discard it.
        if (!std::isfinite(curve[k].x) || !std::isfinite(curve[k].y)) return false;
    }
    return true;
}

}  // namespace

double magnetizationEmf(const Coefficients& c, int degree, double iec) {
    // Has to come before the logarithm: ln 0 is minus infinity, and multiplying it by the exponent
    // 0 of the constant term would give NaN.
    if (iec == 0) return c[1];
    double emf = 0;
    const double logIec = std::log(iec);
    // One logarithm serves all powers. For iec = 2 and j = 3 the factor is exp(2 · ln 2) = 4. A
    // negative current gives NaN.
    for (int j = 1; j <= degree + 1; ++j) emf += c[j] * std::exp((j - 1) * logIec);
    return emf;
}

void fillNoLoadFitInput(const NoLoadSheet& sheet, FitArray& x, FitArray& y, FitArray& weight) {
    for (int k = 1; k <= NoLoadSheet::points; ++k) {
        x[k] = sheet.point(k, NoLoadSheet::ascendingIec);
        y[k] = sheet.point(k, NoLoadSheet::ascendingEoy);
        weight[k] = sheet.point(k, NoLoadSheet::ascendingWeight);
        // Both branches enter one fit, the descending one offset by 14: point 3 fills entries 3
        // and 17.
        const int descending = NoLoadSheet::points + k;
        x[descending] = sheet.point(k, NoLoadSheet::descendingIec);
        y[descending] = sheet.point(k, NoLoadSheet::descendingEoy);
        weight[descending] = sheet.point(k, NoLoadSheet::descendingWeight);
    }
}

NoLoadEvaluation evaluateNoLoad(const NoLoadSheet& sheet) {
    FitArray x, y, weight;
    fillNoLoadFitInput(sheet, x, y, weight);
    NoLoadEvaluation evaluation{EvaluationOutcome::Evaluated, {}};
    // A reference into the result, so the coefficients, the EMF and the curve are written straight
    // into what is returned.
    MagnetizationFit& fit = evaluation.fit;
    const FitOutcome fitted =
        fitWeightedPolynomial(x, y, weight, magnetizationFitDegree, 2 * NoLoadSheet::points, fit.coefficients);
    if (fitted != FitOutcome::Fitted) return {fitOutcome(fitted), {}};

    const double ratedIec = sheet.nameplate(ratedExcitationCurrent);
    fit.emfAtRatedExcitation = magnetizationEmf(fit.coefficients, magnetizationFitDegree, ratedIec);
    // The last ascending point stands for the largest current, which relies on that branch being
    // in rising order.
    const double largestIec = sheet.point(NoLoadSheet::points, NoLoadSheet::ascendingIec);
    if (!std::isfinite(fit.emfAtRatedExcitation) || !tabulate(fit.coefficients, ratedIec, largestIec, fit.curve)) {
        // Returns a fresh, empty fit, so no partly filled curve or non-finite EMF reaches the
        // caller.
        return {EvaluationOutcome::NotRepresentable, {}};
    }
    return evaluation;
}
