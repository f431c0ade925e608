// Constants of the machine model shared by the test evaluations and the
// diagrams.
#pragma once

// A line voltage becomes the star (phase) voltage by division by this
// constant of the program, not by the square root of 3; the nameplate check
// uses it as well.
inline constexpr double lineToStar = 1.732;
