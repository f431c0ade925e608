// The sheets' measurement tables as curve readings.
#include "model/test_readings.h"

NoLoadReadings noLoadReadings(const NoLoadSheet& sheet) {
    NoLoadReadings readings{};
    for (int k = 1; k <= NoLoadSheet::points; ++k) {
        const auto at = static_cast<std::size_t>(k - 1);
        readings[at] = {sheet.point(k, NoLoadSheet::ascendingIec), sheet.point(k, NoLoadSheet::ascendingEoy),
                        sheet.point(k, NoLoadSheet::ascendingWeight), ascendingBranch};
        readings[at + NoLoadSheet::points] = {sheet.point(k, NoLoadSheet::descendingIec),
                                              sheet.point(k, NoLoadSheet::descendingEoy),
                                              sheet.point(k, NoLoadSheet::descendingWeight), descendingBranch};
    }
    return readings;
}

ShortCircuitReadings shortCircuitReadings(const ShortCircuitSheet& sheet) {
    ShortCircuitReadings readings{};
    for (int k = 1; k <= ShortCircuitSheet::points; ++k) {
        readings[static_cast<std::size_t>(k - 1)] = {sheet.point(k, ShortCircuitSheet::iec),
                                                     sheet.point(k, ShortCircuitSheet::icc),
                                                     sheet.point(k, ShortCircuitSheet::weight), 0};
    }
    return readings;
}
