// Menu choice 1, "prova a vuoto": the no-load sheet is edited, checked and,
// on ESC, evaluated into the magnetization curve.
#pragma once

#include "model/test_pipeline.h"
#include "screen/lab.h"
#include "sheets/test_screen_result.h"

void runNoLoadTest(Lab& lab);

// What the screen shows for the test of the sheet: its warnings, or the box
// with the EMF at rated excitation.
TestScreenResult noLoadScreenResult(const NoLoadTestOutcome& test, const NoLoadSheet& sheet);
