// Menu choice 4: the fitted short-circuit characteristic Icc(Iec), alone or,
// when the synchronous impedance is available, together with the
// magnetization curve and the synchronous impedance Zs(Iec), each on its own
// scale of the one ordinate axis.
#pragma once

#include "screen/lab.h"

// Fills the icc column of characteristicTable (and zs when the impedance is
// available, iec when no no-load evaluation has passed), draws the diagram
// and reads the short-circuit line with the cursor until ESC.
//
// Where the fitted line gives a zero current the impedance is undefined: zs
// holds a NaN there, the impedance curve leaves that point out and the
// readout says "non definita". The impedance curve is scaled by zs at zero
// excitation; when that is undefined or 0, by the largest finite |zs| of the
// drawn points 6..101 instead.
void showShortCircuitDiagram(Lab& lab);
