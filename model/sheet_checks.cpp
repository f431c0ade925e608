// Order and coherence checks of the test sheets, and the nameplate comparison.
#include "model/sheet_checks.h"

#include "model/units.h"

namespace {

constexpr double lowerPowerBound = 0.99;
constexpr double upperPowerBound = 1.01;

}  // namespace

bool noLoadBranchesOrdered(const NoLoadSheet& sheet) {
    for (int k = 2; k <= NoLoadSheet::points; ++k) {
        if (!(sheet.point(k, NoLoadSheet::ascendingIec) > sheet.point(k - 1, NoLoadSheet::ascendingIec))) {
            return false;
        }
        if (!(sheet.point(k, NoLoadSheet::descendingIec) < sheet.point(k - 1, NoLoadSheet::descendingIec))) {
            return false;
        }
    }
    return true;
}

bool shortCircuitCurrentsOrdered(const ShortCircuitSheet& sheet) {
    for (int k = 2; k <= ShortCircuitSheet::points; ++k) {
        if (!(sheet.point(k, ShortCircuitSheet::iec) > sheet.point(k - 1, ShortCircuitSheet::iec))) {
            return false;
        }
    }
    return true;
}

double nameplateApparentPower(double ratedLineVoltageV, double ratedCurrentA) {
    return (lineToStar * ratedLineVoltageV) * ratedCurrentA;
}

bool nameplateCoherent(double ratedPowerVa, double ratedLineVoltageV, double ratedCurrentA, double ratedPowerFactor) {
    const double apparentPower = nameplateApparentPower(ratedLineVoltageV, ratedCurrentA);
    const bool powerMatches =
        apparentPower >= lowerPowerBound * ratedPowerVa && apparentPower <= upperPowerBound * ratedPowerVa;
    return powerMatches && ratedPowerFactor > 0 && ratedPowerFactor <= 1;
}

// The reals of the connection row are compared with the numeric fields: the
// editor never writes them, but a loaded data file may.
bool nameplatesAgree(const MachineData& data) {
    for (int row = 1; row <= statorConnectionRow; ++row) {
        if (data.noLoad.nameplate(row) != data.shortCircuit.nameplate(row)) return false;
    }
    return true;
}
