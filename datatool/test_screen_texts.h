// What the two test screens show when the user leaves them with ESC: their
// result boxes or their blinking warnings, as the lines of text they draw.
#pragma once

#include "data/machine_data.h"

#include <string>
#include <vector>

struct TestScreenTexts {
    std::vector<std::string> noLoad;        // UTF-8, in drawing order
    std::vector<std::string> shortCircuit;
};

// Runs the no-load screen, then the short-circuit screen with the results
// the first left, each left at once with ESC.
TestScreenTexts testScreenTexts(const MachineData& data);
