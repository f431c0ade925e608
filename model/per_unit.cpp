// The base impedance of a nameplate.
#include "model/per_unit.h"

#include "model/units.h"

#include <cmath>

std::optional<double> baseImpedance(const ShortCircuitSheet& sheet) {
    const double current = sheet.nameplate(ratedCurrent);
    if (!(current > 0)) return std::nullopt;
    const double base = (sheet.nameplate(ratedLineVoltage) / lineToStar) / current;
    if (!(base > 0) || !std::isfinite(base)) return std::nullopt;
    return base;
}
