// How the fit of a test sheet that passed its checks came out.
#pragma once

enum class EvaluationOutcome {
    Evaluated,
    // The fit found no solution: fewer points with a non-zero weight than
    // coefficients.
    TooFewWeightedPoints,
    // A value derived from the fit is not a finite number (values too large
    // for their powers, or a negative current under a power formed through
    // the logarithm).
    NotRepresentable,
};
