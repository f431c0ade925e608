// The band of EMFs that read as a line voltage.
#include "model/line_voltage_slip.h"

namespace {

constexpr double lowestLineShare = 0.9;
constexpr double highestLineShare = 1.6;

}  // namespace

bool emfNearLineVoltage(double emf, double ratedLineVoltage) {
    if (!(ratedLineVoltage > 0)) return false;
    return emf >= lowestLineShare * ratedLineVoltage && emf <= highestLineShare * ratedLineVoltage;
}
