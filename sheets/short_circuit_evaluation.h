// The evaluation of a short-circuit sheet that passed its checks: the
// weighted straight line of the short-circuit characteristic, the steady
// short-circuit current at rated excitation, the flags and, when the no-load
// test agrees, the Behn-Eschenburg synchronous impedance at the reference
// temperature.
#pragma once

#include "data/computed_results.h"
#include "data/machine_data.h"
#include "sheets/evaluation_outcome.h"

#include <string>

enum class ImpedanceOutcome {
    Computed,
    // No passing no-load test, or the two nameplates differ.
    NotAvailable,
    // The steady short-circuit current is zero: no impedance EMF / Icc.
    NoShortCircuitCurrent,
    // |EMF / Icc| is below the star-equivalent resistance: no real reactance.
    ImpedanceBelowResistance,
    // EMF / Icc, the resistance or the temperatures give a value that is not
    // finite.
    NotRepresentable,
};

struct ShortCircuitOutcome {
    EvaluationOutcome line;
    ImpedanceOutcome impedance;  // meaningful when the line was evaluated
};

// Delta when the connection text begins with "t" or "T", star otherwise.
bool isDeltaConnection(const std::string& statorConnection);

// While the nameplates agree with a passing no-load test, the four impedance
// results are those of this evaluation: computed, or all 0 where the formulas
// give no value.
ShortCircuitOutcome evaluateShortCircuit(const MachineData& data, ComputedResults& results);
