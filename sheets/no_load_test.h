// Menu choice 1, "prova a vuoto": the no-load sheet is edited, checked and,
// on ESC, evaluated into the magnetization curve.
#pragma once

#include "screen/lab.h"

void runNoLoadTest(Lab& lab);
