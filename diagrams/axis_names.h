// The axis names of the operating diagrams (external characteristics,
// regulation curves, V-curves): each axis's name and unit beside its arrow.
#pragma once

#include <string_view>

#include "diagrams/diagram_view.h"

struct AxisNames {
    std::string_view abscissa;  // under the abscissa, near 0.95 · xmax
    int abscissaShift;          // pixels right of that point (negative: left)
    std::string_view abscissaUnit;
    std::string_view ordinate;  // left of the ordinate, near 0.95 · ymax
    std::string_view ordinateUnit;
};

// Draws the names in black; the units stand below the names.
void drawAxisNames(DiagramView& view, const AxisNames& names);
