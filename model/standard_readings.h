// The figures the standards read beside the program's fits: the
// short-circuit ratio with the no-load excitation read off the measured
// points, and the unsaturated synchronous reactance of the air-gap line.
#pragma once

#include "data/computed_results.h"
#include "data/machine_data.h"

#include <optional>

// The smallest excitation current (A) at which the weighted ascending
// readings reach `starVoltage` (V), by linear interpolation between
// consecutive weighted readings; the first reading's current when it is
// already there, none when no reading reaches it. The readings are in
// order of rising current (the sheet passed its order check).
std::optional<double> excitationReachingOnReadings(const NoLoadSheet& sheet, double starVoltage);

// SCR = I_f0 / I_fk with I_f0 read off the ascending readings for the rated
// star voltage of the no-load sheet, and I_fk the excitation of the rated
// current on the short-circuit line; none where either is missing or the
// ratio is not finite.
std::optional<double> shortCircuitRatioFromReadings(const MachineData& data, const ComputedResults& results);

// The slope (V/A) of the air-gap line: the fitted magnetization curve's
// slope at low excitation, where the iron is not yet saturated, taken as
// the chord from zero excitation to the current at which the curve first
// reaches half the rated star voltage (found in a scan of a thousand steps
// up to the largest ascending current), the residual EMF at zero current
// taken off (the air-gap line passes through the origin). None when the
// curve starts at or above half the voltage or does not reach it, or the
// slope is not positive.
std::optional<double> airGapSlope(const MachineData& data, const ComputedResults& results);

// The unsaturated synchronous reactance X_du (Ω, per phase): the air-gap
// line E = k · Iec drives the rated current through the short circuit at
// I_fk, so X_du = k · I_fk / In. In per unit this is I_fk / I_fg, I_fg the
// excitation of the rated star voltage on the air-gap line. None unless
// the slope and I_fk exist and the result is finite.
std::optional<double> unsaturatedReactance(const MachineData& data, const ComputedResults& results);
