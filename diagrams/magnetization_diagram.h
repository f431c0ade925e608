// Menu choice 2: the fitted magnetization curve EoY(Iec) with the measured
// points of both branches and the guide lines to the rated excitation.
#pragma once

#include "screen/lab.h"

// Draws the diagram and reads the curve with the cursor until ESC.
void showMagnetizationCurve(Lab& lab);
