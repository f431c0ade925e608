// External characteristics: the line voltage at the terminals against the
// load current, from no load to short circuit, for a chosen excitation
// current and load angle, with the synchronous reactance worked out again at
// that excitation. Menu choice 5.
#pragma once

#include <optional>

#include "app/lab.h"
#include "diagrams/answer_range.h"
#include "diagrams/diagram_view.h"

// The excitation currents the first question accepts: from the iec of point
// 6 of the characteristic table (a tenth of the rated excitation current) to
// that of point 101 (the largest ascending current of the no-load test).
AnswerRange excitationRange(const CharacteristicTable& table);

// The machine at one excitation current, per phase of the star connection.
struct ExcitationState {
    double emf;                  // E0, V, of the fitted magnetization curve
    double shortCircuitCurrent;  // Icc, A, of the fitted short-circuit line
    double resistance;           // Rref, Ω, at the reference temperature
    double reactance;            // Xs, Ω
    double impedance;            // Zs, Ω
    double impedanceAngle;       // θs, rad
};

// The values at the excitation current; none when no synchronous reactance
// exists there (a short-circuit current that is not positive, E0 / Icc below
// the star phase resistance, or no impedance at all).
std::optional<ExcitationState> excitationState(const ComputedResults& results,
                                               const ShortCircuitSheet& sheet,
                                               double excitationCurrent);

// Whether the phasor triangle of the load angle φ (rad, positive lagging)
// closes: not when the drop on a purely reactive synchronous impedance lies
// opposite a purely capacitive load (θs − φ = π), where the voltage has no
// short-circuit end.
bool triangleCloses(const ExcitationState& state, double loadAngle);

// Points 1..101 (I, V): no load (0, 1.732 · E0), the phasor triangle
// E0 = Vp + Zs · I solved for load angles from 0 to 99 % of θs − φ, and the
// short circuit (Icc, 0). Where φ equals θs the points lie on the straight
// line that the triangle tends to.
CursorCurve externalCharacteristic(const ExcitationState& state, double loadAngle);

// (In, V) of the rated current at the load angle; none where the machine
// cannot carry In at a positive voltage.
std::optional<WorldPoint> ratedCurrentPoint(const ExcitationState& state, double ratedCurrent,
                                            double loadAngle);

// (I, V) of the load impedance Zl (Ω) at the load angle in series with Zs.
WorldPoint loadPoint(const ExcitationState& state, double loadAngle, double loadImpedance);

// Asks the excitation current, the load angle and the load impedance, draws
// the characteristic with the load line and both operating points, and runs
// the cursor until ESC; a notice instead where no synchronous impedance
// exists or no excitation current can be accepted.
void showExternalCharacteristics(Lab& lab);
