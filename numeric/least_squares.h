// Weighted least-squares fit of a polynomial through measured points.
#pragma once

#include "numeric/one_based.h"

using FitArray = OneBased<double, 28>;
using Coefficients = OneBased<double, 7>;
enum class FitOutcome { Fitted, SingularSystem };

FitOutcome fitWeightedPolynomial(const FitArray& x, const FitArray& y, const FitArray& w, int degree,
                                 int count, Coefficients& c);
