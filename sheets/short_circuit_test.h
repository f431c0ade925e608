// Menu choice 3, "prova di cortocirc.": the short-circuit sheet is edited,
// checked and, on ESC, evaluated into the short-circuit line and the
// synchronous impedance.
#pragma once

#include "model/test_pipeline.h"
#include "screen/lab.h"
#include "sheets/test_screen_result.h"

void runShortCircuitTest(Lab& lab);

// What the screen shows for the test of the sheet: its warnings, or the box
// with the steady short-circuit current and the impedance, or why the
// impedance was not derived.
TestScreenResult shortCircuitScreenResult(const ShortCircuitTestOutcome& test);
