// The evaluations behind the two test screens where the measurements leave
// the formulas undefined, the connection and temperature rules of the
// impedance, and the flag rule in the orders a user can take.
#include "platform/palette.h"
#include "sheets/no_load_evaluation.h"
#include "sheets/no_load_test.h"
#include "sheets/short_circuit_evaluation.h"
#include "sheets/short_circuit_test.h"
#include "support/sheet_probe.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

MachineData sampleData() {
    MachineData data;
    loadSampleData(data);
    return data;
}

// Results after a passing no-load evaluation of the sample.
ComputedResults afterNoLoad(const MachineData& data) {
    ComputedResults results;
    EXPECT_EQ(evaluateNoLoad(data, results), EvaluationOutcome::Evaluated);
    return results;
}

TEST(SheetEvaluation, NoLoadWithoutWeightsWarnsAndChangesNothing) {
    Harness run("key Esc\nkey x\n");
    for (int row = 11; row <= 24; ++row) {
        run.lab.data.noLoad.grid.at(row, 3) = 0;
        run.lab.data.noLoad.grid.at(row, 6) = 0;
    }
    run.lab.results.magnetizationCoefficients[1] = 7;
    ASSERT_TRUE(run.runScreen(runNoLoadTest));
    EXPECT_TRUE(drawnAt(run, "ATTENZIONE :", 180, 436, lightRed));
    EXPECT_TRUE(drawnAt(run, " troppo pochi punti hanno peso non nullo: non è possibile", 1, 451, lightRed));
    EXPECT_TRUE(drawnAt(run, " eseguire l'interpolazione.", 1, 466, lightRed));
    EXPECT_FALSE(run.lab.results.noLoadDone);
    EXPECT_EQ(run.lab.results.magnetizationCoefficients[1], 7);
    EXPECT_EQ(run.lastTextStartingWith("si ha EoY="), nullptr);
    EXPECT_TRUE(run.io.keyPressed());
}

TEST(SheetEvaluation, ShortCircuitWithOneWeightedPointWarnsAndChangesNothing) {
    Harness run("key Esc\nkey x\n");
    for (int row = 14; row <= 17; ++row) run.lab.data.shortCircuit.grid.at(row, 3) = 0;
    ASSERT_TRUE(run.runScreen(runShortCircuitTest));
    EXPECT_TRUE(drawnAt(run, " troppo pochi punti hanno peso non nullo: non è possibile", 1, 451, lightRed));
    EXPECT_FALSE(run.lab.results.shortCircuitDone);
    EXPECT_EQ(run.lastTextStartingWith("corrente di corto"), nullptr);
}

TEST(SheetEvaluation, OverflowingFitWarnsThatTheValuesAreTooLarge) {
    // Every weight is non-zero, but the powers of 1e31 in the degree-5 sums
    // lie beyond any real.
    Harness run("key Esc\nkey x\n");
    run.lab.data.noLoad.grid.at(24, NoLoadSheet::ascendingIec) = 1e31;
    ASSERT_TRUE(run.runScreen(runNoLoadTest));
    EXPECT_TRUE(drawnAt(run, " i valori introdotti sono troppo grandi o negativi: non è", 1, 451, lightRed));
    EXPECT_TRUE(drawnAt(run, " possibile eseguire l'interpolazione.", 1, 466, lightRed));
    EXPECT_TRUE(run.textsEqual(" troppo pochi punti hanno peso non nullo: non è possibile").empty());
    EXPECT_FALSE(run.lab.results.noLoadDone);
    EXPECT_EQ(run.lastTextStartingWith("si ha EoY="), nullptr);
}

TEST(SheetEvaluation, RatedExcitationZeroGivesThePolynomialAtZero) {
    Harness run("key Esc\n");
    run.lab.data.noLoad.grid.at(ratedExcitationCurrent, 5) = 0;
    ASSERT_TRUE(run.runScreen(runNoLoadTest));
    const ComputedResults& r = run.lab.results;
    EXPECT_EQ(r.emfAtRatedExcitation, r.magnetizationCoefficients[1]);
    EXPECT_TRUE(drawnAt(run, " 0.0000[A]", 381, 70, yellow));
    for (int k = 1; k <= 51; ++k) {
        EXPECT_EQ(r.characteristicTable[k].iec, 0) << k;
        EXPECT_EQ(r.characteristicTable[k].eoy, r.magnetizationCoefficients[1]) << k;
    }
    EXPECT_NEAR(r.characteristicTable[101].iec, 8.7, 1e-11);
    EXPECT_TRUE(std::isfinite(r.characteristicTable[52].eoy));
}

TEST(SheetEvaluation, NegativeCurrentsFromADataFileGiveNoCurve) {
    MachineData data = sampleData();
    for (int row = 11; row <= 24; ++row) data.noLoad.grid.at(row, 1) = row - 30;  // increasing, below zero
    ComputedResults results;
    EXPECT_EQ(evaluateNoLoad(data, results), EvaluationOutcome::NotRepresentable);
    EXPECT_FALSE(results.noLoadDone);
    EXPECT_EQ(results.emfAtRatedExcitation, 0);
    EXPECT_EQ(results.characteristicTable[101].iec, 0);
}

struct ImpedanceCase {
    const char* name;
    void (*edit)(MachineData&);
    ImpedanceOutcome outcome;
    const char* firstLine;  // white in the box, or nullptr when computed
};

const ImpedanceCase impedanceCases[] = {
    {"NoShortCircuitCurrent",
     [](MachineData& d) {
         for (int row = 13; row <= 17; ++row) d.shortCircuit.grid.at(row, 2) = 0;
     },
     ImpedanceOutcome::NoShortCircuitCurrent, "Non è stata calcolata l'impedenza sincrona perchè la"},
    {"ImpedanceBelowResistance",
     [](MachineData& d) { d.shortCircuit.grid.at(statorPhaseResistance, 3) = 20; },
     ImpedanceOutcome::ImpedanceBelowResistance, "Non è stata calcolata l'impedenza sincrona perchè il"},
    {"TestTemperatureAtMinus235", [](MachineData& d) { d.shortCircuit.grid.at(testTemperature, 3) = -235; },
     ImpedanceOutcome::NotRepresentable, "Non è stata calcolata l'impedenza sincrona perchè i"},
};

void PrintTo(const ImpedanceCase& c, std::ostream* os) { *os << c.name; }

class UndefinedImpedance : public testing::TestWithParam<ImpedanceCase> {};

TEST_P(UndefinedImpedance, ExplainsInTheBoxAndClearsTheOldValues) {
    const ImpedanceCase& c = GetParam();
    Harness run("key Esc\nkey Esc\n");
    ASSERT_TRUE(run.runScreen(runNoLoadTest));
    c.edit(run.lab.data);
    ComputedResults& r = run.lab.results;
    r.synchronousReactance = 4;
    r.referenceStatorResistance = 3;
    r.synchronousImpedance = 5;
    r.shortCircuitAngle = 6;
    ASSERT_TRUE(run.runScreen(runShortCircuitTest));
    EXPECT_TRUE(drawnAt(run, c.firstLine, 5, 370, white));
    EXPECT_EQ(run.lastTextStartingWith("impedenza sincrona a Y"), nullptr);
    EXPECT_TRUE(r.shortCircuitDone);
    EXPECT_TRUE(r.impedanceAvailable);
    // Values of other data must not reach the diagrams.
    EXPECT_EQ(r.synchronousReactance, 0);
    EXPECT_EQ(r.referenceStatorResistance, 0);
    EXPECT_EQ(r.synchronousImpedance, 0);
    EXPECT_EQ(r.shortCircuitAngle, 0);

    ComputedResults results = afterNoLoad(run.lab.data);
    EXPECT_EQ(evaluateShortCircuit(run.lab.data, results).impedance, c.outcome);
}

// Short-circuit currents that fall as the excitation rises pass the order
// check; the steady current is then negative, and only its square enters
// the impedance.
TEST(SheetEvaluation, NegativeSteadyCurrentStillGivesTheImpedance) {
    Harness run("key Esc\nkey Esc\n");
    ASSERT_TRUE(run.runScreen(runNoLoadTest));
    const double falling[] = {10.6, 8.35, 4.71, 3.24, 0.361};
    for (int k = 1; k <= ShortCircuitSheet::points; ++k) {
        run.lab.data.shortCircuit.grid.at(12 + k, ShortCircuitSheet::icc) = falling[k - 1];
    }
    ASSERT_TRUE(run.runScreen(runShortCircuitTest));
    const ComputedResults& r = run.lab.results;
    EXPECT_TRUE(drawnAt(run, "corrente di corto circuito permanente =-12.645 [A]", 5, 355, yellow));
    EXPECT_TRUE(drawnAt(run, "resistenza stat. a Y alla temperatura conv. = 1.1427 [Ω]", 5, 370, yellow));
    EXPECT_TRUE(drawnAt(run, "reattanza sincrona a Y alla temperat. conv. = 19.194 [Ω]", 5, 385, yellow));
    EXPECT_TRUE(drawnAt(run, "impedenza sincrona a Y alla temperat. conv. = 19.228 [Ω]", 5, 400, yellow));
    EXPECT_TRUE(drawnAt(run, "angolo di cortocirc. alla temperatura conv. = 86.593 [°]", 5, 415, yellow));
    const double zt = r.emfAtRatedExcitation / r.steadyShortCircuitCurrent;
    const double rs = run.lab.data.shortCircuit.nameplate(statorPhaseResistance);
    EXPECT_NEAR(r.synchronousReactance, std::sqrt(zt * zt - rs * rs), 1e-12);
    EXPECT_TRUE(r.impedanceAvailable);
}

TEST(SheetEvaluation, NegativeEmfAboveTheResistanceStillGivesTheImpedance) {
    MachineData data = sampleData();
    ComputedResults results = afterNoLoad(data);
    results.emfAtRatedExcitation = -results.emfAtRatedExcitation;
    const ShortCircuitOutcome outcome = evaluateShortCircuit(data, results);
    ASSERT_EQ(outcome.impedance, ImpedanceOutcome::Computed);
    ComputedResults positive = afterNoLoad(data);
    evaluateShortCircuit(data, positive);
    EXPECT_EQ(results.synchronousReactance, positive.synchronousReactance);
    EXPECT_EQ(results.synchronousImpedance, positive.synchronousImpedance);
    EXPECT_EQ(results.shortCircuitAngle, positive.shortCircuitAngle);
}

INSTANTIATE_TEST_SUITE_P(Cases, UndefinedImpedance, testing::ValuesIn(impedanceCases),
                         [](const testing::TestParamInfo<ImpedanceCase>& p) { return p.param.name; });

TEST(SheetEvaluation, ZeroResistanceIsPurelyReactive) {
    MachineData data = sampleData();
    data.shortCircuit.grid.at(statorPhaseResistance, 3) = 0;
    ComputedResults results = afterNoLoad(data);
    ASSERT_EQ(evaluateShortCircuit(data, results).impedance, ImpedanceOutcome::Computed);
    EXPECT_EQ(results.shortCircuitAngle, 90);
    EXPECT_EQ(results.referenceStatorResistance, 0);
    EXPECT_EQ(results.synchronousReactance, results.emfAtRatedExcitation / results.steadyShortCircuitCurrent);
    EXPECT_EQ(results.synchronousImpedance, results.synchronousReactance);
}

struct ConnectionCase {
    const char* text;
    double starFactor;  // star-equivalent resistance over the phase resistance
};

TEST(SheetEvaluation, ConnectionBeginningWithTIsDelta) {
    const ConnectionCase cases[] = {{"triangolo", 1.0 / 3}, {"Triangolo", 1.0 / 3}, {"stella", 1},
                                    {"delta", 1},           {"", 1}};
    for (const ConnectionCase& c : cases) {
        MachineData data = sampleData();
        data.shortCircuit.statorConnection = c.text;
        ComputedResults results = afterNoLoad(data);
        ASSERT_EQ(evaluateShortCircuit(data, results).impedance, ImpedanceOutcome::Computed) << c.text;
        const double r = data.shortCircuit.nameplate(statorPhaseResistance) * c.starFactor;
        const double zt = results.emfAtRatedExcitation / results.steadyShortCircuitCurrent;
        EXPECT_NEAR(results.referenceStatorResistance, r * 310 / 255, 1e-12) << c.text;
        EXPECT_NEAR(results.synchronousReactance, std::sqrt(zt * zt - r * r), 1e-12) << c.text;
    }
}

TEST(SheetEvaluation, TestTemperatureChangesResistanceImpedanceAndAngleNotReactance) {
    MachineData data = sampleData();
    ComputedResults at20 = afterNoLoad(data);
    evaluateShortCircuit(data, at20);
    data.shortCircuit.grid.at(testTemperature, 3) = 40;
    ComputedResults at40 = afterNoLoad(data);
    evaluateShortCircuit(data, at40);
    EXPECT_EQ(at40.synchronousReactance, at20.synchronousReactance);
    EXPECT_LT(at40.referenceStatorResistance, at20.referenceStatorResistance);
    EXPECT_LT(at40.synchronousImpedance, at20.synchronousImpedance);
    EXPECT_GT(at40.shortCircuitAngle, at20.shortCircuitAngle);
}

// After each evaluation of a sequence: whether the impedance may be used, and
// whether it has been computed.
enum class Sheet { NoLoad, ShortCircuit };
struct FlagStep {
    Sheet test;
    bool impedanceAvailable;
    bool impedanceComputed;
};

struct FlagCase {
    const char* name;
    void (*edit)(MachineData&);
    std::vector<FlagStep> steps;
};

void noEdit(MachineData&) {}

const FlagCase flagCases[] = {
    {"NoLoadAlone", noEdit, {{Sheet::NoLoad, false, false}}},
    {"NoLoadThenShortCircuit", noEdit, {{Sheet::NoLoad, false, false}, {Sheet::ShortCircuit, true, true}}},
    {"ShortCircuitFirstThenNoLoadComputesNothingUntilRepeated",
     noEdit,
     {{Sheet::ShortCircuit, false, false}, {Sheet::NoLoad, true, false}, {Sheet::ShortCircuit, true, true}}},
    {"DifferentNameplates", [](MachineData& d) { d.shortCircuit.grid.at(ratedSpeed, 3) = 1499; },
     {{Sheet::NoLoad, false, false}, {Sheet::ShortCircuit, false, false}, {Sheet::NoLoad, false, false}}},
    {"OnlyTheConnectionTextDiffers", [](MachineData& d) { d.noLoad.statorConnection = "Stella"; },
     {{Sheet::NoLoad, false, false}, {Sheet::ShortCircuit, true, true}, {Sheet::NoLoad, true, true}}},
    {"ConnectionRowRealsFromADataFileDiffer", [](MachineData& d) { d.noLoad.grid.at(10, 5) = 1; },
     {{Sheet::NoLoad, false, false}, {Sheet::ShortCircuit, false, false}}},
};

TEST(SheetEvaluation, FlagRuleInTheOrdersOfUse) {
    for (const FlagCase& c : flagCases) {
        MachineData data = sampleData();
        c.edit(data);
        ComputedResults results;
        for (const FlagStep& step : c.steps) {
            if (step.test == Sheet::NoLoad) {
                ASSERT_EQ(evaluateNoLoad(data, results), EvaluationOutcome::Evaluated) << c.name;
            } else {
                ASSERT_EQ(evaluateShortCircuit(data, results).line, EvaluationOutcome::Evaluated) << c.name;
            }
            EXPECT_EQ(results.impedanceAvailable, step.impedanceAvailable) << c.name;
            EXPECT_EQ(results.synchronousImpedance != 0, step.impedanceComputed) << c.name;
        }
    }
}

}  // namespace
