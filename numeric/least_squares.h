// Weighted least-squares fit of a polynomial through measured points, by the
// normal equations and Gaussian elimination with partial pivoting.
#pragma once

#include "numeric/one_based.h"

using FitArray = OneBased<double, 28>;
using Coefficients = OneBased<double, 7>;

enum class FitOutcome {
    Fitted,
    // A pivot that is exactly zero: all weights 0, or fewer weighted
    // distinct abscissas than coefficients.
    SingularSystem,
    // A sum of the normal equations or a coefficient is not finite: the
    // values are too large for their powers.
    Overflow,
};

// Fits c[1] + c[2]·x + ... + c[degree+1]·x^degree to the first count points
// (x[k], y[k]) with weights w[k]; a weight of 0 leaves the point out.
// degree is 0..6 and count 1..28. On Fitted, c[1..degree+1] hold the
// coefficients, constant term first, and the higher elements are untouched.
// Any other outcome leaves c entirely unchanged.
FitOutcome fitWeightedPolynomial(const FitArray& x, const FitArray& y, const FitArray& w, int degree, int count,
                                 Coefficients& c);
