// The unit rules of the machine model shared by the test evaluations and the
// diagrams: line voltage to star voltage, and angles between degrees and
// radians.
#pragma once

#include <numbers>

// A line voltage becomes the star (phase) voltage by division by this
// constant of the program, not by the square root of 3; the nameplate check
// uses it as well.
inline constexpr double lineToStar = 1.732;

// Answers are typed in degrees; multiplied by π first, divided after.
constexpr double degreesToRadians(double degrees) { return degrees * std::numbers::pi / 180; }
// Readouts and notes show degrees; multiplied by 180 first, divided after.
constexpr double radiansToDegrees(double radians) { return radians * 180 / std::numbers::pi; }
