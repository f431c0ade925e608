// What a failed sheet check found, for a teacher to see where: the row that
// broke the order of a branch, and the figures the coherence check compared.
#pragma once

#include "data/machine_data.h"

#include <optional>

// The first point of a branch whose excitation current does not follow the
// one before it in the branch's direction.
struct OrderBreak {
    int point = 0;        // 2..points, as the sheet numbers them
    double current = 0;   // its excitation current, A
    double previous = 0;  // that of the point before, A
};

std::optional<OrderBreak> ascendingOrderBreak(const NoLoadSheet& sheet);
std::optional<OrderBreak> descendingOrderBreak(const NoLoadSheet& sheet);
std::optional<OrderBreak> shortCircuitOrderBreak(const ShortCircuitSheet& sheet);

// The nameplate figures of the coherence check: the apparent power that
// voltage and current give against the rated power, and the power factor.
struct CoherenceFigures {
    double apparentPower = 0;  // VA, 1.732 · line voltage · current
    double ratedPower = 0;     // VA
    double powerFactor = 0;
};

template <typename Sheet>
CoherenceFigures coherenceFigures(const Sheet& sheet);
