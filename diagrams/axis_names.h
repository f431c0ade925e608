// The axis names of the diagrams: each name and unit placed at an offset
// from a point of its axis.
#pragma once

#include "diagrams/diagram_view.h"

#include <span>
#include <string_view>

enum class Axis {
    Abscissa,  // the point (fraction · xmax, 0)
    Ordinate,  // the point (0, fraction · ymax)
};

struct AxisName {
    Axis axis;
    double fraction;
    int dx, dy;  // pixels from the point to the text's anchor
    Colour colour;
    std::string_view text;  // UTF-8
};

// Draws the names in order, each in its colour, with the text settings in
// force.
void drawAxisNames(DiagramView& view, std::span<const AxisName> names);
