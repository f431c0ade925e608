// The excitation steps of the characteristic table.
#include "model/characteristic_table.h"

namespace {

constexpr int stepsPerSegment = 50;

}  // namespace

void tabulateExcitation(CharacteristicTable& table, double ratedIec, double largestIec) {
    table[1].iec = 0;
    for (int k = 2; k <= ratedPoint; ++k) table[k].iec = (k - 1) * ratedIec / stepsPerSegment;
    for (int k = ratedPoint + 1; k <= characteristicPoints; ++k) {
        table[k].iec = table[ratedPoint].iec + (largestIec - ratedIec) * (k - ratedPoint) / stepsPerSegment;
    }
}

CursorCurve magnetizationCurve(const CharacteristicTable& table) {
    CursorCurve curve;
    for (int k = 1; k <= cursorPoints; ++k) curve[k] = {table[k].iec, table[k].eoy};
    return curve;
}
