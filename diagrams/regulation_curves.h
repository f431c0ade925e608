// Regulation curves: the phase EMF the alternator has to generate to hold a
// chosen line voltage at a chosen load angle, against the load current, with
// the synchronous reactance of rated excitation. Menu choice 6.
#pragma once

#include "screen/lab.h"

// Asks the line voltage and the load angle, draws the curve with its rated
// point and runs the cursor until ESC; a notice instead while no synchronous
// impedance has been computed.
void showRegulationCurves(Lab& lab);
