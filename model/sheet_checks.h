// The checks a test sheet must pass before it is evaluated, and the
// comparison of the two nameplates that decides whether the synchronous
// impedance may be derived.
#pragma once

#include "data/machine_data.h"

// Both no-load branches strictly ordered by excitation current: the ascending
// one increasing, the descending one decreasing from row 11 to row 24.
bool noLoadBranchesOrdered(const NoLoadSheet& sheet);

// The short-circuit excitation currents strictly increasing.
bool shortCircuitCurrentsOrdered(const ShortCircuitSheet& sheet);

// The apparent power of a nameplate's line voltage and current, VA:
// (1.732 · voltage) · current, formed in that order.
double nameplateApparentPower(double ratedLineVoltageV, double ratedCurrentA);

// Rated power within 1 % of 1.732 · line voltage · current, and the power
// factor in (0, 1].
bool nameplateCoherent(double ratedPowerVa, double ratedLineVoltageV, double ratedCurrentA, double ratedPowerFactor);

template <typename Sheet>
bool nameplateCoherent(const Sheet& sheet) {
    return nameplateCoherent(sheet.nameplate(ratedPower), sheet.nameplate(ratedLineVoltage),
                             sheet.nameplate(ratedCurrent), sheet.nameplate(ratedPowerFactor));
}

// The nameplate values of the two sheets are exactly equal; the connection
// texts are not compared.
bool nameplatesAgree(const MachineData& data);
