// Results of the two sample tests as the test screens leave them, for the
// diagram tests: the degree-5 magnetization fit tabulated into
// characteristicTable and the short-circuit line, with their flags.
#pragma once

#include <cmath>

#include "screen/lab.h"
#include "numeric/least_squares.h"
#include "support/sample_no_load_points.h"

// The magnetization polynomial at iec, powers formed through the logarithm.
inline double sampleMagnetizationEmf(const Coefficients& c, double iec) {
    if (iec == 0) return c[1];
    double sum = 0;
    for (int k = 1; k <= 6; ++k) sum += c[k] * std::exp((k - 1) * std::log(iec));
    return sum;
}

// Points 1..51 from 0 to the rated excitation current, 52..101 on to the
// largest ascending current.
inline void evaluateSampleNoLoad(Lab& lab) {
    const NoLoadFitPoints points = sampleNoLoadFitPoints();
    ComputedResults& r = lab.results;
    fitWeightedPolynomial(points.excitationCurrent, points.emf, points.weight, 5, 28,
                          r.magnetizationCoefficients);
    r.magnetizationDegree = 5;
    const double rated = lab.data.noLoad.nameplate(ratedExcitationCurrent);
    const double largest = lab.data.noLoad.point(NoLoadSheet::points, NoLoadSheet::ascendingIec);
    CharacteristicTable& table = r.characteristicTable;
    for (int k = 1; k <= 51; ++k) table[k].iec = (k - 1) * rated / 50;
    for (int k = 52; k <= 101; ++k) table[k].iec = table[51].iec + (largest - rated) * (k - 51) / 50;
    for (int k = 1; k <= 101; ++k) {
        table[k].eoy = sampleMagnetizationEmf(r.magnetizationCoefficients, table[k].iec);
    }
    r.noLoadDone = true;
    r.impedanceAvailable = r.shortCircuitDone;
}

inline void evaluateSampleShortCircuit(Lab& lab) {
    const ShortCircuitSheet& sheet = lab.data.shortCircuit;
    ComputedResults& r = lab.results;
    for (int k = 1; k <= ShortCircuitSheet::points; ++k) {
        r.fitX[k] = sheet.point(k, ShortCircuitSheet::iec);
        r.fitY[k] = sheet.point(k, ShortCircuitSheet::icc);
        r.fitWeight[k] = sheet.point(k, ShortCircuitSheet::weight);
    }
    fitWeightedPolynomial(r.fitX, r.fitY, r.fitWeight, 1, ShortCircuitSheet::points,
                          r.shortCircuitCoefficients);
    r.shortCircuitDone = true;
    r.impedanceAvailable = r.noLoadDone;
}
