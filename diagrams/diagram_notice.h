// Notices that take the place of a diagram whose values cannot be worked out
// from the data at hand: drawn in the work area, left with ESC.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/computed_results.h"
#include "platform/platform.h"

// Whether a short-circuit evaluation has left impedance values to draw with.
// They stay zero until the short-circuit test is evaluated after a passing
// no-load test with the same nameplate, even while the menu offers the
// diagrams that need them, and become zero again when an evaluation finds
// that the formulas give no impedance for the data.
bool impedanceComputed(const ComputedResults& results);

// The work area cleared, "ATTENZIONE :" and the UTF-8 lines below it, the
// way back in the message strip; returns when ESC is pressed.
void showDiagramNotice(Platform& io, std::span<const std::string_view> lines);
void showDiagramNotice(Platform& io, const std::vector<std::string>& lines);

// formatReal(x) as UTF-8, for a value within a notice line.
std::string noticeValue(double x);

// The notice of the diagrams that divide by the synchronous impedance.
void showImpedanceNotice(Platform& io);
