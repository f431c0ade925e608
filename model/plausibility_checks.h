// What a teacher checks in a data set beyond the screens' own checks: signs
// of a measurement or typing fault, or of a machine the model describes badly.
#pragma once

#include "data/computed_results.h"
#include "data/machine_data.h"

// The rated excitation current lies beyond the largest measured ascending
// current, so the EMF at rated excitation is extrapolated.
bool ratedExcitationExtrapolated(const NoLoadSheet& sheet);

// The fitted magnetization curve falls somewhere between 0 and the largest
// measured current (scanned in 1000 steps, fine enough for a degree-5 fit).
bool magnetizationFalls(const Coefficients& c, int degree, double largestIec);

// A stator resistance above a fifth of the reactance no longer leaves the
// Behn-Eschenburg triangle nearly right-angled.
bool resistanceHigh(double referenceResistance, double reactance);

// A no-load branch or the short-circuit table has all its weights 0.
bool anyBranchUnweighted(const MachineData& data);

// 60 · f / n of a synchronous machine is a whole number of pole pairs, within
// the 1 % by which a nameplate may round the speed; false for a speed of 0.
bool polePairsWhole(double frequencyHz, double speedRpm);
