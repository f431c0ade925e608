// The readings of each test in the order its fit takes them, each with its
// branch: what the judgement of points off the curve and the plots read.
#pragma once

#include "data/machine_data.h"
#include "model/off_curve_readings.h"

#include <array>

// The no-load branches as the readings are numbered here.
inline constexpr int ascendingBranch = 0;
inline constexpr int descendingBranch = 1;

// Ascending points 1..14 at 0..13, descending points 1..14 at 14..27.
using NoLoadReadings = std::array<CurveReading, 2 * std::size_t{NoLoadSheet::points}>;
NoLoadReadings noLoadReadings(const NoLoadSheet& sheet);

// Points 1..5 at 0..4, all of branch 0.
using ShortCircuitReadings = std::array<CurveReading, ShortCircuitSheet::points>;
ShortCircuitReadings shortCircuitReadings(const ShortCircuitSheet& sheet);
