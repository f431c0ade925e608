// External characteristics: the line voltage at the terminals against the
// load current, from no load to short circuit, for a chosen excitation
// current and load angle, with the synchronous reactance worked out again at
// that excitation. Menu choice 5.
#pragma once

#include "screen/lab.h"

// Asks the excitation current, the load angle and the load impedance, draws
// the characteristic with the load line and both operating points, and runs
// the cursor until ESC; a notice instead where no synchronous impedance
// exists.
void showExternalCharacteristics(Lab& lab);
