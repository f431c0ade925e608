// The two evaluations as plain functions, at full precision: a fit through
// points that lie exactly on a polynomial or a line gives it back, and the
// Behn-Eschenburg impedance follows from the closed formulas of a machine
// worked by hand.
#include "model/no_load_evaluation.h"
#include "model/short_circuit_evaluation.h"
#include "support/hand_worked_machine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// EoY = 10 + 120 Iec − 9 Iec² + 0.2 Iec³ on both branches of the sample's
// abscissas, whatever the weights.
double cubicEmf(double iec) { return 10 + 120 * iec - 9 * iec * iec + 0.2 * iec * iec * iec; }

// The hand-worked machine's no-load sheet with its readings replaced by points of cubicEmf; what
// the sheet holds beside them, such as the rated excitation, stays. The sheet is part of a local
// machine, so it goes back as a copy.
NoLoadSheet cubicSheet() {
    MachineData data = handWorkedMachine();
    NoLoadSheet& sheet = data.noLoad;
    for (int k = 1; k <= NoLoadSheet::points; ++k) {
        const int row = NoLoadSheet::firstPointRow - 1 + k;
        // With 14 points the rising currents run from 0 to 7.8 A and the falling ones from 8.1
        // down to 0.3 A. The offset of 0.3 keeps the branches from sharing an abscissa, so the fit
        // sees 28 different currents.
        const double rising = 0.6 * (k - 1);
        const double falling = 0.6 * (NoLoadSheet::points - k) + 0.3;
        sheet.grid.at(row, NoLoadSheet::ascendingIec) = rising;
        sheet.grid.at(row, NoLoadSheet::ascendingEoy) = cubicEmf(rising);
        sheet.grid.at(row, NoLoadSheet::ascendingWeight) = k;
        sheet.grid.at(row, NoLoadSheet::descendingIec) = falling;
        sheet.grid.at(row, NoLoadSheet::descendingEoy) = cubicEmf(falling);
        sheet.grid.at(row, NoLoadSheet::descendingWeight) = 1;
    }
    return sheet;
}

TEST(NoLoadEvaluation, GivesBackTheCurveThePointsLieOnAndTabulatesItInTwoSpans) {
    const NoLoadSheet sheet = cubicSheet();
    const NoLoadEvaluation evaluation = evaluateNoLoad(sheet);
    ASSERT_EQ(evaluation.outcome, EvaluationOutcome::Evaluated);
    const MagnetizationFit& fit = evaluation.fit;
    // Coefficients count from 1, the constant first, hence the k - 1 here. The fit goes up to the
    // fifth degree, and on points of a cubic its last two terms have to vanish.
    const double expected[] = {10, 120, -9, 0.2, 0, 0};
    for (int k = 1; k <= 6; ++k) EXPECT_NEAR(fit.coefficients[k], expected[k - 1], 1e-8) << k;
    EXPECT_NEAR(fit.emfAtRatedExcitation, cubicEmf(2.5), 1e-9);

    // The table ends at the largest ascending current, 7.8 A, although the descending branch
    // reaches 8.1 A.
    const double largest = 0.6 * 13;
    for (int k = 1; k <= characteristicPoints; ++k) {
        // Fifty steps of 0.05 A lead up to the rated 2.5 A at k = 51, then fifty of 0.106 A up to
        // 7.8 A at k = 101. Both formulas give 2.5 at the joint.
        const double iec = k <= 51 ? 2.5 * (k - 1) / 50 : 2.5 + (largest - 2.5) * (k - 51) / 50;
        EXPECT_NEAR(fit.curve[k].x, iec, 1e-14) << k;
        EXPECT_NEAR(fit.curve[k].y, cubicEmf(iec), 1e-8) << k;
    }
    // At zero current the polynomial is its constant term, with no rounding to allow for.
    EXPECT_EQ(fit.curve[1].y, fit.coefficients[1]);
}

TEST(NoLoadEvaluation, NegativeCurrentsGiveNoCurveThroughTheLogarithm) {
    NoLoadSheet sheet = cubicSheet();
    for (int k = 1; k <= NoLoadSheet::points; ++k) {
        // The ascending currents become -19 to -6 A while the EMFs and the descending branch stay
        // as they were, so the abscissas alone cause the refusal.
        sheet.grid.at(NoLoadSheet::firstPointRow - 1 + k, NoLoadSheet::ascendingIec) = k - 20.0;
    }
    EXPECT_EQ(evaluateNoLoad(sheet).outcome, EvaluationOutcome::NotRepresentable);
}

TEST(ShortCircuitEvaluation, GivesBackTheLineAndTheSteadyCurrent) {
    // Without an EMF from the no-load test the line is still fitted; only the impedance is left
    // out, and its values stay 0.
    const ShortCircuitEvaluation e = evaluateShortCircuit(handWorkedMachine().shortCircuit, std::nullopt);
    ASSERT_EQ(e.line, EvaluationOutcome::Evaluated);
    EXPECT_NEAR(e.lineCoefficients[1], 1, 1e-13);
    EXPECT_NEAR(e.lineCoefficients[2], 4, 1e-13);
    // The line taken at 2.5 A of excitation: 1 + 4 · 2.5 = 11 A.
    EXPECT_NEAR(e.steadyCurrent, 11, 1e-12);
    EXPECT_EQ(e.impedance, ImpedanceOutcome::NotAvailable);
    EXPECT_EQ(e.values.impedance, 0);
}

struct ImpedanceCase {
    const char* what;
    // Only a name that begins with t or T counts as delta in the expected values; the English word
    // is taken as star.
    const char* connection;
    double resistance;       // Ω, measured on one phase
    double testTemperature;  // °C; the reference is 75 °C
    double emf;              // V, of the no-load test
};

// Zt = E / Icc at Icc = 11 A; the reactance is the leg of the triangle whose
// other leg is the star resistance at the test, and the resistance is then
// carried to 75 °C by (235 + 75) / (235 + θ).
TEST(ShortCircuitEvaluation, DerivesTheImpedanceOfTheBehnEschenburgTriangle) {
    const ImpedanceCase cases[] = {
        {"star at the reference temperature", "stella", 1, 75, 250},
        {"delta: a third of the phase resistance", "triangolo", 3, 75, 250},
        {"delta spelt with a capital", "Triangolo", 3, 75, 250},
        {"a connection that names no delta", "delta", 1, 75, 250},
        {"test at 20 °C", "stella", 1, 20, 250},
        {"negative EMF, the same square", "stella", 1, 75, -250},
    };
    for (const ImpedanceCase& c : cases) {
        ShortCircuitSheet sheet = handWorkedMachine().shortCircuit;
        sheet.statorConnection = c.connection;
        setNameplate(sheet, statorPhaseResistance, c.resistance);
        setNameplate(sheet, testTemperature, c.testTemperature);
        const ShortCircuitEvaluation e = evaluateShortCircuit(sheet, c.emf);
        ASSERT_EQ(e.impedance, ImpedanceOutcome::Computed) << c.what;
        // Three equal resistances in delta act like a star of a third each, so 3 Ω here and 1 Ω in
        // star lead to the same triangle.
        const double starResistance =
            c.connection[0] == 't' || c.connection[0] == 'T' ? c.resistance / 3 : c.resistance;
        const double zt = 250.0 / 11;
        // The sign of the EMF is lost in the square, so 250 serves the case of -250 V too. The
        // reactance comes from the resistance at the test temperature, before the correction:
        // √(22.727² - 1²) ≈ 22.705 Ω, the same at 20 °C and at 75 °C.
        const double reactance = std::sqrt(zt * zt - starResistance * starResistance);
        // From 20 °C, 1 Ω becomes 310 / 255 ≈ 1.216 Ω. The impedance is then rebuilt from this
        // value and the unchanged reactance, about 22.738 Ω instead of 22.727 Ω.
        const double hot = starResistance * 310 / (235 + c.testTemperature);
        EXPECT_NEAR(e.values.reactance, reactance, 1e-12) << c.what;
        EXPECT_NEAR(e.values.referenceResistance, hot, 1e-12) << c.what;
        EXPECT_NEAR(e.values.impedance, std::hypot(hot, reactance), 1e-12) << c.what;
        EXPECT_NEAR(e.values.angle, std::atan2(reactance, hot) * 180 / std::numbers::pi, 1e-11) << c.what;
    }
}

TEST(ShortCircuitEvaluation, ZeroResistanceIsPurelyReactive) {
    ShortCircuitSheet sheet = handWorkedMachine().shortCircuit;
    setNameplate(sheet, statorPhaseResistance, 0);
    const ShortCircuitEvaluation e = evaluateShortCircuit(sheet, 250);
    ASSERT_EQ(e.impedance, ImpedanceOutcome::Computed);
    // These hold exactly: with one leg zero, neither the angle nor the hypotenuse may pick up a
    // rounding error.
    EXPECT_EQ(e.values.angle, 90);
    EXPECT_EQ(e.values.referenceResistance, 0);
    // Divided by the fitted current and not by 11, from which the fit may differ in its last
    // digits.
    EXPECT_EQ(e.values.reactance, 250 / e.steadyCurrent);
    EXPECT_EQ(e.values.impedance, e.values.reactance);
}

TEST(ShortCircuitEvaluation, NamesWhyTheFormulasGiveNoImpedance) {
    struct Case {
        const char* what;
        double emf;
        double resistance;
        double testTemperature;
        ImpedanceOutcome outcome;
    };
    // In turn: 10 / 11 ≈ 0.909 Ω is less than 1 Ω, which leaves a negative number under the root;
    // 235 + θ is zero in the temperature correction; and the product overflows to infinity.
    const Case cases[] = {
        {"E / Icc below the resistance", 10, 1, 75, ImpedanceOutcome::ImpedanceBelowResistance},
        {"a test at -235 °C", 250, 1, -235, ImpedanceOutcome::NotRepresentable},
        {"an EMF beyond any real", 1e308 * 10, 1, 75, ImpedanceOutcome::NotRepresentable},
    };
    for (const Case& c : cases) {
        ShortCircuitSheet sheet = handWorkedMachine().shortCircuit;
        sheet.grid.at(statorPhaseResistance, ShortCircuitSheet::valueColumn) = c.resistance;
        sheet.grid.at(testTemperature, ShortCircuitSheet::valueColumn) = c.testTemperature;
        const ShortCircuitEvaluation e = evaluateShortCircuit(sheet, c.emf);
        EXPECT_EQ(e.impedance, c.outcome) << c.what;
        EXPECT_EQ(e.values.impedance, 0) << c.what;
    }
    // Currents that are all zero fit a line of zero, so E / Icc would divide by zero; this has an
    // outcome of its own.
    ShortCircuitSheet noCurrent = handWorkedMachine().shortCircuit;
    for (int k = 1; k <= ShortCircuitSheet::points; ++k) {
        noCurrent.grid.at(ShortCircuitSheet::firstPointRow - 1 + k, ShortCircuitSheet::icc) = 0;
    }
    EXPECT_EQ(evaluateShortCircuit(noCurrent, 250).impedance, ImpedanceOutcome::NoShortCircuitCurrent);
}

}  // namespace
