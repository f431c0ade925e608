// The points a diagram draws, in the units of its axes: a world point, and
// the 101 points of a curve that the diagram's cursor walks.
#pragma once

#include "numeric/one_based.h"

struct WorldPoint {
    double x = 0;
    double y = 0;
};

inline constexpr int cursorPoints = 101;
// The points the cursor walks, numbered 1..101, with any ordinate scaling of
// the diagram already applied.
using CursorCurve = OneBased<WorldPoint, cursorPoints>;
