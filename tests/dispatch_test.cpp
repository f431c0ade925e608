// The dispatch loop's passes: a higher choice runs within the same pass, a
// lower or equal one starts a new pass, and with it the rule that makes the
// impedance available once both tests have passed.
#include "support/harness.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* bothTestsWithDifferentSpeeds =
    "click 555 55\nwait 300\n"                  // prova a vuoto
    "key Up\nkey Up\nkey Up\nkey Up\nkey Up\n"  // to the rated speed
    "type 1400\nkey Enter\nkey Esc\nwait 300\n"
    "click 555 125\nwait 300\nkey Esc\nwait 300\n";  // prova di cortocirc., same pass

TEST(DispatchLoop, TheFlagRuleWaitsForTheNextPass) {
    const std::string script = std::string(bothTestsWithDifferentSpeeds) +
                               "click 555 195\n"           // caratt. esterne: not yet
                               "click 555 90\nwait 300\n"  // curva di magnetizz.: a new pass
                               "key Esc\nwait 300\n"
                               "click 555 195\nwait 300\n";  // now it responds
    Harness run(script);
    EXPECT_EQ(run.runProgram(), 3);
    EXPECT_EQ(run.lab.data.noLoad.nameplate(ratedSpeed), 1400);
    EXPECT_TRUE(run.lab.results.noLoadDone);
    EXPECT_TRUE(run.lab.results.shortCircuitDone);
    EXPECT_TRUE(run.lab.results.impedanceAvailable);
    // Clicks on 1, 3, 2 and the second one on 5; no error tone.
    EXPECT_EQ(run.tones(), (std::vector<std::pair<int, int>>(4, {220, 100})));
    // The short-circuit screen found the nameplates different.
    EXPECT_FALSE(run.textsEqual("di  targa per la prova a vuoto  non concordano con quelli").empty());
}

TEST(DispatchLoop, WithinOnePassTheScreensLeaveTheFlagAsTheyComputedIt) {
    Harness run(std::string(bothTestsWithDifferentSpeeds) + "click 555 195\n");
    EXPECT_EQ(run.runProgram(), 3);
    EXPECT_FALSE(run.lab.results.impedanceAvailable);
    EXPECT_EQ(run.tones().size(), 2U);
}

TEST(DispatchLoop, ShortCircuitFirstThenNoLoadMakesTheImpedanceAvailableWithoutValues) {
    Harness run(
        "click 555 125\nwait 300\nkey Esc\nwait 300\n"
        "click 555 55\nwait 300\nkey Esc\nwait 300\n");
    EXPECT_EQ(run.runProgram(), 3);
    EXPECT_TRUE(run.lab.results.impedanceAvailable);
    EXPECT_EQ(run.lab.results.synchronousImpedance, 0);
}

}  // namespace
