// One data file evaluated as the two test screens evaluate it, with the
// figures a teacher compares across a class: the screens' results, the
// short-circuit ratio, the per-unit impedance and the warnings.
#pragma once

#include "data/computed_results.h"
#include "data/machine_data.h"
#include "model/short_circuit_evaluation.h"
#include "model/test_pipeline.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// How a sheet's checks and fit came out.
enum class CheckCode { Ok, Order, Coherence, OrderAndCoherence, Singular, Overflow };

// The one translation of a sheet's failed checks and its fit's outcome into
// a report code; the fit's outcome counts only when both checks passed.
CheckCode checkCodeOf(std::span<const SheetCheck> failedChecks, EvaluationOutcome outcome);

template <typename TestOutcome>
CheckCode checkCodeOf(const TestOutcome& test) {
    return checkCodeOf(test.failedChecks, test.evaluation);
}

// "ok", "order", "coherence", "order+coherence", "singular", "overflow".
std::string_view checkCodeName(CheckCode code);
// The Italian reason, for the text and the page.
std::string_view checkCodeText(CheckCode code);

// In the order they are reported.
enum class Warning {
    NameplatesDiffer,
    ConnectionsDiffer,
    Extrapolated,
    NotIncreasing,
    ScrUndefined,
    HighResistance,
    BranchUnweighted,
    ImpedanceUndefined,
    NegativeCurrent,
    SpeedFrequencyMismatch,
};

std::string_view warningCode(Warning warning);
std::string_view warningText(Warning warning);  // Italian, one sentence
inline constexpr int warningCount = 10;

struct MachineReport {
    CheckCode noLoadChecks = CheckCode::Ok;
    CheckCode shortCircuitChecks = CheckCode::Ok;
    // Meaningful when the short-circuit sheet was evaluated.
    ImpedanceOutcome impedance = ImpedanceOutcome::NotAvailable;

    std::optional<double> emf;                // EoY at rated excitation, V per phase
    std::optional<double> steadyCurrent;      // Icc at rated excitation, A
    std::optional<double> resistance;         // star phase resistance at the reference temperature, ohm
    std::optional<double> reactance;          // ohm
    std::optional<double> impedanceModulus;   // ohm
    std::optional<double> angle;              // degrees
    std::optional<double> shortCircuitRatio;  // I_f0 / I_fk
    std::optional<double> reactancePerUnit;
    std::optional<double> impedancePerUnit;
    std::vector<Warning> warnings;

    // What each test screen shows when the user leaves it with ESC, UTF-8
    // lines in drawing order: the texts of its result box, or the heading and
    // the two lines of each warning it blinks.
    std::vector<std::string> noLoadScreenLines;
    std::vector<std::string> shortCircuitScreenLines;

    // The results both screens leave, for the diagrams; the impedance flag
    // set as the main loop sets it once both tests have passed.
    ComputedResults results;
};

MachineReport reportMachine(const MachineData& data);
