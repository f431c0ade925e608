// What the two test screens derive from the sheets and leave for the menu and
// the diagrams. Lives in memory only and is all zero at start.
#pragma once

#include "numeric/least_squares.h"
#include "numeric/one_based.h"

struct CharacteristicPoint {
    double iec = 0;  // excitation current, A
    double eoy = 0;  // no-load EMF per phase from the fitted polynomial, V
    double icc = 0;  // short-circuit current from the fitted line, A
    double zs = 0;   // synchronous impedance at that excitation, ohm

    friend bool operator==(const CharacteristicPoint&, const CharacteristicPoint&) = default;
};

inline constexpr int characteristicPoints = 101;
using CharacteristicTable = OneBased<CharacteristicPoint, characteristicPoints>;

struct ComputedResults {
    // The points of the last fit a test screen attempted, as the fit takes
    // them: the no-load test fills all 28, the short-circuit test the first 5.
    // Nothing computes with them afterwards; they are kept because the data
    // file's image holds them after the sheets and its last record reaches
    // into their bytes.
    FitArray fitX;
    FitArray fitY;
    FitArray fitWeight;

    Coefficients magnetizationCoefficients;  // EoY(Iec) = sum c[k] Iec^(k-1)
    Coefficients shortCircuitCoefficients;   // Icc(Iec) = c[1] + c[2] Iec
    int magnetizationDegree = 0;

    bool noLoadDone = false;
    bool shortCircuitDone = false;
    bool impedanceAvailable = false;

    double emfAtRatedExcitation = 0;       // V, per phase (star)
    double steadyShortCircuitCurrent = 0;  // A, line current
    double synchronousImpedance = 0;       // ohm, per phase (star), at the reference temperature
    double synchronousReactance = 0;       // ohm, per phase (star)
    double referenceStatorResistance = 0;  // ohm, star equivalent, at the reference temperature
    double shortCircuitAngle = 0;          // degrees

    CharacteristicTable characteristicTable;
};
