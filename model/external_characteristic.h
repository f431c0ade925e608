// The external characteristic of the machine at one excitation current: the
// line voltage at the terminals against the load current, from no load to
// short circuit, for a load angle, with the synchronous reactance worked out
// again at that excitation.
#pragma once

#include "data/computed_results.h"
#include "data/machine_data.h"
#include "model/curve.h"

#include <optional>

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
std::optional<ExcitationState> excitationState(const ComputedResults& results, const ShortCircuitSheet& sheet,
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
std::optional<WorldPoint> ratedCurrentPoint(const ExcitationState& state, double ratedCurrent, double loadAngle);

// (I, V) of the load impedance Zl (Ω) at the load angle in series with Zs.
WorldPoint loadPoint(const ExcitationState& state, double loadAngle, double loadImpedance);

// The largest current and voltage of the curve, starting from Icc and E0.
WorldPoint externalReferences(const ExcitationState& state, const CursorCurve& curve);
