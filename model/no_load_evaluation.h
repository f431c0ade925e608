// The evaluation of a no-load sheet that passed its checks: the degree-5
// weighted fit of the magnetization characteristic through both branches,
// the EMF at rated excitation, the 101-point tabulation for the diagrams and
// the flags. Nothing of the results changes unless it succeeds.
#pragma once

#include "data/computed_results.h"
#include "data/machine_data.h"
#include "model/evaluation_outcome.h"

inline constexpr int magnetizationFitDegree = 5;

// EoY at `iec` (A) of the polynomial with coefficients c[1..degree+1],
// constant term first. Powers are formed as exp(m · ln iec), so they exist
// for a positive current; at zero every power but the zeroth is 0 and the
// value is c[1].
double magnetizationEmf(const Coefficients& c, int degree, double iec);

EvaluationOutcome evaluateNoLoad(const MachineData& data, ComputedResults& results);
