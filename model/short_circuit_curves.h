// The curves of the short-circuit diagram in its two forms: the fitted line
// alone in amperes, or together with the magnetization curve and the
// synchronous impedance Zs(Iec), each on its own scale of the one ordinate
// axis, the line scaled to end at 0.9 · eoy[101] and the impedance to
// 0.7 · eoy[101] at zero excitation.
#pragma once

#include "data/computed_results.h"
#include "model/curve.h"

#include <vector>

enum class ShortCircuitForm { LineAlone, WithImpedance };

// Near zero excitation the impedance climbs steeply; the points before this
// one are left out of its curve.
inline constexpr int firstDrawnImpedancePoint = 6;

// Fills the icc column of the table from the fitted line, and zs in the form
// with the impedance. Without a no-load evaluation the abscissas come from
// the rated excitation current of the short-circuit nameplate: up to
// 1.5 times it.
//
// Where the fitted line gives a zero current the impedance is undefined: zs
// holds a NaN there.
void fillShortCircuitColumns(CharacteristicTable& table, const ComputedResults& results, double ratedExcitation,
                             ShortCircuitForm form);

// The factors the curves are drawn with.
struct ShortCircuitScales {
    double line;       // K: 1 for the line alone, or where it has no current at point 101
    double impedance;  // Kz: by zs at zero excitation; when that is undefined or 0, by the
                       // largest finite |zs| of the drawn points; NaN where none has one
};
ShortCircuitScales shortCircuitScales(const CharacteristicTable& table, ShortCircuitForm form);

// The scaled line (iec, K · icc), the curve the cursor walks.
CursorCurve shortCircuitLine(const CharacteristicTable& table, const ShortCircuitScales& scales);
// The scaled impedance (iec, Kz · zs) of the drawn points firstDrawnImpedancePoint..101.
std::vector<WorldPoint> impedanceCurve(const CharacteristicTable& table, const ShortCircuitScales& scales);
