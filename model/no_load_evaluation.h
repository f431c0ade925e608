// The evaluation of a no-load sheet that passed its checks: the degree-5
// weighted fit of the magnetization characteristic through both branches,
// the EMF at rated excitation and the 101 points tabulated for the diagrams.
// A plain function of the sheet: it changes nothing, whatever its outcome.
#pragma once

#include "data/computed_results.h"
#include "data/machine_data.h"
#include "model/curve.h"
#include "model/evaluation_outcome.h"

inline constexpr int magnetizationFitDegree = 5;

// EoY at `iec` (A) of the polynomial with coefficients c[1..degree+1],
// constant term first. Powers are formed as exp(m · ln iec), so they exist
// for a positive current; at zero every power but the zeroth is 0 and the
// value is c[1].
double magnetizationEmf(const Coefficients& c, int degree, double iec);

// The 28 points of the fit as it takes them: the ascending branch in
// 1..14, the descending one in 15..28.
void fillNoLoadFitInput(const NoLoadSheet& sheet, FitArray& x, FitArray& y, FitArray& weight);

struct MagnetizationFit {
    Coefficients coefficients;        // EoY(Iec) = Σ c[k] Iec^(k−1), k = 1..6
    double emfAtRatedExcitation = 0;  // V, per phase (star)
    // (iec, eoy) of the characteristic table's points: 50 steps from 0 to the
    // rated excitation current, 50 more to the largest ascending current.
    CursorCurve curve;
};

struct NoLoadEvaluation {
    EvaluationOutcome outcome;
    MagnetizationFit fit;  // when Evaluated
};

NoLoadEvaluation evaluateNoLoad(const NoLoadSheet& sheet);
