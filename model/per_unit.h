// Per-unit values of the machine's impedances: over the base impedance of
// its nameplate, the rated star voltage over the rated current.
#pragma once

#include "data/machine_data.h"

#include <optional>

// Z_b = (Vn / 1.732) / In of the sheet's nameplate, Ω; none unless both the
// current and the result are positive and finite.
std::optional<double> baseImpedance(const ShortCircuitSheet& sheet);
