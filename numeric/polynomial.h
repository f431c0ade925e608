// A polynomial's value by Horner's rule: degree multiplications and
// additions, where forming each power costs an exponential and a logarithm.
#pragma once

#include "numeric/least_squares.h"

// c[1] + c[2]·x + … + c[degree+1]·x^degree, for any real x.
constexpr double polynomialValue(const Coefficients& c, int degree, double x) {
    double value = c[degree + 1];
    for (int k = degree; k >= 1; --k) value = value * x + c[k];
    return value;
}
