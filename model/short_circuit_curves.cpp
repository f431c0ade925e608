// The columns and scales of the short-circuit diagram.
#include "model/short_circuit_curves.h"

#include "model/characteristic_table.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int lastPoint = characteristicPoints;

// Zs = EoY / Icc, undefined (NaN) where the fitted line gives no current.
double impedanceAt(const CharacteristicPoint& p) {
    if (p.icc == 0) return std::numeric_limits<double>::quiet_NaN();
    return p.eoy / p.icc;
}

double impedanceScale(const CharacteristicTable& table) {
    const double top = 0.7 * table[lastPoint].eoy;
    const double first = table[1].zs;
    if (std::isfinite(first) && first != 0) return top / first;
    double largest = 0;
    for (int k = firstDrawnImpedancePoint; k <= lastPoint; ++k) {
        if (std::isfinite(table[k].zs)) largest = std::max(largest, std::abs(table[k].zs));
    }
    if (largest == 0) return std::numeric_limits<double>::quiet_NaN();
    return top / largest;
}

double lineScale(const CharacteristicTable& table, ShortCircuitForm form) {
    const double end = table[lastPoint].icc;
    if (form == ShortCircuitForm::LineAlone || end == 0) return 1;
    return 0.9 * table[lastPoint].eoy / end;
}

}  // namespace

void fillShortCircuitColumns(CharacteristicTable& table, const ComputedResults& results, double ratedExcitation,
                             ShortCircuitForm form) {
    if (!results.noLoadDone) tabulateExcitation(table, ratedExcitation, 1.5 * ratedExcitation);
    const double intercept = results.shortCircuitCoefficients[1];
    const double slope = results.shortCircuitCoefficients[2];
    for (int k = 1; k <= lastPoint; ++k) table[k].icc = slope * table[k].iec + intercept;
    if (form == ShortCircuitForm::WithImpedance) {
        for (int k = 1; k <= lastPoint; ++k) table[k].zs = impedanceAt(table[k]);
    }
}

ShortCircuitScales shortCircuitScales(const CharacteristicTable& table, ShortCircuitForm form) {
    return {lineScale(table, form), form == ShortCircuitForm::WithImpedance ? impedanceScale(table) : 1.0};
}

CursorCurve shortCircuitLine(const CharacteristicTable& table, const ShortCircuitScales& scales) {
    CursorCurve curve;
    for (int k = 1; k <= cursorPoints; ++k) curve[k] = {table[k].iec, scales.line * table[k].icc};
    return curve;
}

std::vector<WorldPoint> impedanceCurve(const CharacteristicTable& table, const ShortCircuitScales& scales) {
    std::vector<WorldPoint> points;
    for (int k = firstDrawnImpedancePoint; k <= lastPoint; ++k) {
        points.push_back({table[k].iec, scales.impedance * table[k].zs});
    }
    return points;
}
