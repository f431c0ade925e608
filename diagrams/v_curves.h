// V-curves: the armature current against the phase EMF at the rated line
// voltage for one delivered active power, with the curve of unity power
// factor and the stability limit. The stator resistance is neglected and the
// synchronous reactance taken equal to the synchronous impedance. Menu
// choice 7.
#pragma once

#include "screen/lab.h"

// Asks the power, draws the V-curve with the unity-power-factor curve and
// the stability limit and runs the cursor until ESC; a notice instead while
// no synchronous impedance has been computed or the nameplate gives no rated
// active power.
void showVCurves(Lab& lab);
