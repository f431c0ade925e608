// Normal equations of the weighted polynomial fit and their solution. The
// order of every sum and of every elimination step is fixed, so that a fit
// gives the same bits on every run and every machine.
#include "numeric/least_squares.h"

#include <cassert>
#include <cmath>
#include <utility>

namespace {

constexpr int maxCoefficients = Coefficients::size();

using Matrix = OneBased<OneBased<double, maxCoefficients>, maxCoefficients>;
using Vector = OneBased<double, maxCoefficients>;

// base^exponent by repeated multiplication from 1, so that x^0 is 1 even
// for x = 0 and each power rounds the same way wherever it is needed.
double power(double base, int exponent) {
    double result = 1.0;
    for (int i = 0; i < exponent; ++i) result *= base;
    return result;
}

// A[i][j] = sum of w·x^(i+j-2), B[i] = sum of (w·y)·x^(i-1), points in
// order. Every entry is summed in full, the symmetric ones included.
void buildNormalEquations(const FitArray& x, const FitArray& y, const FitArray& w, int n, int count, Matrix& a,
                          Vector& b) {
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            double sum = 0.0;
            for (int k = 1; k <= count; ++k) sum += w[k] * power(x[k], i + j - 2);
            a[i][j] = sum;
        }
        double sum = 0.0;
        for (int k = 1; k <= count; ++k) sum += (w[k] * y[k]) * power(x[k], i - 1);
        b[i] = sum;
    }
}

// Row of the largest |A[r][k]| for r >= k; on equal magnitudes the upper row
// keeps its place.
int pivotRow(const Matrix& a, int n, int k) {
    int candidate = k;
    for (int r = k + 1; r <= n; ++r) {
        if (std::fabs(a[r][k]) > std::fabs(a[candidate][k])) candidate = r;
    }
    return candidate;
}

// Forward elimination to upper triangular form; false on a zero pivot.
bool eliminate(int n, Matrix& a, Vector& b) {
    for (int k = 1; k <= n - 1; ++k) {
        const int p = pivotRow(a, n, k);
        if (p != k) {
            std::swap(a[k], a[p]);
            std::swap(b[k], b[p]);
        }
        if (a[k][k] == 0.0) return false;
        for (int i = k + 1; i <= n; ++i) {
            const double f = -a[i][k] / a[k][k];
            for (int r = 1; r <= n; ++r) a[i][r] += f * a[k][r];
            b[i] += f * b[k];
        }
    }
    return true;
}

// Back substitution into solution[1..n]; false on a zero diagonal element.
bool backSubstitute(const Matrix& a, const Vector& b, int n, Coefficients& solution) {
    if (a[n][n] == 0.0) return false;
    solution[n] = b[n] / a[n][n];
    for (int i = n - 1; i >= 1; --i) {
        double s = 0.0;
        for (int j = i + 1; j <= n; ++j) s += a[i][j] * solution[j];
        solution[i] = (b[i] - s) / a[i][i];
    }
    return true;
}

bool allFinite(const Vector& v, int n) {
    for (int i = 1; i <= n; ++i) {
        if (!std::isfinite(v[i])) return false;
    }
    return true;
}

bool allFinite(const Matrix& a, const Vector& b, int n) {
    for (int i = 1; i <= n; ++i) {
        if (!allFinite(a[i], n)) return false;
    }
    return allFinite(b, n);
}

}  // namespace

FitOutcome fitWeightedPolynomial(const FitArray& x, const FitArray& y, const FitArray& w, int degree, int count,
                                 Coefficients& c) {
    assert(degree >= 0 && degree < maxCoefficients);
    assert(count >= 1 && count <= FitArray::size());
    const int n = degree + 1;

    Matrix a;
    Vector b;
    buildNormalEquations(x, y, w, n, count, a, b);
    // Overflowed sums would turn into NaN pivots, never into the zero pivot
    // of a singular system.
    if (!allFinite(a, b, n)) return FitOutcome::Overflow;

    // Solved into a copy so that a failed fit leaves the caller's values.
    Coefficients solution = c;
    if (!eliminate(n, a, b) || !backSubstitute(a, b, n, solution)) {
        return FitOutcome::SingularSystem;
    }
    if (!allFinite(solution, n)) return FitOutcome::Overflow;
    c = solution;
    return FitOutcome::Fitted;
}
