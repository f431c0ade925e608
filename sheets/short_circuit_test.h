// Menu choice 3, "prova di cortocirc.": the short-circuit sheet is edited,
// checked and, on ESC, evaluated into the short-circuit line and the
// synchronous impedance.
#pragma once

#include "screen/lab.h"

void runShortCircuitTest(Lab& lab);
