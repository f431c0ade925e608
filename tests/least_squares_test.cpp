// Weighted polynomial fit: exact and weighted cases checked against values
// found another way, the pivot rule, the singular cases and the sample
// magnetization curve.
#include "numeric/least_squares.h"

#include "support/sample_no_load_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace {

class LeastSquares : public ::testing::Test {
protected:
    // Coefficients start from a marker so that untouched elements show.
    static constexpr double untouched = -777.0;

    LeastSquares() { coefficients.items.fill(untouched); }

    // Loads the points into x, y, w from 1 on and returns their number.
    int setPoints(std::initializer_list<double> xs, std::initializer_list<double> ys,
                  std::initializer_list<double> ws) {
        x = {};
        y = {};
        w = {};
        int k = 0;
        for (double v : xs) x[++k] = v;
        k = 0;
        for (double v : ys) y[++k] = v;
        k = 0;
        for (double v : ws) w[++k] = v;
        return k;
    }

    FitOutcome fit(int degree, int count) { return fitWeightedPolynomial(x, y, w, degree, count, coefficients); }

    static double evaluate(const Coefficients& c, int degree, double at) {
        double value = 0.0;
        for (int i = degree + 1; i >= 1; --i) value = value * at + c[i];
        return value;
    }

    FitArray x, y, w;
    Coefficients coefficients;
};

TEST_F(LeastSquares, ExactLineIsReproducedWhateverTheWeights) {
    const int count = setPoints({0.5, 1.0, 2.5, 3.0, 4.25}, {}, {1.0, 2.0, 0.5, 3.0, 7.0});
    for (int k = 1; k <= count; ++k) y[k] = 2.0 + 3.0 * x[k];
    ASSERT_EQ(fit(1, count), FitOutcome::Fitted);
    EXPECT_NEAR(coefficients[1], 2.0, 1e-12);
    EXPECT_NEAR(coefficients[2], 3.0, 1e-12);
    for (int i = 3; i <= 7; ++i) EXPECT_EQ(coefficients[i], untouched);
}

// A weight of 0 adds exact zeros to every sum, so the result is bit for bit
// that of the fit without the point.
TEST_F(LeastSquares, ZeroWeightEqualsLeavingThePointOut) {
    const int count =
        setPoints({0.0, 0.4, 1.1, 1.9, 2.6, 3.3}, {1.2, 1.9, 4.4, 3.1, 7.8, 9.5}, {1.0, 2.0, 0.0, 1.0, 3.0, 1.0});
    ASSERT_EQ(fit(2, count), FitOutcome::Fitted);
    const Coefficients withZeroWeight = coefficients;

    setPoints({0.0, 0.4, 1.9, 2.6, 3.3}, {1.2, 1.9, 3.1, 7.8, 9.5}, {1.0, 2.0, 1.0, 3.0, 1.0});
    ASSERT_EQ(fit(2, count - 1), FitOutcome::Fitted);
    EXPECT_EQ(coefficients, withZeroWeight);
}

TEST_F(LeastSquares, ScalingAllWeightsLeavesTheCoefficients) {
    const int count =
        setPoints({0.0, 0.4, 1.1, 1.9, 2.6, 3.3}, {1.2, 1.9, 4.4, 3.1, 7.8, 9.5}, {1.0, 2.0, 0.5, 1.0, 3.0, 1.0});
    ASSERT_EQ(fit(3, count), FitOutcome::Fitted);
    const Coefficients unscaled = coefficients;

    for (int k = 1; k <= count; ++k) w[k] *= 3.7;
    ASSERT_EQ(fit(3, count), FitOutcome::Fitted);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NEAR(coefficients[i], unscaled[i], 1e-10 * std::fabs(unscaled[i])) << i;
    }
}

TEST_F(LeastSquares, DegreeZeroIsTheWeightedMean) {
    const int count = setPoints({0.0, 1.0, 2.0, 5.0}, {10.0, 20.0, 40.0, 70.0}, {1.0, 3.0, 0.0, 2.0});
    ASSERT_EQ(fit(0, count), FitOutcome::Fitted);
    EXPECT_DOUBLE_EQ(coefficients[1], (10.0 + 60.0 + 140.0) / 6.0);
    EXPECT_EQ(coefficients[2], untouched);
}

// With x = 0, 1, 2 and unit weights both rows of the first column hold 3.
// The upper row must stay the pivot: the fit then matches, bit for bit, the
// elimination without exchange, which for these ordinates differs from the
// one with exchange.
TEST_F(LeastSquares, EqualPivotCandidatesKeepTheUpperRow) {
    const int count = setPoints({0.0, 1.0, 2.0}, {0.3, 1.1, 2.9}, {1.0, 1.0, 1.0});
    const double b1 = ((0.0 + y[1]) + y[2]) + y[3];
    const double b2 = ((0.0 + y[1] * 0.0) + y[2]) + y[3] * 2.0;
    // Normal matrix [[3, 3], [3, 5]].
    const double slopeKept = (b2 - b1) / 2.0;
    const double interceptKept = (b1 - 3.0 * slopeKept) / 3.0;
    const double slopeExchanged = (b1 - b2) / -2.0;
    const double interceptExchanged = (b2 - 5.0 * slopeExchanged) / 3.0;
    ASSERT_NE(interceptKept, interceptExchanged) << "the case must tell the two orders apart";

    ASSERT_EQ(fit(1, count), FitOutcome::Fitted);
    EXPECT_EQ(coefficients[1], interceptKept);
    EXPECT_EQ(coefficients[2], slopeKept);
}

struct FailedFitCase {
    const char* what;
    int degree;
    std::initializer_list<double> xs, ys, ws;
    FitOutcome outcome;
};

TEST_F(LeastSquares, FailedFitsTellSingularFromOverflowAndLeaveTheCoefficientsAlone) {
    const FailedFitCase cases[] = {
        {"all weights zero, degree 0", 0, {1.0, 2.0}, {3.0, 4.0}, {0.0, 0.0}, FitOutcome::SingularSystem},
        {"all weights zero, degree 5",
         5,
         {1.0, 2.0, 3.0},
         {3.0, 4.0, 5.0},
         {0.0, 0.0, 0.0},
         FitOutcome::SingularSystem},
        {"two weighted points for a parabola",
         2,
         {0.0, 1.0, 2.0},
         {1.0, 2.0, 5.0},
         {1.0, 1.0, 0.0},
         FitOutcome::SingularSystem},
        {"a weighted ordinate overflows", 0, {0.0, 1.0}, {1e308, 1e308}, {10.0, 10.0}, FitOutcome::Overflow},
        // 1e31 to the tenth power, in the sums of degree 5, lies beyond any
        // double although every weight is non-zero.
        {"a power of an abscissa overflows",
         5,
         {1.0, 2.0, 3.0, 4.0, 5.0, 1e31},
         {1.0, 2.0, 3.0, 4.0, 5.0, 6.0},
         {1.0, 1.0, 1.0, 1.0, 1.0, 1.0},
         FitOutcome::Overflow},
        {"the solution overflows", 1, {0.0, 1e-10}, {0.0, 1e300}, {1.0, 1.0}, FitOutcome::Overflow},
    };
    for (const FailedFitCase& c : cases) {
        const int count = setPoints(c.xs, c.ys, c.ws);
        EXPECT_EQ(fit(c.degree, count), c.outcome) << c.what;
        for (double value : coefficients.items) EXPECT_EQ(value, untouched) << c.what;
    }
}

// One curve through both branches runs inside the hysteresis band, so the
// check of optimality is the other way round: at the least-squares solution
// the weighted residuals are orthogonal to every power of x up to the degree.
TEST_F(LeastSquares, SampleMagnetizationCurveIsTheWeightedOptimum) {
    const NoLoadFitPoints sample = sampleNoLoadFitPoints();
    x = sample.excitationCurrent;
    y = sample.emf;
    w = sample.weight;
    ASSERT_EQ(fit(5, 28), FitOutcome::Fitted);
    for (int power = 0; power <= 5; ++power) {
        long double residualMoment = 0.0L;
        long double ordinateMoment = 0.0L;
        for (int k = 1; k <= 28; ++k) {
            const long double xPower = std::pow(static_cast<long double>(x[k]), power);
            const long double residual = evaluate(coefficients, 5, x[k]) - y[k];
            residualMoment += w[k] * residual * xPower;
            ordinateMoment += w[k] * y[k] * xPower;
        }
        EXPECT_LT(std::fabs(residualMoment), 1e-12L * ordinateMoment) << "power " << power;
    }
    for (int k = 1; k <= 28; ++k) {
        EXPECT_NEAR(evaluate(coefficients, 5, x[k]), y[k], 11.0) << "point " << k;
    }
    const double emfAtRatedExcitation = evaluate(coefficients, 5, 5.5);
    EXPECT_GT(emfAtRatedExcitation, 240.0);
    EXPECT_LT(emfAtRatedExcitation, 260.0);
    EXPECT_EQ(coefficients[7], untouched);
}

}  // namespace
