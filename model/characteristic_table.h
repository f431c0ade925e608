// The tabulation of the characteristicTable: 101 excitation currents at which
// the magnetization curve, the short-circuit line and the synchronous
// impedance are tabulated for the diagrams.
#pragma once

#include "data/computed_results.h"
#include "model/curve.h"

// The table runs in 50 equal steps from 0 to the rated excitation current
// (this point) and in 50 more to the largest current of the table.
inline constexpr int ratedPoint = 51;

// The iec field of every point, from 0 through ratedIec at ratedPoint to
// largestIec at point 101; the other fields are left as they are.
void tabulateExcitation(CharacteristicTable& table, double ratedIec, double largestIec);

// The magnetization curve as the table holds it: (iec, eoy) of every point.
CursorCurve magnetizationCurve(const CharacteristicTable& table);
