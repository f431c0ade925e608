// How the fit of a test sheet that passed its checks came out, and the
// warning a screen shows when it did not.
#pragma once

#include "sheets/check_message.h"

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

// The warning for an outcome other than Evaluated.
const CheckMessage& evaluationFailureMessage(EvaluationOutcome outcome);
