// The conversions the diagrams of the loaded machine share: line voltage to
// star voltage, and angles between degrees and radians.
#pragma once

#include <numbers>

#include "data/model_constants.h"

// Answers are typed in degrees; multiplied by π first, divided after.
constexpr double degreesToRadians(double degrees) { return degrees * std::numbers::pi / 180; }
// Readouts and notes show degrees; multiplied by 180 first, divided after.
constexpr double radiansToDegrees(double radians) { return radians * 180 / std::numbers::pi; }
