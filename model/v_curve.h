// V-curves: the armature current against the phase EMF at the rated line
// voltage for one delivered active power, with the curve of unity power
// factor and the stability limit. The stator resistance is neglected and the
// synchronous reactance taken equal to the synchronous impedance.
#pragma once

#include "model/curve.h"

#include <array>
#include <cmath>
#include <vector>

// P / (1.732 · Vn · In): the power factor with which the power P (W) is
// delivered at the rated line voltage Vn (V) and rated current In (A).
double powerFactorAtRatedCurrent(double power, double ratedVoltage, double ratedCurrent);

// What one power fixes for the whole curve.
struct VCurveConstants {
    double powerFactor;     // k, at rated current
    double ratedAngle;      // φ1, rad, the lagging angle of that current
    double ratedEmf;        // E1, V, the EMF of the rated-current point
    double ratedLoadAngle;  // δ1, rad, its load angle
    double emfSinDelta;     // K = E · sin δ, V, the same at every point when R = 0
    double unityLoadAngle;  // δu, rad, the load angle at unity power factor
};

// The constants of the power P (W), with k ≤ 1 (a load angle without a
// finite value is NaN), at the rated line voltage
// Vn (V) and current In (A) and the synchronous impedance Zs (Ω).
VCurveConstants vCurveConstants(double power, double ratedVoltage, double ratedCurrent, double impedance);

// An entry whose EMF or current has no finite value (a load angle whose
// sine is 0, or values too large to represent) holds NaN there: it is left
// out of the curve and its readout says that the values are not defined.
struct VCurvePoint {
    double loadAngle;  // D, rad
    double emf;        // E, V
    double current;    // I, A
    bool defined() const { return std::isfinite(emf) && std::isfinite(current); }
};

// Entries j = 0..100 (cursor point j + 1): the load angle falls from 1.75 rad
// beyond the stability limit (π/2 at entry 5) through δu (entry 70, the
// lowest point of the curve) to δ1 (entry 100, the rated current).
using VCurveTable = std::array<VCurvePoint, 101>;
VCurveTable vCurveTable(const VCurveConstants& constants, double phaseVoltage, double impedance);

// The table as the curve the cursor walks: (E, I) of entry k − 1 at point k.
// An undefined entry has no position: the segments to it are not drawn and
// the cross over it lies off the screen.
CursorCurve vCurve(const VCurveTable& table);
// The largest EMF and the largest current of the defined entries of the
// table, 0 when none is defined.
WorldPoint vCurveReferences(const VCurveTable& table);

// Unity power factor: the EMF √((Zs · I)² + V²) against the current, up to
// the rated current.
std::vector<WorldPoint> unityPowerFactorCurve(double phaseVoltage, double impedance, double ratedCurrent);
// The stability limit: the current at the load angle 90°, √(E² + V²) / Zs,
// for EMFs up to 0.3 times the rated line voltage.
std::vector<WorldPoint> stabilityLimitCurve(double phaseVoltage, double impedance, double ratedVoltage);
