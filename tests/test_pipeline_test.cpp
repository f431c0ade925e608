// The test pipeline: the checks in each screen's order, results that a test
// which does not pass leaves as they were, and the flag rule in the orders a
// user can take.
#include "model/test_pipeline.h"

#include "support/hand_worked_machine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

MachineData sampleData() {
    MachineData data;
    loadSampleData(data);
    return data;
}

TEST(TestPipeline, ChecksInTheOrderOfEachScreenAndEvaluatesOnlyWhenBothPass) {
    MachineData data = sampleData();
    data.noLoad.grid.at(12, NoLoadSheet::ascendingIec) = 2;       // out of order
    data.shortCircuit.grid.at(15, ShortCircuitSheet::iec) = 0.1;  // below the point before
    setBothNameplates(data, ratedPowerFactor, 1.5);
    ComputedResults before;
    before.emfAtRatedExcitation = 7;
    const NoLoadTestOutcome noLoad = checkAndEvaluateNoLoad(data, before);
    EXPECT_EQ(noLoad.failedChecks,
              (std::vector<SheetCheck>{SheetCheck::CurrentsOrdered, SheetCheck::NameplateCoherent}));
    EXPECT_FALSE(noLoad.passed());
    const ShortCircuitTestOutcome shortCircuit = checkAndEvaluateShortCircuit(data, before);
    EXPECT_EQ(shortCircuit.failedChecks,
              (std::vector<SheetCheck>{SheetCheck::NameplateCoherent, SheetCheck::CurrentsOrdered}));
    for (const ComputedResults& after : {noLoad.results, shortCircuit.results}) {
        EXPECT_EQ(after.emfAtRatedExcitation, 7);
        EXPECT_FALSE(after.noLoadDone || after.shortCircuitDone || after.impedanceAvailable);
        // No fit was attempted, so not even its input changed.
        EXPECT_EQ(after.fitX, before.fitX);
    }
}

// The data file keeps the points of the last attempted fit: all 28 of the
// no-load test, the first 5 of the short-circuit test over them.
TEST(TestPipeline, KeepsThePointsOfTheAttemptedFitForTheDataFile) {
    MachineData data = sampleData();
    for (int row = 11; row <= 24; ++row) {
        data.noLoad.grid.at(row, NoLoadSheet::ascendingWeight) = 0;
        data.noLoad.grid.at(row, NoLoadSheet::descendingWeight) = 0;
    }
    const NoLoadTestOutcome noLoad = checkAndEvaluateNoLoad(data, ComputedResults{});
    ASSERT_EQ(noLoad.evaluation, EvaluationOutcome::TooFewWeightedPoints);
    EXPECT_EQ(noLoad.results.fitX[14], data.noLoad.point(14, NoLoadSheet::ascendingIec));
    EXPECT_EQ(noLoad.results.fitY[28], data.noLoad.point(14, NoLoadSheet::descendingEoy));
    EXPECT_EQ(noLoad.results.magnetizationCoefficients, Coefficients{});

    const ShortCircuitTestOutcome shortCircuit = checkAndEvaluateShortCircuit(data, noLoad.results);
    ASSERT_TRUE(shortCircuit.passed());
    EXPECT_EQ(shortCircuit.results.fitX[5], data.shortCircuit.point(5, ShortCircuitSheet::iec));
    EXPECT_EQ(shortCircuit.results.fitX[6], noLoad.results.fitX[6]);
}

enum class Sheet { NoLoad, ShortCircuit };
// After each test of a sequence: whether the impedance may be used, and
// whether it has been computed.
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
    {"DifferentNameplates",
     [](MachineData& d) { d.shortCircuit.grid.at(ratedSpeed, 3) = 1499; },
     {{Sheet::NoLoad, false, false}, {Sheet::ShortCircuit, false, false}, {Sheet::NoLoad, false, false}}},
    {"OnlyTheConnectionTextDiffers",
     [](MachineData& d) { d.noLoad.statorConnection = "Stella"; },
     {{Sheet::NoLoad, false, false}, {Sheet::ShortCircuit, true, true}, {Sheet::NoLoad, true, true}}},
    {"ConnectionRowRealsFromADataFileDiffer",
     [](MachineData& d) { d.noLoad.grid.at(10, 5) = 1; },
     {{Sheet::NoLoad, false, false}, {Sheet::ShortCircuit, false, false}}},
};

TEST(TestPipeline, FlagRuleInTheOrdersOfUse) {
    for (const FlagCase& c : flagCases) {
        MachineData data = sampleData();
        c.edit(data);
        ComputedResults results;
        for (const FlagStep& step : c.steps) {
            if (step.test == Sheet::NoLoad) {
                const NoLoadTestOutcome test = checkAndEvaluateNoLoad(data, results);
                ASSERT_TRUE(test.passed()) << c.name;
                results = test.results;
            } else {
                const ShortCircuitTestOutcome test = checkAndEvaluateShortCircuit(data, results);
                ASSERT_TRUE(test.passed()) << c.name;
                results = test.results;
            }
            EXPECT_EQ(results.impedanceAvailable, step.impedanceAvailable) << c.name;
            EXPECT_EQ(results.synchronousImpedance != 0, step.impedanceComputed) << c.name;
        }
    }
}

// Once both tests have passed, the dispatch loop offers the diagrams that
// need the impedance even where the nameplates differ.
TEST(TestPipeline, BothTestsPassedOfferTheImpedanceWhateverTheNameplates) {
    MachineData data = sampleData();
    data.shortCircuit.grid.at(ratedSpeed, 3) = 1499;
    ComputedResults results = checkAndEvaluateNoLoad(data, {}).results;
    offerImpedanceOnceBothTestsPassed(results);
    EXPECT_FALSE(results.impedanceAvailable);
    results = checkAndEvaluateShortCircuit(data, results).results;
    EXPECT_FALSE(results.impedanceAvailable);
    offerImpedanceOnceBothTestsPassed(results);
    EXPECT_TRUE(results.impedanceAvailable);
    EXPECT_EQ(results.synchronousImpedance, 0);
}

}  // namespace
