// How the fit of a test sheet that passed its checks came out.
#pragma once

#include "numeric/least_squares.h"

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

// The outcome of a sheet whose fit came out as `fit`: Evaluated stands for a
// fit that succeeded, and the evaluation goes on.
constexpr EvaluationOutcome fitOutcome(FitOutcome fit) {
    switch (fit) {
        case FitOutcome::SingularSystem: return EvaluationOutcome::TooFewWeightedPoints;
        case FitOutcome::Overflow: return EvaluationOutcome::NotRepresentable;
        case FitOutcome::Fitted: break;
    }
    return EvaluationOutcome::Evaluated;
}
