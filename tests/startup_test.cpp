// Start-up order, the two fatal paths with their console lines and exit
// codes, and the screen the program starts with.
#include "app/mouse_interface.h"
#include "app/program.h"
#include "support/harness.h"

#include <gtest/gtest.h>

namespace {

HeadlessOptions withMouse(int buttons, bool graphics = true) {
    HeadlessOptions options;
    options.mouseButtons = buttons;
    options.graphicsAvailable = graphics;
    return options;
}

TEST(Startup, WithoutGraphicsTellsTheConsoleAndEndsWithCode1OnAKey) {
    Harness run("key x\n", withMouse(0, false));
    EXPECT_EQ(run.runProgram(), 1);
    EXPECT_EQ(run.host.consoleLines(),
              (std::vector<std::string>{"Errore Grafico: Graphics hardware not detected",
                                        "(Probabilmente non è presente alcuna scheda grafica !)",
                                        "Interruzione del programma ..."}));
    EXPECT_TRUE(run.host.scriptUsedUp());
}

TEST(Startup, WithoutGraphicsWaitsForTheKey) {
    Harness run("", withMouse(2, false));
    EXPECT_EQ(run.runProgram(), HeadlessHost::scriptUsedUpExitCode);
}

TEST(Startup, WithoutMouseEndsWithCode2LeavingTheKeyUnread) {
    Harness run("key q\n", withMouse(0));
    EXPECT_EQ(run.runProgram(), 2);
    EXPECT_EQ(run.host.consoleLines(), (std::vector<std::string>{"(Probabilmente non è presente alcun mouse !)",
                                                                 "Interruzione del programma ..."}));
    EXPECT_TRUE(run.io.keyPressed());
    EXPECT_TRUE(run.host.texts().empty());
}

TEST(Startup, OnlyTwoOrThreeButtonsMakeAUsableMouse) {
    EXPECT_EQ(mouseTypeFor({false, 2}), MouseType::None);
    EXPECT_EQ(mouseTypeFor({true, 1}), MouseType::None);
    EXPECT_EQ(mouseTypeFor({true, 0xFFFF}), MouseType::None);
    EXPECT_EQ(mouseTypeFor({true, 2}), MouseType::TwoButtons);
    EXPECT_EQ(mouseTypeFor({true, 3}), MouseType::ThreeButtons);
}

TEST(Startup, ShowsInformationAndMenuWithFlagsClearAndSampleData) {
    Harness run("snap start\n", withMouse(3));
    EXPECT_EQ(run.runProgram(), HeadlessHost::scriptUsedUpExitCode);
    EXPECT_FALSE(run.lab.results.noLoadDone);
    EXPECT_FALSE(run.lab.results.shortCircuitDone);
    EXPECT_FALSE(run.lab.results.impedanceAvailable);
    EXPECT_EQ(run.lab.data.noLoad.nameplate(ratedPower), 6000);
    EXPECT_EQ(run.lab.data.shortCircuit.statorConnection, "stella");
    EXPECT_EQ(run.pixel(0, 0), 3);    // information screen
    EXPECT_EQ(run.pixel(470, 0), 1);  // menu column
    ASSERT_FALSE(run.textsEqual("MENU").empty());
    EXPECT_EQ(run.textsEqual("MENU")[0].colour, 0);
    EXPECT_EQ(run.textsEqual("MENU")[1].x, 520);
    // The arrow pointer shows at the top left of the column, its tip white.
    EXPECT_EQ(run.host.screen()[1 * 640 + 474], 0);
    EXPECT_EQ(run.host.screen()[2 * 640 + 475], 15);
}

TEST(Startup, ChoiceElevenEndsTheProgram) {
    Harness run("click 555 405\n");
    EXPECT_EQ(run.runProgram(), 0);
    EXPECT_EQ(run.tones(), (std::vector<std::pair<int, int>>{{220, 100}}));
}

}  // namespace
